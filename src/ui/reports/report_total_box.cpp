/*
 * Lays a label and an amount in one row over a box filled with a faint tint of the same ink that
 * colours the amount.
 */
#include "ui/reports/report_total_box.h"

#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>

namespace {

AppBoxDecoration tinted(AppInk ink) {
    return tintedFill(ink, 0.08, 12);
}

}  // namespace

ReportTotalBox::ReportTotalBox(const QString& label, const QString& amount, AppInk ink,
                               QWidget* parent)
    : AppBox(parent, tinted(ink)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    // The stretch of 1 gives the label the spare width, which pushes the amount to the right edge.
    row->addWidget(new AppLabel(label, {14, 700, AppColorRole::text}), 1);
    amount_ = new AppLabel(amount, {19, 800, ink}, this);
    amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(amount_);
}
