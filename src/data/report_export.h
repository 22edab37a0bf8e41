#pragma once

#include "data/models/book_row.h"
#include "data/models/isv_declaration.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The CSV text of the reports that go to the accountant: the books and the
// ISV declaration, and the helpers every report file is written with. The
// text comes without the byte-order mark; whoever writes the file puts it.
class ReportExport {
public:
    // base + "_" + the present days as yyyy-MM-dd joined by "_a_" + ".csv".
    static QString fileName(const QString& base, const QDate& first, const QDate& last);
    static QString book(const QList<BookRow>& rows, const QDate& first, const QString& business,
                        const QString& rtn, const QString& title, const QDate& last);
    // "Libro de ventas" or "Libro de compras", the heading of a book's file.
    static QString bookTitle(bool sales);
    static QString isv(const IsvDeclaration& declaration, const QDate& first,
                       const QString& business, const QString& rtn, const QDate& last);
    // Opens the folder of a saved file; a file manager that will not start
    // is no failure of the save.
    static void revealInExplorer(const QString& path);

    // A text field, quoted as needed and safe from formulas.
    static QString field(const QString& text);
    // The fields, already written, as one line.
    static QString line(const QStringList& fields);
    // Two decimals rounded as the screen shows them, never "-0.00".
    static QString amount(double value);
    // dd/MM/yyyy; empty for an absent day.
    static QString date(const QDate& day);
    // Title, business (and its RTN when it has one), period and an empty line.
    static QString heading(const QString& title, const QString& business, const QString& rtn,
                           const QDate& first, const QDate& last);
    // A report line of a label and an amount.
    static QString amountLine(const QString& label, double value);

private:
    static QString statusOf(const BookRow& row);
};
