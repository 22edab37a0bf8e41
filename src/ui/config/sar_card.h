#pragma once

#include "ui/config/switched_settings_card.h"

#include <QHash>

class AppNoticeBox;
class QLineEdit;

// "Facturación SAR (CAI)": the invoicing switch, the invoice and credit-note
// ranges and the receipt legend.
class SarCard : public SwitchedSettingsCard {
    Q_OBJECT
public:
    explicit SarCard(const SettingsDraft& draft);
    void draftChanged() override;
    AppSwitch* sarSwitch() const { return enabledSwitch(); }

    // Opens the calendar for a limit-date field and writes the chosen day.
    void pickLimitFor(QLineEdit* edit);

protected:
    void showSetting() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* rangeBlock(const QString& title, const QString& explanation, RangeDraft& range);
    // An empty next number takes the range's first number as it is typed.
    void followRangeStart(QLineEdit* from, QLineEdit* next, RangeDraft& range);
    QWidget* limitDateField(RangeDraft& range);

    AppNoticeBox* sinIsv_;
    QHash<QLineEdit*, RangeDraft*> limitFields_;
};
