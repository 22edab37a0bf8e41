#pragma once

#include "fiscal/falta_del_regimen.h"
#include "scale/scale_config.h"
#include "ui/config/settings_draft.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>

class AppExec;

// Reads every setting the settings page shows and writes them back. All the
// company's writes go in one transaction on one executor, in the order of
// `steps()`: a failure leaves every row and key as it was.
class SettingsStore {
public:
    struct Step {
        QString name;
        std::function<void(AppExec& exec, const SettingsDraft& draft)> write;
    };

    // The save's writes, in order; a new card appends its own.
    static const QList<Step>& steps();

    // Reads the stores into a draft and reloads the process-wide holders
    // (`PosSettings`, `ProductDefaults`). Throws on a failing read.
    static SettingsDraft load();
    // With SAR invoicing on, what the invoice set-up lacks, in a fixed order.
    static QList<RegimenGap> gapsOf(const SettingsDraft& draft);
    static QStringList gaps(const SettingsDraft& draft);
    // The value of the draft a gap's field edits.
    static const QString& valueOf(const SettingsDraft& draft, RegimenField field);
    // The scale setup the draft describes. For the reader test an empty
    // prefix stays empty (it asks for none); saved, it becomes "20".
    static ScaleConfig scaleConfigOf(const SettingsDraft& draft, bool forSaving);
    // This PC's keys of the draft (printers, customer display, update check),
    // written to `global.json` in
    // one rewrite within the save's transaction.
    static QMap<QString, QString> machineValues(const SettingsDraft& draft);
    // The sentence that refuses a typed ISV rate: no number, or outside 0 to
    // 100. An empty field is a rate of 0.
    static std::optional<QString> taxRateRefusal(const QString& typed);
    // The first value of the draft that cannot be stored, as the sentence to
    // show; none when all of it can.
    static std::optional<QString> refusal(const SettingsDraft& draft);
    // Refuses the draft as `refusal` says before anything is written; then
    // runs every step in one transaction of the open company, the machine
    // keys last before the commit; a failed commit puts their old values
    // back. Throws. A save that went through is announced on kSettingsSaved.
    static void save(const SettingsDraft& draft);

    // The forms the page shows: 0 as an empty field, whole numbers without
    // decimals, others in their shortest decimal form.
    static QString plainNumber(double value);
    static QString plainNumberOrEmpty(double value);
    // "7:5" gives "07:05"; what is no time of day gives the empty text.
    static QString horaLimpia(const QString& typed);
};
