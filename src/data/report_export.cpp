/*
 * Builds the CSV text of the sales and purchases books and of the ISV declaration from figures
 * already worked out elsewhere. Each report opens with the shared heading and then adds its lines
 * one by one to a single string, which the caller receives whole. The book adds up its own totals
 * while it writes the rows; the declaration's amounts are only rounded and labelled. Nothing here
 * writes to disk.
 */
#include "data/report_export.h"

#include "core/cents_total.h"
#include "core/csv_text.h"
#include "core/money.h"
#include "data/reports/isv_rate_notice.h"
#include "platform/file_manager.h"

// From 1 to 31 March 2024, the base "ventas" gives "ventas_2024-03-01_a_2024-03-31.csv"; with one
// valid day the "_a_" disappears, and with none the name is "ventas.csv". Year first keeps the
// names in date order, and a date with slashes could not be part of a file name.
QString ReportExport::fileName(const QString& base, const QDate& first, const QDate& last) {
    QStringList days;
    for (const QDate& day : {first, last}) {
        if (day.isValid())
            days << day.toString(QStringLiteral("yyyy-MM-dd"));
    }
    if (days.isEmpty())
        return base + QStringLiteral(".csv");
    return base + u'_' + days.join(QStringLiteral("_a_")) + QStringLiteral(".csv");
}

QString ReportExport::bookTitle(bool sales) {
    return sales ? QStringLiteral("Libro de ventas") : QStringLiteral("Libro de compras");
}

QString ReportExport::book(const QList<BookRow>& rows, const QDate& first, const QString& business,
                           const QString& rtn, const QString& title, const QDate& last) {
    QString text = heading(title, business, rtn, first, last);
    // The column titles, each row and the totals line must keep the same ten cells in the same
    // order, or the figures shift under the wrong title.
    text += line({QStringLiteral("Fecha"), QStringLiteral("Documento"),
                  QStringLiteral("Cliente/Proveedor"), QStringLiteral("RTN"),
                  QStringLiteral("Gravado"), QStringLiteral("Exento"), QStringLiteral("ISV"),
                  QStringLiteral("Descuento"), QStringLiteral("Total"), QStringLiteral("Estado")});
    CentsTotal taxed;
    CentsTotal exempt;
    CentsTotal tax;
    CentsTotal discount;
    CentsTotal total;
    int voided = 0;
    for (const BookRow& row : rows) {
        // A voided document shows what it was, and counts in no total, as on screen.
        const auto counted = [&row](CentsTotal& sum, double figure) {
            // The cell shows what add returns, so a counted figure enters its total and is written
            // in one step, while a voided one is only rounded.
            return row.voided ? Money::roundCents(figure) : sum.add(figure);
        };
        text += line({date(row.date.date()), field(row.reference), field(row.party), field(row.rtn),
                      amount(counted(taxed, row.taxed)), amount(counted(exempt, row.exempt)),
                      amount(counted(tax, row.tax)), amount(counted(discount, row.discount)),
                      amount(counted(total, row.total)), field(statusOf(row))});
        voided += row.voided ? 1 : 0;
    }
    text += u'\n';
    // The three empty cells keep the sums under their columns. A sale of 100 and a voided one of
    // 50 leave 100.00 under Total and "1 anuladas" under Estado.
    text += line({QStringLiteral("TOTALES"), QString(), QString(), QString(), amount(taxed.value()),
                  amount(exempt.value()), amount(tax.value()), amount(discount.value()),
                  amount(total.value()), QString::number(voided) + QStringLiteral(" anuladas")});
    return text;
}

