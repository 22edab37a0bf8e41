/*
 * Gathers a period's accounting reports as CSV texts and packs them into one ZIP. `build` queries
 * the repositories and turns each result into a `PackageFile` with its name, text, note and row
 * count. `zipBytes` compresses such a list in memory, and `writeZip` puts the finished bytes on
 * disk. Books and tax declaration are laid out by `ReportExport`, while the inventory, shortage
 * and real cost tables are laid out here from its line and field helpers. Failures in packing or
 * writing are thrown as `UserError` with a text for the user.
 */
#include "data/accountant_package.h"

#include "core/cents_total.h"

#include "core/atomic_file.h"
#include "core/csv_text.h"
#include "core/money.h"
#include "core/user_error.h"
#include "data/models/inventory_totals.h"
#include "data/report_export.h"
#include "data/reports/real_cost_repository.h"
#include "data/reports/report_repository.h"
#include "data/settings/business_repository.h"
#include "data/stock/transfer_repository.h"

#include <QBuffer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

namespace {

QString packFailed() {
    return QStringLiteral("No se pudo armar el paquete.");
}

QString isvSummary(double toPay) {
    // Rounded before the sign is tested, so a remainder below one cent is not announced as a
    // credit.
    const double cents = Money::roundCents(toPay);
    // A negative zero passes this test, and adding 0.0 turns it into plain zero, so no minus sign
    // is printed.
    if (cents >= 0)
        return QStringLiteral("ISV a pagar: ") + Money::format(cents + 0.0) + u'.';
    // The words already say it is a credit, so the sign is dropped: -125.50 is shown as 125.50.
    return QStringLiteral("Saldo a favor: ") + Money::format(-cents) + u'.';
}

void addEntry(QuaZip& zip, const PackageFile& file) {
    QuaZipFile entry(&zip);
    const QuaZipNewInfo info(file.name);
    const QByteArray bytes = CsvText::fileBytes(file.text);
    // The null password leaves the entry unencrypted. A short write counts as a failure, since it
    // would leave a truncated report in the archive.
    if (!entry.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION) ||
        entry.write(bytes) != bytes.size())
        throw UserError(packFailed());
    entry.close();
    // Closing finishes the entry and can itself fail, so the error is checked after it.
    if (entry.getZipError() != ZIP_OK)
        throw UserError(packFailed());
}

}  // namespace

QList<PackageFile> AccountantPackage::build(const QDateTime& from, const QDateTime& to,
                                            const QDate& today) const {
    const Business business = BusinessRepository(&db()).get();
    const ReportRepository reports(&db());
    // The queries use the full date and time bounds; file names and headings need only the days.
    const QDate first = from.date();
    const QDate last = to.date();
    const auto nameOf = [&](const QString& base) {
        return ReportExport::fileName(base, first, last);
    };
    const auto bookFile = [&](const QString& base, const QList<BookRow>& rows, bool sales,
                              const QString& note) {
        // `sales` picks the title only; the rows passed in must already belong to the matching
        // book.
        return PackageFile{nameOf(base),
                           ReportExport::book(rows, first, business.name, business.rtn,
                                              ReportExport::bookTitle(sales), last),
                           note, int(rows.size())};
    };
    QList<PackageFile> files;
    files << bookFile(QStringLiteral("1-libro-de-ventas"), reports.salesBook(from, to), true,
                      QStringLiteral("Una fila por factura, con las anuladas marcadas."));
    files << bookFile(QStringLiteral("2-libro-de-compras"), reports.purchasesBook(from, to), false,
                      QStringLiteral("Lo que se le compró a cada proveedor."));
    const IsvDeclaration isv = reports.isvDeclaration(from, to);
    files << PackageFile{nameOf(QStringLiteral("3-declaracion-isv")),
                         ReportExport::isv(isv, first, business.name, business.rtn, last),
                         isvSummary(isv.isvToPay), 1};
    // Stock is queried without a period, so its heading carries `today`. The file name still has
    // the period's days, like the others.
    const QList<InventoryRow> stock = reports.inventory();
    files << PackageFile{nameOf(QStringLiteral("4-inventario-valorizado")),
                         inventory(stock, business.name, business.rtn, today),
                         QStringLiteral("Existencias al día de hoy, valorizadas al costo."),
                         int(stock.size())};
    const QList<TransferShortage> lost = TransferRepository(&db()).shortages(from, to);
    // This file and the next are added only when they have rows, while the first four are present
    // even when empty. The numbers are fixed: without shortages, the real cost file is still
    // number 6.
    if (!lost.isEmpty())
        files << PackageFile{
            nameOf(QStringLiteral("5-faltantes-de-traslado")),
            shortages(lost, business.name, first, last),
            QStringLiteral("Mercadería que salió de una sucursal y no llegó a la otra."),
            int(lost.size())};
    const QList<RealCostRow> real = RealCostRepository(&db()).report(from, to);
    if (!real.isEmpty())
        files << PackageFile{nameOf(QStringLiteral("6-costo-real")),
                             realCost(real, business.name, business.taxRate, first, last),
                             QStringLiteral("Flete y merma repartidos: lo que de verdad costó "
                                            "vender."),
                             int(real.size())};
    return files;
}

