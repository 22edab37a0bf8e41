#pragma once

#include "ui/config/settings_card.h"

class AppLabel;
class QPushButton;

// "Copias de seguridad": a copy of the database into the backups folder on
// request, and when the last one was made from here.
class CopiasCard : public SettingsCard {
    Q_OBJECT
public:
    explicit CopiasCard(const SettingsDraft& draft);
    // Copies on a worker; a second copy within the same minute gets "-2".
    void backupNow();
    bool isBusy() const { return busy_; }

    // The first free name in `dir` for `suggested` ("x.db", "x-2.db", ...).
    static QString freeName(const QString& dir, const QString& suggested);

Q_SIGNALS:
    void backupFinished();

protected:
    void fill() override;

private:
    void recordCopy();

    AppLabel* last_;
    bool busy_ = false;
};
