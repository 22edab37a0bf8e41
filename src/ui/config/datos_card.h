#pragma once

#include "ui/config/settings_card.h"

class AppNoticeBox;
class LogoRow;

// "Datos del negocio": name, RTN, phone, address, currency, ISV rate, the two
// stock-alert thresholds and the logo.
class DatosCard : public SettingsCard {
    Q_OBJECT
public:
    explicit DatosCard(const SettingsDraft& draft);
    void draftChanged() override;
    LogoRow* logoRow() const { return logo_; }

private:
    AppNoticeBox* sinIsv_;
    AppNoticeBox* isvSinSar_;
    LogoRow* logo_;
    AppInput* taxRate_ = nullptr;
};
