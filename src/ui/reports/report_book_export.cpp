/*
 * Reads the business record and the rows of the chosen book, then has them written out as one
 * text.
 */
#include "ui/reports/report_book_export.h"

#include "data/report_export.h"
#include "data/reports/report_repository.h"
#include "data/settings/business_repository.h"

QString ReportBookExport::baseName(bool sales) {
    return sales ? QStringLiteral("libro_de_ventas") : QStringLiteral("libro_de_compras");
}

// Reads only through the executor it is given. The queries receive the full moments, while the
// writer receives just their days.
QString ReportBookExport::text(AppExec& db, bool sales, const QDateTime& from,
                               const QDateTime& to) {
    const Business business = BusinessRepository(&db).get();
    const ReportRepository reports(&db);
    const QList<BookRow> rows =
        sales ? reports.salesBook(from, to) : reports.purchasesBook(from, to);
    return ReportExport::book(rows, from.date(), business.name, business.rtn,
                              ReportExport::bookTitle(sales), to.date());
}
