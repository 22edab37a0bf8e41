/*
 * Moves the same two widgets between two sets of scrollers as the width crosses a threshold. Both
 * the constructor and `resizeEvent` go through `arrange`, which does the work only when the
 * arrangement changes.
 */
#include "ui/invoice_designer/designer_split.h"

#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_scroller.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

DesignerSplit::DesignerSplit(QWidget* preview, QWidget* panel, int panelWidth, int sideBySideFrom,
                             std::function<void(bool)> onArranged, QWidget* parent)
    : QWidget(parent),
      preview_(preview),
      panel_(panel),
      panelWidth_(panelWidth),
      sideBySideFrom_(sideBySideFrom),
      onArranged_(std::move(onArranged)),
      row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    // The width is provisional before the first layout; `resizeEvent` corrects it. `sideBySide_`
    // is still empty, so this first call passes the check in `arrange` whichever way it goes.
    arrange(width() >= sideBySideFrom_);
}

void DesignerSplit::arrange(bool sideBySide) {
    if (sideBySide_ == sideBySide)
        return;
    sideBySide_ = sideBySide;
    // Take the two parts out of the old scrollers before those go.
    preview_->setParent(nullptr);
    // Without a parent, the panel and the preview survive the deletion of the scrollers that held
    // them.
    panel_->setParent(nullptr);
    while (QLayoutItem* item = row_->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so the widget goes first, while the
        // item can still name it.
        delete item->widget();
        delete item;
    }
    if (sideBySide) {
        auto* panelScroller = new AppScroller(panel_, Qt::Vertical);
        panelScroller->setFixedWidth(panelWidth_);
        auto* tinted = new AppBox(nullptr, {AppColorRole::accent, std::nullopt, 18, 0.06});
        auto* tintedColumn = new QVBoxLayout(tinted);
        tintedColumn->setContentsMargins(0, 0, 0, 0);
        auto* holder = new QWidget;
        auto* centred = new QHBoxLayout(holder);
        centred->addWidget(preview_, 1, Qt::AlignHCenter | Qt::AlignTop);
        tintedColumn->addWidget(new AppScroller(holder, Qt::Vertical));
        row_->addWidget(panelScroller);
        row_->addWidget(tinted, 1);
    } else {
        auto* both = new QWidget;
        auto* column = new QVBoxLayout(both);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(preview_, 0, Qt::AlignHCenter);
        column->addWidget(panel_);
        row_->addWidget(new AppScroller(both, Qt::Vertical), 1);
    }
    // Told last, when the new arrangement is in place.
    if (onArranged_)
        onArranged_(sideBySide);
}

void DesignerSplit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With a threshold of 900, a width of 899 stacks the parts and 900 puts them side by side.
    arrange(event->size().width() >= sideBySideFrom_);
}
