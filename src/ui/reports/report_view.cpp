/*
 * Stacks a tab's widgets in one column without outer margins and closes it with a stretch.
 */
#include "ui/reports/report_view.h"

#include "ui/reports/report_columns.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/lists/app_wide_table.h"

ReportView::ReportView(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(20);
}

void ReportView::endWith(QWidget* last) {
    column_->addWidget(last);
    // The stretch takes the spare height, so anything added after it would land at the bottom of
    // the tab.
    column_->addStretch();
}

void ReportView::endEmpty(ReportCard* card, AppEmptyState* empty) {
    card->body()->addWidget(empty);
    endWith(card);
}

void ReportView::endWithTable(ReportCard* card) {
    endWith(new AppWideTable(card, ReportColumns::kTableWidth));
}
