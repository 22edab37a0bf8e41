/*
 * Drives the on-screen keyboard with mouse events aimed at the centre of its keys and checks the
 * text, selection and cursor of the bound field. KeyboardHost builds the window, field and
 * keyboard and records what the three callbacks report. The tests cover scaling and dragging,
 * shift, the backspace rules and the focus, and end with pictures in both themes at three widths.
 */
#include "ui/shared/inputs/on_screen_keyboard.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window of `width` × 600 with a field and the keyboard bound to it.
struct KeyboardHost {
    // The window has its final width before the keyboard is made, so the keyboard can size itself
    // to it. The callbacks hold `this`, so a host must not be copied or moved.
    explicit KeyboardHost(int width) {
        window = new QWidget;
        field = new QLineEdit(window);
        field->setGeometry(10, 10, 240, 44);
        showHost(window, width, 600);
        keyboard = new OnScreenKeyboard(
            field, {[this] { ++changes; }, [this] { done = true; }, [this] { closed = true; }},
            window);
        settleLayouts();
    }
    ~KeyboardHost() { closeAllWindows(); }

    // The key must be one the keyboard shows now: the centre is dereferenced without a check.
    void tap(const QString& key) {
        QTest::mouseClick(keyboard, Qt::LeftButton, {}, *keyboard->keyCenter(key));
    }

    QWidget* window;
    QLineEdit* field;
    OnScreenKeyboard* keyboard;
    int changes = 0;
    bool done = false;
    bool closed = false;
};

}  // namespace

TEST(OnScreenKeyboard, ItFitsANarrowWindowAndStaysInsideWhenDragged) {
    EXPECT_EQ(OnScreenKeyboard::panelWidth(), 672);
    KeyboardHost host(500);
    // A 500 px window leaves 488 for the keyboard, 12 less than its width. The height shrinks by
    // the same ratio in whole numbers: 268 * 488 / 672 = 194.
    EXPECT_EQ(host.keyboard->width(), 488);
    EXPECT_EQ(host.keyboard->height(), 268 * 488 / 672);
    EXPECT_DOUBLE_EQ(host.keyboard->scale(), 488.0 / 672);
    const QRect inside = host.window->rect();
    for (const QPoint drag : {QPoint(-900, -900), QPoint(900, 900), QPoint(-900, 900)}) {
        // The drag starts at the middle of the top edge, 8 px down, a spot that moves the panel
        // instead of typing.
        const QPoint handle(host.keyboard->width() / 2, 8);
        QTest::mousePress(host.keyboard, Qt::LeftButton, {}, handle);
        // Built by hand so that the move carries the left button as held, which makes it a drag.
        // Each target lies far outside the 500 x 600 window, so the panel has to stop at the
        // edges.
        QMouseEvent move(QEvent::MouseMove, QPointF(handle + drag),
                         QPointF(host.keyboard->mapToGlobal(handle + drag)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host.keyboard, &move);
        QTest::mouseRelease(host.keyboard, Qt::LeftButton, {}, handle);
        EXPECT_TRUE(inside.contains(host.keyboard->geometry())) << drag.x() << "," << drag.y();
    }
}

TEST(OnScreenKeyboard, ShiftAppliesToOneKeyAndSelectionsAreReplaced) {
    KeyboardHost host(1366);
    EXPECT_EQ(host.keyboard->width(), 672);
    host.tap(QStringLiteral("Aa"));
    host.tap(QStringLiteral("a"));
    host.tap(QStringLiteral("b"));
    EXPECT_EQ(host.field->text(), QStringLiteral("Ab"));
    host.tap(QStringLiteral("espacio"));
    EXPECT_EQ(host.field->text(), QStringLiteral("Ab "));
    // Selects "Ab" and leaves the space, so the next key replaces two letters and the cursor ends
    // after the new one.
    host.field->setSelection(0, 2);
    host.tap(QStringLiteral("ñ"));
    EXPECT_EQ(host.field->text(), QStringLiteral("ñ "));
    EXPECT_EQ(host.field->cursorPosition(), 1);
    // The four are a, b, the space and ñ.
    EXPECT_EQ(host.changes, 4) << "shift alone changes nothing";
}

TEST(OnScreenKeyboard, BackspaceRules) {
    KeyboardHost host(1366);
    host.field->setText(QStringLiteral("arroz"));
    host.field->setCursorPosition(0);
    host.tap(QStringLiteral("⌫"));
    EXPECT_EQ(host.field->text(), QStringLiteral("arroz"));
    EXPECT_EQ(host.changes, 0) << "at the start nothing happens";
    // Moves the cursor to the end without selecting, so the next backspace takes just the last
    // letter.
    host.field->end(false);
    host.tap(QStringLiteral("⌫"));
    EXPECT_EQ(host.field->text(), QStringLiteral("arro"));
    // Selects "rr" in "arro"; backspace removes the selection alone and leaves the cursor where it
    // began.
    host.field->setSelection(1, 2);
    host.tap(QStringLiteral("⌫"));
    EXPECT_EQ(host.field->text(), QStringLiteral("ao"));
    EXPECT_EQ(host.field->cursorPosition(), 1);
    QTest::mousePress(host.keyboard, Qt::LeftButton, {}, *host.keyboard->keyCenter("⌫"));
    // Long enough to count as a long press. The field holds "ao" with the cursor at 1, so a plain
    // backspace would leave "o"; an empty field proves the clearing.
    QTest::qWait(650);
    QTest::mouseRelease(host.keyboard, Qt::LeftButton, {}, *host.keyboard->keyCenter("⌫"));
    EXPECT_TRUE(host.field->text().isEmpty()) << "a long press clears";
    host.tap(QStringLiteral("✓"));
    EXPECT_TRUE(host.done);
    host.tap(QStringLiteral("×"));
    EXPECT_TRUE(host.closed);
}

TEST(OnScreenKeyboard, KeysNeverTakeTheFocus) {
    KeyboardHost host(1366);
    host.field->setFocus();
    // The application has a focus widget only while one of its windows is active.
    QApplication::setActiveWindow(host.window);
    host.tap(QStringLiteral("q"));
    EXPECT_EQ(host.keyboard->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QApplication::focusWidget(), host.field);
}

TEST(OnScreenKeyboard, Gallery) {
    for (const bool dark : {false, true}) {
        // The theme is set before the host is built, so the widgets are created under it.
        applyKitTheme(dark);
        for (const int width : {1366, 800, 500}) {
            KeyboardHost host(width);
            host.tap(QStringLiteral("Aa"));
            host.field->setText(QStringLiteral("Arroz Maya"));
            host.tap(QStringLiteral("Aa"));
            settleLayouts();
            expectFitsAndSave(
                host.window,
                galleryPath(QStringLiteral("on-screen-keyboard-") + QString::number(width), dark));
        }
    }
    // These tests have no fixture to reset the theme, so the light one is put back for whatever
    // runs next.
    applyKitTheme(false);
}
