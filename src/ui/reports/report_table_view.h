#pragma once

#include "ui/reports/report_painted_table.h"
#include "ui/reports/report_view.h"

class ReportColumns;

// A report tab whose rows are one painted table.
class ReportTableView : public ReportView {
    Q_OBJECT
public:
    // None while the tab has no rows to show.
    ReportPaintedTable* table() const { return table_; }

protected:
    using ReportView::ReportView;

    // `rows` under `columns`, at the end of the card's body.
    void showTable(ReportCard* card, const ReportColumns& columns,
                   const QList<ReportPaintedTable::Row>& rows);

private:
    ReportPaintedTable* table_ = nullptr;
};
