#pragma once

#include "support/temp_company.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// A temporary company and the files a shop would import into it, written as
// CSV or as an xlsx workbook by an independent writer (python3-openpyxl).
class ImportFilesFixture {
public:
    using Cells = QList<QStringList>;

    // Cells quoted where they need it, lines ended by LF.
    static QByteArray csvOf(const Cells& rows);
    // Every cell a text cell; an empty one is left out of the sheet.
    static QByteArray xlsxOf(const Cells& rows);
    // The workbook that Python `statements` make of openpyxl's new `book`
    // (its first sheet `sheet`).
    static QByteArray xlsxBy(const QString& statements);

    // Rows counted in the four tables an import writes.
    struct Counts {
        qint64 products = 0;
        qint64 variants = 0;
        qint64 categories = 0;
        qint64 activity = 0;
        bool operator==(const Counts&) const = default;
    };
    Counts counts();
    qint64 countWhere(const QString& table, const QString& condition);

    TempCompany company;

private:
    static QByteArray xlsxWritten(const QString& statements, const QByteArray& json);
};
