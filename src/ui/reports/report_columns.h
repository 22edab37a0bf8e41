#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/shared/theme/app_ink.h"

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
    // One row; a cell per column, in their order.
    QWidget* row(const QList<QWidget*>& cells) const;
    // A share bar with 14 free at its right, before the figures' columns.
    static QWidget* shareCell(AppInk ink, double share);

private:
    QList<Column> columns_;
};
