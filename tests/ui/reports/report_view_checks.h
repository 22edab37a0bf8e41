/*
 * Reads report widgets back as plain values for the tests. The cell helpers do not check the table
 * pointer or the indexes, so a test should first assert that the table exists and has the row.
 */
#pragma once

#include "ui/reports/report_painted_table.h"
#include "ui/shared/text/app_label.h"

#include <QString>
#include <QStringList>
#include <QWidget>

// The muted notes of a report view's card, in their order.
inline QStringList cardNotes(QWidget* view) {
    QStringList notes;
    for (AppLabel* note : view->findChildren<AppLabel*>(QStringLiteral("reportCardNote")))
        notes << note->fullText();
    return notes;
}

inline QString cellText(const ReportPaintedTable* table, qsizetype row, qsizetype column) {
    return table->cellAt(row, column).cell.text;
}

inline AppColorRole cellRole(const ReportPaintedTable* table, qsizetype row, qsizetype column) {
    return table->cellAt(row, column).cell.ink.role;
}
