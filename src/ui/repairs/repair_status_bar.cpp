/*
 * Draws how far a repair has come as a row of dots, labels and connecting lines, or as one red box
 * when it was closed without repair or never claimed. The constructor picks one of the two from
 * the status, and steps() gives both the drawing order and the position that progress is measured
 * by. When the bar is shown, the row scrolls to the current step, so that it is in view even where
 * the row is wider than the space. The bar reads the repair only while being built.
 */
#include "ui/repairs/repair_status_bar.h"

#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int kDot = 24;
constexpr int kCheck = 13;
constexpr int kLineLong = 34;
constexpr int kLineShort = 18;

// The circle of one step: filled and checked once reached.
class StepDot : public QWidget {
public:
    StepDot(bool done, bool current) : done_(done), current_(current) { setFixedSize(kDot, kDot); }

protected:
    // Three looks: the current step is solid accent with a white check, an earlier one is a light
    // accent tint with an accent check, and one still ahead is a plain surface with a grey-line
    // outline and no check. Colours are looked up at each paint, not kept.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = AppTheme::color(AppColorRole::accent);
        const QColor line = AppTheme::color(AppColorRole::line);
        QColor fill = AppTheme::colors().softSurface;
        if (done_)
            fill = current_ ? accent : AppTheme::tint(accent, 0.15);
        painter.setPen(QPen(done_ ? accent : line, 1.5));
        painter.setBrush(fill);
        // The pen straddles the ellipse's edge, so the circle is drawn 22 wide inside the 24 of
        // the widget: half of the 1.5 pen reaches 0.75 outwards and still fits within the 1 left
        // on each side.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        if (done_)
            AppIcon::paint(painter, QRectF(rect()), QStringLiteral("check"),
                           current_ ? QColor(Qt::white) : accent, kCheck);
    }

private:
    bool done_;
    bool current_;
};

// `done` is that of the step to the right, so the line is coloured once that step has been
// reached.
QWidget* connector(bool done, bool compact) {
    auto* line = new QWidget;
    line->setFixedSize(compact ? kLineShort : kLineLong, 2);
    // A plain child widget paints no background of its own; without this the palette colour below
    // would not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window,
                     AppTheme::color(done ? AppColorRole::accent : AppColorRole::line));
    line->setPalette(palette);
    return line;
}

}  // namespace

RepairStatusBar::RepairStatusBar(const Repair& repair, bool compact, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The position is -1 for a status outside steps(), which makes done_ 0 further down;
    // "repairing" is at 2 and gives 3.
    const int current = static_cast<int>(steps().indexOf(repair.status));
    // Neither status has a place in the row, so the box replaces it and no scroller is made;
    // showEvent() checks for that.
    if (repair.status == Repair::kUnrepaired || repair.status == Repair::kUnclaimed) {
        layout->addWidget(closedBox(repair));
        return;
    }
    // A status of no step (written by a later version) marks none.
    done_ = current + 1;
    scroller_ = AppScroller::sideways(stepRow(current, compact));
    layout->addWidget(scroller_);
}

void RepairStatusBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!scroller_ || !currentStep_)
        return;
    // Waits for the next turn of the event loop, when the layout has had the chance to place the
    // labels; the scroll needs their final positions. With `this` as context, the call is dropped
    // if the bar is destroyed first. The 24 keeps some room beside the label.
    QTimer::singleShot(0, this, [this] { scroller_->ensureWidgetVisible(currentStep_, 24, 0); });
}

const QList<QString>& RepairStatusBar::steps() {
    // The order matters: a step counts as done when its index is not above the current one, so
    // moving an entry changes what shows as reached.
    static const QList<QString> order = {Repair::kReceived, Repair::kDiagnosed, Repair::kRepairing,
                                         Repair::kReady, Repair::kDelivered};
    return order;
}

QWidget* RepairStatusBar::closedBox(const Repair& repair) {
    const QColor red = AppTheme::color(AppColorRole::danger);
    auto* box = new AppBox(nullptr, {red, AppInk(red), 12, 0.08, 0.30});
    auto* row = rowLayout(box, 10, QMargins(14, 12, 14, 12));
    row->addWidget(new AppIconLabel(QStringLiteral("cancel"), AppColorRole::danger, 20), 0,
                   Qt::AlignTop);
    QString text = Repair::label(repair.status);
    // A note of only spaces adds no separator; otherwise the label and the note are joined by " ·
    // ".
    if (!repair.note.trimmed().isEmpty())
        text += QStringLiteral(" · ") + repair.note;
    auto* label = new AppLabel(text, {14, 800, AppColorRole::danger});
    label->setObjectName(QStringLiteral("closedText"));
    label->setWordWrap(true);
    label->setKeepsEveryLine(true);
    row->addWidget(label, 1);
    return box;
}

QWidget* RepairStatusBar::stepRow(int current, bool compact) {
    auto* strip = new QWidget;
    auto* row = rowLayout(strip, 8, QMargins(0, 4, 0, 4));
    // For "repairing", `current` is 2: steps 0 to 2 are done, as are the lines before 1 and 2,
    // while steps 3 and 4 and their lines stay muted. With -1 no step is done or current.
    for (int i = 0; i < steps().size(); ++i) {
        const bool done = i <= current;
        if (i > 0)
            row->addWidget(connector(done, compact));
        row->addWidget(new StepDot(done, i == current));
        auto* label =
            new AppLabel(Repair::label(steps().at(i)),
                         {12.5, i == current ? 800 : 600,
                          done ? AppInk(AppColorRole::text) : AppInk(AppColorRole::muted)});
        label->setObjectName(done ? QStringLiteral("stepDone") : QStringLiteral("stepAhead"));
        // The label is kept, not the dot, so that scrolling brings the step's name into view.
        if (i == current)
            currentStep_ = label;
        row->addWidget(label);
    }
    // Takes up the spare width, which keeps the steps together at the start of the row.
    row->addStretch();
    return strip;
}