QString ReportExport::isv(const IsvDeclaration& declaration, const QDate& first,
                          const QString& business, const QString& rtn, const QDate& last) {
    QString text = heading(QStringLiteral("Resumen de ISV para la declaración mensual"), business,
                           rtn, first, last);
    text += line({QStringLiteral("Concepto"), QStringLiteral("Monto")});
    text += amountLine(QStringLiteral("Ventas gravadas (sin ISV)"), declaration.salesTaxed);
    text += amountLine(QStringLiteral("Ventas exentas"), declaration.salesExempt);
    text += amountLine(QStringLiteral("ISV cobrado (débito fiscal)"), declaration.isvCharged);
    text += u'\n';
    text += amountLine(QStringLiteral("Compras gravadas (sin ISV)"), declaration.purchasesTaxed);
    text += amountLine(QStringLiteral("Compras exentas"), declaration.purchasesExempt);
    text += amountLine(QStringLiteral("ISV pagado (crédito fiscal)"), declaration.isvPaid);
    text += u'\n';
    // Rounded first, so a balance of less than half a cent is nothing to pay.
    const double toPay = Money::roundCents(declaration.isvToPay);
    // The label carries the sign, so the amount is written as positive: -120.50 becomes "SALDO A
    // FAVOR" with 120.50, and -0.004, already rounded to zero, stays under "ISV A PAGAR" as 0.00.
    text += toPay >= 0 ? amountLine(QStringLiteral("ISV A PAGAR"), toPay)
                       : amountLine(QStringLiteral("SALDO A FAVOR"), -toPay);
    text += u'\n';
    text += line({QStringLiteral("Calculado con ISV ") + amount(declaration.rate) +
                  QStringLiteral("%, extraído de precios y costos que ya lo incluyen.")});
    if (IsvRateNotice::applies(declaration))
        text += line({IsvRateNotice::sentence()});
    // A purchase line with no linked product has no exempt mark to read and was counted as taxed,
    // which raises the ISV paid; the notice gives the number of such lines.
    if (declaration.purchaseLinesWithoutProduct > 0) {
        text += line({QStringLiteral("Aviso: ") +
                      QString::number(declaration.purchaseLinesWithoutProduct) +
                      QStringLiteral(" línea(s) de compra sin producto ligado se contaron como "
                                     "gravadas. Si alguna era exenta, el crédito fiscal queda "
                                     "más alto de lo que corresponde.")});
    }
    return text;
}

void ReportExport::revealInExplorer(const QString& path) {
    FileManager::reveal(path);
}

QString ReportExport::field(const QString& text) {
    return CsvText::field(text);
}

QString ReportExport::line(const QStringList& fields) {
    return CsvText::line(fields);
}

// QString::number ignores the system's locale, so the decimal mark is a point and thousands are
// not separated: 1234.5 gives "1234.50".
QString ReportExport::amount(double value) {
    // Adding zero turns a rounded -0.0 into 0.0.
    return QString::number(Money::roundCents(value) + 0.0, 'f', 2);
}

QString ReportExport::date(const QDate& day) {
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The RTN takes a second cell on the business line. The period line is written even when a day is
// absent, with its place left blank.
QString ReportExport::heading(const QString& title, const QString& business, const QString& rtn,
                              const QDate& first, const QDate& last) {
    QString text = line({field(title)});
    QStringList who{field(business)};
    if (!rtn.isEmpty())
        who << field(QStringLiteral("RTN: ") + rtn);
    text += line(who);
    text +=
        line({field(QStringLiteral("Del ") + date(first) + QStringLiteral(" al ") + date(last))});
    return text + u'\n';
}

QString ReportExport::amountLine(const QString& label, double value) {
    return line({field(label), amount(value)});
}

// Voided is tested first, so a voided credit sale reads as voided. Of the rest, a status other
// than "credit" reads as paid.
QString ReportExport::statusOf(const BookRow& row) {
    if (row.voided) {
        if (row.voidReason.isEmpty())
            return QStringLiteral("ANULADA");
        return QStringLiteral("ANULADA - ") + row.voidReason;
    }
    if (row.status == QStringLiteral("credit"))
        return QStringLiteral("Crédito");
    return QStringLiteral("Pagada");
}
