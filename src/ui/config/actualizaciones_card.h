#pragma once

#include "ui/config/settings_card.h"

class QPushButton;

// "Actualizaciones": the automatic check switch, the last check, the news of
// a newer version with its download, and a check run now on a worker while
// the page stays usable. The switch is stored by the page's save or by the
// next check run here.
class ActualizacionesCard : public SettingsCard {
    Q_OBJECT
public:
    explicit ActualizacionesCard(const SettingsDraft& draft);

    bool checking() const { return checking_; }
    const QString& message() const { return message_; }
    void checkUpdates();
    // Opens the stored download address when it is an http or https one.
    bool downloadUpdate();
    // "5 de marzo, 2025 · 14:30", or the stored text when it is no time.
    static QString checkTimeText(const QString& stored);

protected:
    void fill() override;

private:
    void rebuild();
    QWidget* novedades();

    QString installationId_;
    bool checking_ = false;
    QString message_;
};