QByteArray AccountantPackage::zipBytes(const QList<PackageFile>& files) {
    // Declared before `zip`, which writes into it, so that it is destroyed after it.
    QBuffer buffer;
    QuaZip zip(&buffer);
    // Stores entry names as UTF-8; it has to be set before the entries are added.
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        throw UserError(packFailed());
    for (const PackageFile& file : files)
        addEntry(zip, file);
    // Closing writes the ZIP's central directory. Until then the buffer holds no complete archive,
    // so its bytes are checked and returned only afterwards.
    zip.close();
    if (zip.getZipError() != ZIP_OK || buffer.data().isEmpty())
        throw UserError(packFailed());
    return buffer.data();
}

void AccountantPackage::writeZip(const QList<PackageFile>& files, const QString& path) {
    // The archive is built in full before the write begins, so a packing failure throws without
    // touching `path`.
    if (!AtomicFile::write(path, zipBytes(files)))
        throw UserError(AtomicFile::whyUnwritable(path));
}

QString AccountantPackage::zipName(const QDate& first, const QDate& last) {
    // Year, month, day order makes the names sort by the first day of the period.
    return QStringLiteral("Contador_") + first.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral("_a_") + last.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".zip");
}

QString AccountantPackage::inventory(const QList<InventoryRow>& rows, const QString& business,
                                     const QString& rtn, const QDate& today) {
    QString text =
        ReportExport::line({ReportExport::field(QStringLiteral("Inventario valorizado"))});
    QStringList who{ReportExport::field(business)};
    // Without a tax number the line holds the business name alone, not an empty label.
    if (!rtn.isEmpty())
        who << ReportExport::field(QStringLiteral("RTN: ") + rtn);
    text += ReportExport::line(who);
    text += ReportExport::line(
        {ReportExport::field(QStringLiteral("Existencias al ") + ReportExport::date(today))});
    text += u'\n';
    text += ReportExport::line({QStringLiteral("Código"), QStringLiteral("Producto"),
                                QStringLiteral("Categoría"), QStringLiteral("Existencia"),
                                QStringLiteral("Costo unitario"), QStringLiteral("Valor al costo"),
                                QStringLiteral("Precio de venta"),
                                QStringLiteral("Valor a precio de venta")});
    for (const InventoryRow& row : rows)
        text += ReportExport::line(
            {ReportExport::field(row.code), ReportExport::field(row.name),
             ReportExport::field(row.category), ReportExport::amount(row.stock),
             ReportExport::amount(row.cost), ReportExport::amount(row.costValue()),
             ReportExport::amount(row.price), ReportExport::amount(row.saleValue())});
    text += u'\n';
    const InventoryTotals totals = InventoryTotals::of(rows);
    // The empty cells keep the totals under their columns: the sixth is the value at cost, the
    // eighth the value at sale price. A column added above needs a cell here too.
    text += ReportExport::line(
        {QStringLiteral("TOTALES"), QString::number(totals.items) + QStringLiteral(" productos"),
         QString(), QString(), QString(), ReportExport::amount(totals.costValue), QString(),
         ReportExport::amount(totals.saleValue)});
    return text;
}

