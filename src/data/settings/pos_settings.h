#pragma once

#include <QString>

#include <optional>

class AppExec;

// What selling does when stock runs short, stored by its name.
enum class StockMode { allow, warn, block };

// The point-of-sale and cash-desk switches of the open company, kept in
// memory for every screen and loaded when a company opens.
class PosSettings {
public:
    static inline const QString kDefaultTone = QStringLiteral("agregar.mp3");

    static inline bool soundOn = true;
    static inline QString soundTone = kDefaultTone;
    static inline QString keyboardMode = QStringLiteral("auto");
    static inline bool allowUnpaid = false;
    static inline bool autoPrint = false;
    static inline bool compactOrder = true;
    static inline bool autoNewOrder = true;
    static inline bool blindClose = false;
    static inline StockMode stockMode = StockMode::warn;
    static inline bool shuffledPinPad = false;

    // Reads every setting of the open company; a missing one takes its default.
    static void load();
    // Writes every setting, changed or not, on the open company or on the
    // executor given (a transaction of the settings page).
    static void save();
    static void save(AppExec& exec);
    // "si" shows it, "no" hides it, anything else follows the last pointer.
    static bool onScreenKeyboard();

    // The default when the key is missing, else on exactly for "1".
    static bool readFlag(const std::optional<QString>& stored, bool fallback);
    // The mode whose stored name equals the text exactly; `warn` otherwise.
    static StockMode stockModeFromText(const std::optional<QString>& stored);
    static QString stockModeName(StockMode mode);

private:
    // Resets a mode chosen before the marker existed to automatic, once.
    static QString readKeyboardMode();
};
