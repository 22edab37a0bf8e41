#pragma once

#include "ui/reports/report_columns.h"
#include "ui/shared/lists/app_cell.h"

#include <QWidget>

#include <functional>
#include <optional>

// The rows of a report table under a `ReportColumns` heading, drawn rather
// than built a widget per cell: only the rows on screen are painted, so a
// table of thousands of rows costs what a screenful does.
class ReportPaintedRows : public QWidget {
    Q_OBJECT
public:
    using Cells = std::function<QList<AppCell>(int row)>;
    // A row's background tint, if it has one.
    using Tint = std::function<std::optional<AppInk>(int row)>;

    static constexpr int kRowHeight = 52;
    static constexpr double kTextPx = 13;

    ReportPaintedRows(ReportColumns columns, int count, Cells cells, Tint tint = {},
                      QWidget* parent = nullptr);

    int rowCount() const { return count_; }
    // What row `row` shows, as it is drawn.
    QList<AppCell> cellsAt(int row) const { return cells_(row); }
    std::optional<AppInk> tintAt(int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintRow(QPainter& painter, int row, const QList<std::pair<int, int>>& spans) const;

    ReportColumns columns_;
    int count_;
    Cells cells_;
    Tint tint_;
};