// Lists transfer losses by branch and direction, and sums their cost in the same pass that writes
// the rows.
QString AccountantPackage::shortages(const QList<TransferShortage>& rows, const QString& business,
                                     const QDate& first, const QDate& last) {
    QString text = ReportExport::heading(QStringLiteral("Faltantes de traslado entre sucursales"),
                                         business, QString(), first, last);
    text += ReportExport::line({QStringLiteral("Sucursal"), QStringLiteral("Dirección"),
                                QStringLiteral("Traslados"), QStringLiteral("Salió"),
                                QStringLiteral("Llegó"), QStringLiteral("Faltó"),
                                QStringLiteral("Quebrado"), QStringLiteral("Pérdida al costo")});
    CentsTotal lost;
    for (const TransferShortage& row : rows) {
        // With 10 sent, 7 received and 1 damaged, the row shows 3 missing and 1 broken. The last
        // cell joins the cost of both kinds of loss.
        text += ReportExport::line(
            {ReportExport::field(row.branch),
             row.isOut() ? QStringLiteral("Enviado") : QStringLiteral("Recibido"),
             QString::number(row.transfers), ReportExport::amount(row.sent),
             ReportExport::amount(row.received), ReportExport::amount(row.sent - row.received),
             ReportExport::amount(row.damaged),
             ReportExport::amount(lost.add(row.missingValue + row.brokenValue))});
    }
    text += u'\n';
    // Six empty cells put the total in the eighth column, under the loss at cost.
    text +=
        ReportExport::line({QStringLiteral("TOTAL PERDIDO"), QString(), QString(), QString(),
                            QString(), QString(), QString(), ReportExport::amount(lost.value())});
    return text;
}

// Writes costs per unit for each product and the period's freight below them; `rate` is used only
// for the margin.
QString AccountantPackage::realCost(const QList<RealCostRow>& rows, const QString& business,
                                    double rate, const QDate& first, const QDate& last) {
    QString text = ReportExport::heading(QStringLiteral("Costo real de la mercadería"), business,
                                         QString(), first, last);
    text += ReportExport::line(
        {QStringLiteral("Código"), QStringLiteral("Producto"), QStringLiteral("Comprado"),
         QStringLiteral("Costo de factura"), QStringLiteral("Costo con flete"),
         QStringLiteral("Se perdió"), QStringLiteral("Costo real por unidad"),
         QStringLiteral("Precio de venta"), QStringLiteral("Margen real %")});
    double freight = 0;
    for (const RealCostRow& row : rows) {
        // Guards the two divisions below: a row with no units bought shows 0 for both unit costs.
        // With 10 units, 500 invoiced and 550 landed, they are 50 and 55.
        const bool bought = row.boughtUnits > 0;
        text += ReportExport::line(
            {ReportExport::field(row.code), ReportExport::field(row.name),
             ReportExport::amount(row.boughtUnits),
             ReportExport::amount(bought ? row.invoiceTotal / row.boughtUnits : 0),
             ReportExport::amount(bought ? row.landedTotal / row.boughtUnits : 0),
             ReportExport::amount(row.lostUnits), ReportExport::amount(row.realUnitCost()),
             ReportExport::amount(row.price), ReportExport::amount(row.realMargin(rate))});
        // Freight is what the landed cost adds to the invoice, here 50 for the same row. It sums
        // whole row totals, not the unit costs printed above.
        freight += row.landedTotal - row.invoiceTotal;
    }
    text += u'\n';
    // The amount falls in the fifth column, under the cost with freight, but is a total for the
    // period while the cells above it are per unit.
    text += ReportExport::line({QStringLiteral("Flete del período"), QString(), QString(),
                                QString(), ReportExport::amount(freight)});
    return text;
}
