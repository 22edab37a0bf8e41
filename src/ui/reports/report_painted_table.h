#pragma once

#include "ui/reports/report_columns.h"
#include "ui/shared/lists/app_cell.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// The rows of a report table drawn in one widget, under a `ReportColumns`
// heading: a long table costs one widget instead of one per cell, with a
// thin line under each row. Rows come as a list or, for tables of thousands
// of rows, from a source asked only for the rows on screen.
class ReportPaintedTable : public QWidget {
    Q_OBJECT
public:
    struct Cell {
        AppCell cell;
        // A share bar in the cell's ink instead of its text, with its
        // percentage when `percent`.
        std::optional<double> share = std::nullopt;
        bool percent = true;
    };
    struct Row {
        QList<Cell> cells;
        // A faint wash of this colour over the whole row.
        std::optional<AppInk> tint = std::nullopt;
    };

    // Row `index` of a table whose rows are made as they are drawn. All rows
    // of such a table hold the same kinds of cells, so a few measure them all.
    using RowSource = std::function<Row(int index)>;

    ReportPaintedTable(ReportColumns columns, const QList<Row>& rows, QWidget* parent = nullptr);
    ReportPaintedTable(ReportColumns columns, int count, RowSource source,
                       QWidget* parent = nullptr);

    // A row of plain cells.
    static Row rowOf(const QList<AppCell>& cells);
    // The heading, its divider and the rows, at the end of a card's body.
    static ReportPaintedTable* addTo(QVBoxLayout* body, const ReportColumns& columns,
                                     const QList<Row>& rows);
    static ReportPaintedTable* addTo(QVBoxLayout* body, const ReportColumns& columns, int count,
                                     RowSource source);

    int rowCount() const { return count_; }
    Row rowAt(int row) const { return source_(row); }
    Cell cellAt(int row, qsizetype column) const { return source_(row).cells.at(column); }
    // What the row's cells show, in column order.
    QList<AppCell> cellsAt(int row) const;
    int rowHeight() const { return rowHeight_; }

    // The whole text of the cell at `point` when the row shortens it, else
    // empty: what its tooltip says.
    QString cutTextAt(const QPoint& point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ReportPaintedTable(ReportColumns columns, int count, RowSource source, int measured,
                       QWidget* parent);
    static ReportPaintedTable* underHeading(QVBoxLayout* body, const ReportColumns& columns,
                                            ReportPaintedTable* table);
    // Measures the first `measured` rows.
    void fitHeight(int measured);
    void paintRow(QPainter& painter, const Row& row, const QRect& area,
                  const QList<QPair<int, int>>& spans) const;

    ReportColumns columns_;
    int count_;
    RowSource source_;
    int measured_;
    int rowHeight_ = 0;
};
