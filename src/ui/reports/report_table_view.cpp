#include "ui/reports/report_table_view.h"

void ReportTableView::showTable(ReportCard* card, const ReportColumns& columns,
                                const QList<ReportPaintedTable::Row>& rows) {
    table_ = ReportPaintedTable::addTo(card->body(), columns, rows);
}
