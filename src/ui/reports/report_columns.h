#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <utility>

#include "ui/shared/lists/app_cell.h"
#include "ui/shared/theme/app_ink.h"

class QVBoxLayout;
class QWidget;

// The columns of a report table: each a share of the width (or a fixed
// width) and an alignment, so the heading and every row line up.
class ReportColumns {
public:
    // The width a report table keeps on a phone, where it scrolls sideways.
    static constexpr int kTableWidth = 900;

    struct Column {
        QString heading;
        int stretch = 1;
        int fixedWidth = 0;  // 0: takes its stretch
        bool right = false;
    };

    explicit ReportColumns(QList<Column> columns) : columns_(std::move(columns)) {}

    // The heading row in the table-heading style.
    QWidget* heading() const;
    // The heading and its divider, set off from what stands above them in
    // `body`: where a card's table starts.
    void addHeadingTo(QVBoxLayout* body) const;
    // One row; a cell per column, in their order.
    QWidget* row(const QList<QWidget*>& cells) const;
    // What a figure's place shows when it has nothing to say.
    static inline const QString kDash = QStringLiteral("—");
    // The dash as a muted cell.
    static AppCell dashCell() { return {.text = kDash, .ink = AppColorRole::muted}; }
    // A share bar with 14 free at its right, before the figures' columns.
    static QWidget* shareCell(AppInk ink, double share);
    static constexpr int kShareRoom = 14;

    const QList<Column>& columns() const { return columns_; }
    // Where each column's cell lies across a row `width` wide, as the
    // heading's layout places it: left edge and width, in column order; the
    // fixed ones first, the rest shared by stretch.
    QList<QPair<int, int>> spans(int width) const;
    bool rightAligned(qsizetype column) const { return columns_.at(column).right; }
    qsizetype count() const { return columns_.size(); }

private:
    QList<Column> columns_;
};
