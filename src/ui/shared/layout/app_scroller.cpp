/*
 * Wraps a widget in a scroll area that fits it to the viewport and switches off the bar of the
 * other direction. The two factories prepare the content or the height around that same
 * constructor. keepWidthWithBar() is called on a finished scroller and from then on follows the
 * range of its vertical bar.
 */
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"

#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

AppScroller::AppScroller(QWidget* content, Qt::Orientation orientation, QWidget* parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    const bool vertical = orientation == Qt::Vertical;
    setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    // setWidget() turned this on; the content shows what lies behind instead.
    content->setAutoFillBackground(false);
}

AppScroller* AppScroller::verticalPage(int margin, int gap, QVBoxLayout*& column) {
    auto* content = new QWidget;
    column = columnLayout(content, gap, margin);
    return new AppScroller(content, Qt::Vertical);
}

AppScroller* AppScroller::sideways(QWidget* row) {
    // The theme's horizontal bar is this high.
    constexpr int kBarHeight = 10;
    auto* scroller = new AppScroller(row, Qt::Horizontal);
    scroller->setProperty("scrollsSideways", true);
    scroller->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Measured once, so the row needs its contents before this call: a hint of 40 gives a height
    // of 50.
    scroller->setFixedHeight(row->sizeHint().height() + kBarHeight);
    return scroller;
}

void AppScroller::keepWidthWithBar(QWidget* strip) {
    QScrollBar* bar = verticalScrollBar();
    const auto fit = [bar, strip = QPointer<QWidget>(strip)](int, int maximum) {
        if (!strip || !strip->layout())
            return;
        QMargins margins = strip->layout()->contentsMargins();
        // A maximum of 0 means there is nothing to scroll and the bar is hidden, so its width
        // becomes the margin.
        margins.setRight(maximum > 0 ? 0 : bar->sizeHint().width());
        strip->layout()->setContentsMargins(margins);
    };
    // With the strip as context, the connection ends when the strip is destroyed.
    connect(bar, &QScrollBar::rangeChanged, strip, fit);
    // The signal reports changes only, so the present range is applied by hand.
    fit(bar->minimum(), bar->maximum());
}
