/*
 * Copies the selling switches between the company's key and value settings and the static members.
 * `load` turns the stored texts into flags, names and a stock mode; `save` writes the members as
 * they stand, so saving before loading would put defaults over the stored choices.
 */
#include "data/settings/pos_settings.h"

#include "core/input_kind.h"
#include "data/company/local_db.h"
#include "db/app_meta.h"

namespace {

const QString kSound = QStringLiteral("pos_sound");
const QString kTone = QStringLiteral("pos_sound_tone");
const QString kKeyboard = QStringLiteral("pos_keyboard_mode");
const QString kKeyboardOk = QStringLiteral("pos_keyboard_mode_ok");
const QString kAllowUnpaid = QStringLiteral("pos_allow_unpaid");
const QString kAutoPrint = QStringLiteral("pos_auto_print");
const QString kCompactOrder = QStringLiteral("pos_compact_order");
const QString kAutoNewOrder = QStringLiteral("pos_auto_new_order");
const QString kBlindClose = QStringLiteral("caja_blind_close");
const QString kStockMode = QStringLiteral("pos_stock_mode");
const QString kShuffledPad = QStringLiteral("login_teclado_desordenado");
const QString kAuto = QStringLiteral("auto");

// Only a null text means missing. An empty one counts as stored, and `readFlag` then answers off
// even where the default is on.
std::optional<QString> stored(const QString& key) {
    const QString value = LocalDb::instance().getMeta(key);
    return value.isNull() ? std::nullopt : std::optional(value);
}

QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

bool PosSettings::readFlag(const std::optional<QString>& value, bool fallback) {
    return value ? *value == QStringLiteral("1") : fallback;
}

// These names are stored data: changing one makes `stockModeFromText` read the existing rows as
// `warn`.
QString PosSettings::stockModeName(StockMode mode) {
    switch (mode) {
        case StockMode::allow:
            return QStringLiteral("permitir");
        case StockMode::block:
            return QStringLiteral("bloquear");
        case StockMode::warn:
            break;
    }
    return QStringLiteral("avisar");
}

StockMode PosSettings::stockModeFromText(const std::optional<QString>& value) {
    // Compares with the names `stockModeName` writes, so both directions agree: "bloquear" gives
    // `block`, while "Bloquear" gives `warn`.
    for (StockMode mode : {StockMode::allow, StockMode::warn, StockMode::block}) {
        if (value && *value == stockModeName(mode))
            return mode;
    }
    return StockMode::warn;
}

QString PosSettings::readKeyboardMode() {
    LocalDb& db = LocalDb::instance();
    // The marker decides whether the stored mode counts. Without it the mode is overwritten with
    // "auto" and the marker is set, so `load` may write to the database, and a later choice such
    // as "si" survives the next load.
    if (db.getMeta(kKeyboardOk) == QStringLiteral("1")) {
        const QString mode = db.getMeta(kKeyboard);
        return mode.isEmpty() ? kAuto : mode;
    }
    db.setMeta(kKeyboardOk, QStringLiteral("1"));
    db.setMeta(kKeyboard, kAuto);
    return kAuto;
}

void PosSettings::load() {
    soundOn = readFlag(stored(kSound), true);
    const QString tone = stored(kTone).value_or(QString());
    // Unlike a flag, an empty tone also takes the default.
    soundTone = tone.isEmpty() ? kDefaultTone : tone;
    keyboardMode = readKeyboardMode();
    allowUnpaid = readFlag(stored(kAllowUnpaid), false);
    autoPrint = readFlag(stored(kAutoPrint), false);
    compactOrder = readFlag(stored(kCompactOrder), true);
    autoNewOrder = readFlag(stored(kAutoNewOrder), true);
    blindClose = readFlag(stored(kBlindClose), false);
    stockMode = stockModeFromText(stored(kStockMode));
    shuffledPinPad = readFlag(stored(kShuffledPad), false);
}

void PosSettings::save() {
    // Opens no transaction of its own; a caller that needs the rows stored together passes its
    // executor to the other overload.
    save(LocalDb::instance().database());
}

void PosSettings::save(AppExec& exec) {
    // The keyboard marker is not among these rows: `load` sets it, and a mode saved without it
    // would be reset at the next load.
    const auto set = [&exec](const QString& key, const QString& value) {
        AppMeta::set(exec, key, value);
    };
    set(kSound, flagText(soundOn));
    set(kTone, soundTone);
    set(kKeyboard, keyboardMode);
    set(kAllowUnpaid, flagText(allowUnpaid));
    set(kAutoPrint, flagText(autoPrint));
    set(kCompactOrder, flagText(compactOrder));
    set(kAutoNewOrder, flagText(autoNewOrder));
    set(kBlindClose, flagText(blindClose));
    set(kStockMode, stockModeName(stockMode));
    set(kShuffledPad, flagText(shuffledPinPad));
}

bool PosSettings::onScreenKeyboard() {
    if (keyboardMode == QStringLiteral("si"))
        return true;
    if (keyboardMode == QStringLiteral("no"))
        return false;
    return kTouchInput().value();
}
