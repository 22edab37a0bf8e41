/*
 * Checks who gets the mouse wheel when it turns over a drop-down, a spin box or a slider: the
 * control or the page around it. One table drives the test; for each row a control is placed in a
 * tall column, shown inside or outside a scroll area, given or denied the focus, and then rolled
 * over. Comparing the control's value and the scroll bar before and after tells which of the two
 * took the wheel.
 */
#include "kit_fixture.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using WheelGuardTest = KitTest;

enum class Kind { combo, spin, slider };

struct WheelCase {
    const char* label;
    Kind kind;
    bool inScrollArea;
    bool focused;
    // Whether the wheel changes the control's value; else the page scrolls (in a scroll area).
    bool valueChanges;
};

// Each control starts away from both ends of its range, so a turn in either direction could change
// it. It has no parent yet; the layout it is added to gives it one.
QWidget* controlOf(Kind kind) {
    switch (kind) {
        case Kind::combo: {
            auto* combo = new QComboBox;
            combo->addItems({QStringLiteral("Avisar"), QStringLiteral("No dejar vender"),
                             QStringLiteral("Dejar pasar")});
            combo->setCurrentIndex(1);
            return combo;
        }
        case Kind::spin: {
            auto* spin = new QSpinBox;
            spin->setRange(0, 100);
            spin->setValue(50);
            return spin;
        }
        case Kind::slider: {
            auto* slider = new QSlider(Qt::Horizontal);
            slider->setRange(0, 100);
            slider->setValue(50);
            return slider;
        }
    }
    return nullptr;
}

// The last cast is not checked: a control that is neither a combo box nor a spin box must be a
// slider.
int valueOf(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex();
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return spin->value();
    return qobject_cast<QSlider*>(control)->value();
}

}  // namespace

TEST_F(WheelGuardTest, InsideAPageOnlyAFocusedSpinBoxOrSliderTakesTheWheel) {
    const QList<WheelCase> cases = {
        {"drop-down", Kind::combo, true, false, false},
        {"focused drop-down", Kind::combo, true, true, false},
        {"spin box", Kind::spin, true, false, false},
        {"focused spin box", Kind::spin, true, true, true},
        {"slider", Kind::slider, true, false, false},
        {"focused slider", Kind::slider, true, true, true},
        {"drop-down outside a page", Kind::combo, false, false, false},
        {"spin box outside a page", Kind::spin, false, false, true},
    };
    for (const WheelCase& row : cases) {
        SCOPED_TRACE(row.label);
        QWidget* control = controlOf(row.kind);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        // With 600 pixels above and below the control in a window 300 high, the page has room to
        // scroll both ways.
        column->addSpacing(600);
        column->addWidget(control);
        column->addSpacing(600);
        QScrollArea* area = nullptr;
        QWidget* host = nullptr;
        if (row.inScrollArea) {
            area = new QScrollArea;
            area->setWidgetResizable(true);
            area->setWidget(content);
            host = showHost(area, 400, 300);
            area->ensureWidgetVisible(control);
        } else {
            // Tall enough for both 600-pixel gaps and the control, since nothing scrolls here.
            host = showHost(content, 400, 1400);
        }
        // Qt normally gives combo boxes and spin boxes WheelFocus, which would let a turn of the
        // wheel focus them.
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus) << "the wheel never gives the focus";
        if (row.focused)
            control->setFocus();
        else
            control->clearFocus();
        const int value = valueOf(control);
        const int position = area ? area->verticalScrollBar()->value() : 0;
        rollWheelOver(control);
        EXPECT_EQ(valueOf(control) != value, row.valueChanges);
        EXPECT_EQ(control->hasFocus(), row.focused);
        if (area) {
            // Inside a page exactly one of the two may move: the value or the scroll bar.
            EXPECT_EQ(area->verticalScrollBar()->value() != position, !row.valueChanges)
                << "the page scrolls when the control leaves the wheel";
        }
        host->close();
        closeAllWindows();
    }
}
