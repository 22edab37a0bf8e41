/*
 * Checks what TapSurface counts as a tap: a left press on the surface itself followed by a release
 * inside it. Mouse events are sent to a small subclass that counts the calls to tapped().
 */
#include "ui/shared/buttons/tap_surface.h"
#include "kit_fixture.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using TapSurfaceTest = KitTest;

// The 40 pixel margins leave bare surface around the button, so a press at (10, 10) lands on the
// surface and not on its child.
class CountingSurface : public TapSurface {
public:
    CountingSurface() {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(40, 40, 40, 40);
        button = new QPushButton(QStringLiteral("Liberar"));
        layout->addWidget(button);
    }

    int taps = 0;
    QPushButton* button;

protected:
    void tapped() override { ++taps; }
};

// When onChildButton is set, press and release are not used and the click goes straight to the
// button.
struct Gesture {
    const char* label;
    Qt::MouseButton button;
    QPoint press;
    QPoint release;
    bool onChildButton;
    int taps;
};

TEST_F(TapSurfaceTest, OnlyALeftPressReleasedOnTheSurfaceIsATap) {
    const QList<Gesture> gestures{
        {"left press and release inside", Qt::LeftButton, {10, 10}, {20, 12}, false, 1},
        {"right button", Qt::RightButton, {10, 10}, {10, 10}, false, 0},
        {"dragged off before release", Qt::LeftButton, {10, 10}, {-30, 10}, false, 0},
        {"pressed on a button of the surface", Qt::LeftButton, {}, {}, true, 0},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.label);
        // A new surface for each gesture starts its count at zero, so a tap from one case cannot
        // carry over into the next.
        auto* surface = new CountingSurface;
        showHost(surface, 300, 200);
        if (gesture.onChildButton) {
            QTest::mouseClick(surface->button, gesture.button);
        } else {
            QTest::mousePress(surface, gesture.button, {}, gesture.press);
            QTest::mouseRelease(surface, gesture.button, {}, gesture.release);
        }
        EXPECT_EQ(surface->taps, gesture.taps);
        closeAllWindows();
    }
}

TEST_F(TapSurfaceTest, AReleaseWithoutItsPressIsNoTap) {
    auto* surface = new CountingSurface;
    showHost(surface, 300, 200);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(surface->taps, 0);
    QTest::mousePress(surface, Qt::LeftButton, {}, {10, 10});
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {10, 10});
    // The earlier release used up the press, so this second one finds none pending and the count
    // stays at 1.
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(surface->taps, 1) << "one press, one tap";
}

}  // namespace
