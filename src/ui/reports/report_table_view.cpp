/*
 * Closes a tab with its table card first and then fills that card's body, either with an empty
 * state or with the painted rows.
 */
#include "ui/reports/report_table_view.h"

#include "ui/shared/layout/app_empty_state.h"

bool ReportTableView::endWithRows(ReportCard* card, bool hasRows, const NoRows& noRows) {
    endWithTable(card);
    if (!hasRows)
        card->body()->addWidget(new AppEmptyState(noRows.icon, noRows.title, noRows.subtitle));
    return hasRows;
}

// Until this runs `table_` stays null, which is how callers tell a tab without rows.
void ReportTableView::showTable(ReportCard* card, const ReportColumns& columns,
                                const QList<ReportPaintedTable::Row>& rows) {
    table_ = ReportPaintedTable::addTo(card->body(), columns, rows);
}
