/*
 * Checks how the point-of-sale settings, held in static members, are read from and written to the
 * open company's key/value metadata. The tests that touch the store open a TempCompany first, seed
 * raw texts with setMeta, call load() and compare the members. Static members outlive a test, so
 * each test sets or loads the values it relies on before checking them.
 */
#include "data/settings/pos_settings.h"
#include "core/input_kind.h"
#include "data/company/local_db.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

void setMeta(const QString& key, const QString& value) {
    LocalDb::instance().setMeta(key, value);
}

}  // namespace

TEST(PosSettings, MissingKeysLoadTheirDefaultsAndMarkTheKeyboard) {
    TempCompany company;
    // These start away from their defaults, so the checks below show that load() overwrites them
    // instead of leaving what was there.
    PosSettings::soundOn = false;
    PosSettings::stockMode = StockMode::block;
    PosSettings::shuffledPinPad = true;
    PosSettings::load();
    EXPECT_TRUE(PosSettings::soundOn);
    EXPECT_EQ(PosSettings::soundTone, "agregar.mp3");
    EXPECT_EQ(PosSettings::keyboardMode, "auto");
    EXPECT_FALSE(PosSettings::allowUnpaid);
    EXPECT_FALSE(PosSettings::autoPrint);
    EXPECT_TRUE(PosSettings::compactOrder);
    EXPECT_TRUE(PosSettings::autoNewOrder);
    EXPECT_FALSE(PosSettings::blindClose);
    EXPECT_EQ(PosSettings::stockMode, StockMode::warn);
    EXPECT_FALSE(PosSettings::shuffledPinPad);
    // Loading also writes: when the marker is missing, the mode is stored as auto and the marker
    // as 1.
    EXPECT_EQ(LocalDb::instance().getMeta("pos_keyboard_mode_ok"), "1");
    EXPECT_EQ(LocalDb::instance().getMeta("pos_keyboard_mode"), "auto");
}

TEST(PosSettings, ReadsFlagsOnlyFromOneAndModesByExactName) {
    // Only the text 1 turns a flag on. An empty or different stored text is off even if the
    // default is true; the default counts only for a missing key.
    EXPECT_FALSE(PosSettings::readFlag(QString(""), true));
    EXPECT_FALSE(PosSettings::readFlag(QString("true"), true));
    EXPECT_TRUE(PosSettings::readFlag(QString("1"), false));
    EXPECT_TRUE(PosSettings::readFlag(std::nullopt, true));
    EXPECT_EQ(PosSettings::stockModeFromText(QString("Bloquear")), StockMode::warn);
    EXPECT_EQ(PosSettings::stockModeFromText(QString("bloquear")), StockMode::block);
    EXPECT_EQ(PosSettings::stockModeFromText(QString("permitir")), StockMode::allow);
    EXPECT_EQ(PosSettings::stockModeFromText(std::nullopt), StockMode::warn);

    TempCompany company;
    // Empty texts differ by kind: an empty flag is off, but an empty tone falls back to the
    // default file.
    setMeta("pos_sound", "");
    setMeta("pos_sound_tone", "");
    setMeta("login_teclado_desordenado", "1");
    PosSettings::load();
    EXPECT_FALSE(PosSettings::soundOn);
    EXPECT_EQ(PosSettings::soundTone, "agregar.mp3");
    EXPECT_TRUE(PosSettings::shuffledPinPad);
}

TEST(PosSettings, KeyboardModeIsResetOnceThenKept) {
    TempCompany company;
    // The marker is not stored yet, so the first load replaces this choice with auto.
    setMeta("pos_keyboard_mode", "no");
    PosSettings::load();
    EXPECT_EQ(PosSettings::keyboardMode, "auto");
    PosSettings::keyboardMode = "no";
    PosSettings::stockMode = StockMode::block;
    PosSettings::save();
    EXPECT_EQ(LocalDb::instance().getMeta("pos_stock_mode"), "bloquear");
    // Changed only in memory, so the second load has to bring back the saved no. With the marker
    // in place it is not reset again.
    PosSettings::keyboardMode = "si";
    PosSettings::load();
    EXPECT_EQ(PosSettings::keyboardMode, "no");
    EXPECT_EQ(PosSettings::stockMode, StockMode::block);
}

TEST(PosSettings, AutomaticKeyboardFollowsTheLastPointer) {
    PosSettings::keyboardMode = "auto";
    registrarPuntero(QPointingDevice::PointerType::Generic);
    EXPECT_FALSE(PosSettings::onScreenKeyboard());
    registrarPuntero(QPointingDevice::PointerType::Finger);
    EXPECT_TRUE(PosSettings::onScreenKeyboard());
    PosSettings::keyboardMode = "no";
    EXPECT_FALSE(PosSettings::onScreenKeyboard());
    // The fixed modes override the pointer: no stays off after a finger, si stays on after a
    // Generic pointer.
    PosSettings::keyboardMode = "si";
    registrarPuntero(QPointingDevice::PointerType::Generic);
    EXPECT_TRUE(PosSettings::onScreenKeyboard());
    // Leave the shared mode at auto so later tests do not inherit si.
    PosSettings::keyboardMode = "auto";
}
