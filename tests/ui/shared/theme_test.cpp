/*
 * Covers the screen width classes, the dark mode setting, the touch input flag and the legibility
 * of the theme's colours. The theme controller and the touch flag are shared by the whole process,
 * so the tests first bring them to a known state and count changes from there. The contrast test
 * computes its ratios with the helpers defined just above it.
 */
#include "core/global_store.h"
#include "core/input_kind.h"
#include "core/theme_controller.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/theme/app_theme.h"

#include "support/temp_data_dir.h"

#include <QSignalSpy>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

// Each class starts at its own bound: 600 is already medium and 1024 already expanded. A dialog
// keeps the width it asks for when it fits; on a 400 wide screen, 520 is cut to 368, which is 32
// less than the screen.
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
    // The spy is attached after load, so it counts only the two toggles that follow.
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
    // A stored value of "yes" is not taken as on; loading it turns dark mode back off.
    GlobalStore::set("dark_mode", "yes");
    ThemeController::instance().load();
    EXPECT_FALSE(kDarkMode());
}

TEST(InputKind, FollowsTheLastPointerAndFiresOnChangeOnly) {
    // Sets the flag to a known value before the spy is attached, since an earlier test may have
    // left it on. The finger then fires one change, and the pen and the generic pointer together
    // fire just one more.
    registrarPuntero(QPointingDevice::PointerType::Generic);
    QSignalSpy spy(&kTouchInput(), &NotifierBase::changed);
    registrarPuntero(QPointingDevice::PointerType::Finger);
    EXPECT_TRUE(kTouchInput().value());
    registrarPuntero(QPointingDevice::PointerType::Pen);
    registrarPuntero(QPointingDevice::PointerType::Generic);
    EXPECT_FALSE(kTouchInput().value());
    EXPECT_EQ(spy.count(), 2);
}

namespace {

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(const QColor& color) {
    // Undoes the sRGB curve, because the weights below hold for linear light and not for stored
    // channel values.
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger value on top makes the order of the arguments irrelevant. Black on white
    // gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `over` seen through `tint` at the tint's opacity.
QColor blended(const QColor& tint, const QColor& over) {
    // At an opacity of 0.16 the result is 16% tint and 84% ground. It comes out opaque, which
    // matters because luminance ignores alpha.
    const double a = tint.alphaF();
    return QColor::fromRgbF(tint.redF() * a + over.redF() * (1 - a),
                            tint.greenF() * a + over.greenF() * (1 - a),
                            tint.blueF() * a + over.blueF() * (1 - a));
}

// The strongest tint a role's own box, pill or key takes behind its text.
constexpr double kStrongestTint = 0.16;
// The ratio WCAG 2 asks of normal-size text at level AA.
constexpr double kTextMinimum = 4.5;

}  // namespace

TEST(ThemeContrast, EveryTextColourReadsOnWhatItIsDrawnOver) {
    const std::pair<const char*, AppColorRole> roles[] = {
        {"text", AppColorRole::text},       {"muted", AppColorRole::muted},
        {"accent", AppColorRole::accent},   {"danger", AppColorRole::danger},
        {"success", AppColorRole::success}, {"warning", AppColorRole::warning},
        {"teal", AppColorRole::teal},
    };
    TempDataDir data;
    for (const bool dark : {false, true}) {
        // The theme must be set before any colour is read, because the lookups below answer for
        // the current theme.
        ThemeController::instance().set(dark);
        const AppColors& c = AppTheme::colors();
        const std::pair<const char*, QColor> grounds[] = {
            {"surface", c.surface}, {"background", c.background}, {"soft surface", c.softSurface}};
        for (const auto& [roleName, role] : roles) {
            const QColor text = AppTheme::textColor(role);
            for (const auto& [groundName, ground] : grounds) {
                EXPECT_GE(contrast(text, ground), kTextMinimum)
                    << (dark ? "dark " : "light ") << roleName << " on " << groundName;
            }
            // These two roles are checked on the plain grounds only, not on a tint of their own.
            if (role == AppColorRole::text || role == AppColorRole::muted)
                continue;
            // The tint is made from the role's color() while the text uses textColor(), so the two
            // may differ. It is blended over the surface first, since a contrast ratio needs the
            // opaque colour that is really seen.
            const QColor ownTint =
                blended(AppTheme::tint(AppTheme::color(role), kStrongestTint), c.surface);
            EXPECT_GE(contrast(text, ownTint), kTextMinimum)
                << (dark ? "dark " : "light ") << roleName << " on its own tint";
        }
        EXPECT_GE(contrast(Qt::white, c.accent), kTextMinimum)
            << (dark ? "dark " : "light ") << "white on a filled button";
    }
    // The last pass of the loop leaves the shared controller dark, so the light theme is put back
    // for whatever runs next.
    ThemeController::instance().set(false);
}
