#include "core/global_store.h"
#include "core/input_kind.h"
#include "core/theme_controller.h"
#include "ui/shared/app_theme.h"
#include "ui/shared/screen_size_context.h"

#include "support/temp_data_dir.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ScreenSizeContext, WidthBoundaries) {
    EXPECT_EQ(ScreenSizeContext::screen(599), ScreenSize::compact);
    EXPECT_EQ(ScreenSizeContext::screen(600), ScreenSize::medium);
    EXPECT_EQ(ScreenSizeContext::screen(1023), ScreenSize::medium);
    EXPECT_EQ(ScreenSizeContext::screen(1024), ScreenSize::expanded);
    EXPECT_TRUE(ScreenSizeContext::isPhone(599));
    EXPECT_TRUE(ScreenSizeContext::isWide(1024));
    EXPECT_EQ(ScreenSizeContext::dialogWidth(520, 400), 368);
    EXPECT_EQ(ScreenSizeContext::dialogWidth(520, 1366), 520);
}

TEST(ThemeController, ToggleTwiceRestoresFlagAndSetting) {
    TempDataDir data;
    ThemeController& theme = ThemeController::instance();
    theme.load();
    EXPECT_FALSE(kDarkMode()) << "a missing setting gives the light theme";
    QSignalSpy spy(&theme.darkMode(), &NotifierBase::changed);

    theme.toggle();
    EXPECT_TRUE(kDarkMode());
    EXPECT_EQ(GlobalStore::get("dark_mode"), "1");
    EXPECT_EQ(buildAppTheme().palette.color(QPalette::Window), QColor(0x0E, 0x16, 0x21));

    theme.toggle();
    EXPECT_FALSE(kDarkMode());
    EXPECT_EQ(GlobalStore::get("dark_mode"), "0");
    EXPECT_EQ(buildAppTheme().palette.color(QPalette::Window), QColor(0xEE, 0xF1, 0xFC));
    EXPECT_EQ(spy.count(), 2);
}

TEST(ThemeController, LoadReadsTheMachineSetting) {
    TempDataDir data;
    GlobalStore::set("dark_mode", "1");
    ThemeController::instance().load();
    EXPECT_TRUE(kDarkMode());
    GlobalStore::set("dark_mode", "yes");
    ThemeController::instance().load();
    EXPECT_FALSE(kDarkMode());
}

TEST(InputKind, FollowsTheLastPointerAndFiresOnChangeOnly) {
    registrarPuntero(QPointingDevice::PointerType::Generic);
    QSignalSpy spy(&kTouchInput(), &NotifierBase::changed);
    registrarPuntero(QPointingDevice::PointerType::Finger);
    EXPECT_TRUE(kTouchInput().value());
    registrarPuntero(QPointingDevice::PointerType::Pen);
    registrarPuntero(QPointingDevice::PointerType::Generic);
    EXPECT_FALSE(kTouchInput().value());
    EXPECT_EQ(spy.count(), 2);
}
