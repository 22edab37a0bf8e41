#pragma once

#include "ui/reports/report_painted_table.h"
#include "ui/reports/report_view.h"

#include <algorithm>

class ReportColumns;

// A report tab whose rows are one painted table.
class ReportTableView : public ReportView {
    Q_OBJECT
public:
    // None while the tab has no rows to show.
    ReportPaintedTable* table() const { return table_; }

protected:
    // What a card of rows says when it has none.
    struct NoRows {
        QString icon;
        QString title;
        QString subtitle;
    };

    using ReportView::ReportView;

    // `card` closes the tab as a table; without rows it holds only `noRows`,
    // and the answer is false.
    bool endWithRows(ReportCard* card, bool hasRows, const NoRows& noRows);

    // `rows` under `columns`, at the end of the card's body.
    void showTable(ReportCard* card, const ReportColumns& columns,
                   const QList<ReportPaintedTable::Row>& rows);
    // The first `most` of `rows` under `columns`, each painted by
    // `rowOf(row, position)`, the first at position 1.
    template <typename Source, typename RowOf>
    void showFirst(ReportCard* card, const ReportColumns& columns, const QList<Source>& rows,
                   qsizetype most, RowOf rowOf) {
        QList<ReportPaintedTable::Row> shown;
        const qsizetype count = std::min(rows.size(), most);
        for (qsizetype i = 0; i < count; ++i)
            shown << rowOf(rows[i], static_cast<int>(i + 1));
        showTable(card, columns, shown);
    }

private:
    ReportPaintedTable* table_ = nullptr;
};
