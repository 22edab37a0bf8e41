#pragma once

#include "ui/reports/report_columns.h"
#include "ui/shared/lists/app_cell.h"

#include <QList>
#include <QWidget>

#include <optional>

class QVBoxLayout;

// The rows of a report table drawn in one widget, under a `ReportColumns`
// heading: a long table costs one widget instead of one per cell, with a
// thin line under each row.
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

    ReportPaintedTable(ReportColumns columns, QList<Row> rows, QWidget* parent = nullptr);

    // The heading, its divider and the rows, at the end of a card's body.
    static ReportPaintedTable* addTo(QVBoxLayout* body, const ReportColumns& columns,
                                     QList<Row> rows);

    qsizetype rowCount() const { return rows_.size(); }
    const Row& rowAt(qsizetype row) const { return rows_.at(row); }
    const Cell& cellAt(qsizetype row, qsizetype column) const {
        return rows_.at(row).cells.at(column);
    }
    int rowHeight() const { return rowHeight_; }

    // The whole text of the cell at `point` when the row shortens it, else
    // empty: what its tooltip says.
    QString cutTextAt(const QPoint& point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitHeight();
    void paintRow(QPainter& painter, const Row& row, const QRect& area,
                  const QList<QPair<int, int>>& spans) const;

    ReportColumns columns_;
    QList<Row> rows_;
    int rowHeight_ = 0;
};
