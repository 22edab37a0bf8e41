/*
 * Builds the accountant's package of CSV files from a small known month of sales, purchases and
 * transfers, and checks names, row counts, totals and the ZIP made from them. The fixture runs its
 * tests on both database executors; its constructor records stock and one sale, and
 * addPurchaseAndShortage() adds the rows that bring two more files. build() returns the files in
 * memory and writeZip() puts a list of them on disk, where the unzip program and QuaZip read them
 * back.
 */
#include "sales_fixture.h"

#include "core/csv_text.h"
#include "core/date_time_text.h"
#include "core/user_error.h"
#include "data/accountant_package.h"
#include "data/models/transfer_row.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <gtest/gtest.h>

namespace {

// The day of all the test data, also passed to build() as the day of the stock count.
const QDate kDay(2026, 3, 10);
const QDateTime kFrom(QDate(2026, 3, 1), QTime(0, 0));
// The last millisecond of the month, so that nothing sold on the 31st falls outside the period.
const QDateTime kTo(QDate(2026, 3, 31), QTime(23, 59, 59, 999));

QStringList namesOf(const QList<PackageFile>& files) {
    QStringList names;
    for (const PackageFile& file : files)
        names << file.name;
    return names;
}

// The final line break is trimmed first; otherwise the last section would be the empty text after
// it.
QString lastLineOf(const QString& text) {
    return text.trimmed().section(u'\n', -1);
}

// What an independent reader makes of the archive: its output and exit code.
std::pair<QByteArray, int> unzip(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("unzip"), arguments);
    // Waits at most Qt's default of 30 seconds. If unzip cannot be started the output is empty,
    // and the comparisons with the built bytes fail.
    process.waitForFinished();
    return {process.readAllStandardOutput(), process.exitCode()};
}

}  // namespace

// A month at ISV 15 with A (9 left after one sale, cost 50, price 115) and B
// (4, cost 2.50, price 5).
class AccountantPackageOnBoth : public OnBothExecutors {
protected:
    AccountantPackageOnBoth() {
        // Set before the sale below, whose price includes the tax: 115 / 1.15 = 100, which leaves
        // 15.00 of ISV.
        f.db().update("business", {{"tax_rate", 15.0}, {"rtn", "08011999123456"}}, "id = 1");
        f.addProduct("A", 10, Product::kTypeProduct, 115, 50);
        f.addProduct("B", 4, Product::kTypeProduct, 5, 2.5);
        SaleRepository().create(std::nullopt, {SalesFixture::line("A", 1, 115)});
    }

    // Writes the rows straight into the tables, which fixes the dates, the landed cost and the
    // received quantity exactly. The test calls it before build(), since the files are made from
    // what is stored at that moment.
    void addPurchaseAndShortage() {
        const qint64 purchase = f.db().insert(
            "purchases", {{"reference", "C-1"},
                          {"date", DateTimeText::isoLocal(QDateTime(kDay, QTime(9, 0)))},
                          {"supplier", "Distribuidora"},
                          {"total", 500.0}});
        f.db().insert("purchase_items", {{"purchase_id", purchase},
                                         {"code", "A"},
                                         {"name", "A"},
                                         {"qty", 10.0},
                                         {"cost", 50.0},
                                         {"total", 500.0},
                                         {"landed_cost", 55.0}});
        // The other company's name begins with `=` on purpose, to see how the CSV treats text that
        // a spreadsheet would take for a formula.
        const qint64 transfer = f.db().insert(
            "transfers", {{"reference", "T-1"},
                          {"date", DateTimeText::isoLocal(QDateTime(kDay, QTime(14, 0)))},
                          {"direction", TransferRow::kOut},
                          {"other_company", "=Sucursal Norte"},
                          {"status", TransferRow::kReceived}});
        // Of 3 sent, 2 arrived and none were damaged, so 1 is missing, at a cost of 50.
        f.db().insert("transfer_items", {{"transfer_id", transfer},
                                         {"code", "A"},
                                         {"name", "A"},
                                         {"qty", 3.0},
                                         {"cost", 50.0},
                                         {"received_qty", 2.0},
                                         {"damaged_qty", 0.0}});
    }

    // Declared before `f`, and so built first: the database setup and the sale in the constructor
    // then already run at noon on kDay, inside the period.
    FixedClock clock{QDateTime(kDay, QTime(12, 0))};
    SalesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(AccountantPackageOnBoth);

TEST_P(AccountantPackageOnBoth, WithoutPurchasesOrTransfersFourFilesAndTodaysStock) {
    const QList<PackageFile> files = AccountantPackage().build(kFrom, kTo, kDay);
    EXPECT_EQ(namesOf(files), (QStringList{"1-libro-de-ventas_2026-03-01_a_2026-03-31.csv",
                                           "2-libro-de-compras_2026-03-01_a_2026-03-31.csv",
                                           "3-declaracion-isv_2026-03-01_a_2026-03-31.csv",
                                           "4-inventario-valorizado_2026-03-01_a_2026-03-31.csv"}));
    // Fatal, because the lines below index up to files[3]. The names are compared before it, so a
    // wrong count still shows which files came out.
    ASSERT_EQ(files.size(), 4);
    EXPECT_EQ(files[0].rows, 1);
    EXPECT_EQ(files[1].rows, 0);  // shown as "sin movimientos", still offered
    EXPECT_EQ(files[2].rows, 1);
    EXPECT_EQ(files[2].summary, "ISV a pagar: L 15.00.");
    EXPECT_EQ(files[3].rows, 2);
    EXPECT_TRUE(
        files[0].text.startsWith("Libro de ventas\nMi Negocio;RTN: 08011999123456\n"
                                 "Del 01/03/2026 al 31/03/2026\n\n"));
    // A book without movements still gets its heading and a line of zero totals.
    EXPECT_EQ(lastLineOf(files[1].text), "TOTALES;;;;0.00;0.00;0.00;0.00;0.00;0 anuladas");
    // The heading carries the stock day given to build(), not the period, although the file name
    // still shows the period.
    EXPECT_TRUE(files[3].text.startsWith(
        "Inventario valorizado\nMi Negocio;RTN: 08011999123456\nExistencias al 10/03/2026\n\n"
        "Código;Producto;Categoría;Existencia;Costo unitario;Valor al costo;Precio de venta;"
        "Valor a precio de venta\n"));
    // At cost 9 x 50 + 4 x 2.50 = 460, and at sale price 9 x 115 + 4 x 5 = 1055.
    EXPECT_EQ(lastLineOf(files[3].text), "TOTALES;2 productos;;;;460.00;;1055.00");
}

TEST_P(AccountantPackageOnBoth, ShortagesAndRealCostComeOnlyWhenThereAreSome) {
    addPurchaseAndShortage();
    const QList<PackageFile> files = AccountantPackage().build(kFrom, kTo, kDay);
    // The two extra files go at the end as numbers 5 and 6, so the first four keep their places
    // and numbers.
    ASSERT_EQ(files.size(), 6);
    EXPECT_EQ(files[1].rows, 1);
    EXPECT_EQ(files[4].name, "5-faltantes-de-traslado_2026-03-01_a_2026-03-31.csv");
    EXPECT_TRUE(files[4].text.startsWith("Faltantes de traslado entre sucursales\nMi Negocio\n"));
    // The apostrophe put before `=` makes a spreadsheet show the name as text and not run it. The
    // line ends in the quantities sent, received, missing and damaged, and the loss of 1 x 50.
    EXPECT_TRUE(files[4].text.contains("\n'=Sucursal Norte;Enviado;1;3.00;2.00;1.00;0.00;50.00\n"))
        << files[4].text.toStdString();
    EXPECT_EQ(lastLineOf(files[4].text), "TOTAL PERDIDO;;;;;;;50.00");
    EXPECT_EQ(files[5].name, "6-costo-real_2026-03-01_a_2026-03-31.csv");
    // The line break before the code ties the match to the start of a line.
    EXPECT_TRUE(files[5].text.contains("\nA;Producto A;10.00;50.00;55.00;"))
        << files[5].text.toStdString();
    // The freight is the landed cost less the purchase cost, for the whole quantity: (55 - 50) x
    // 10 = 50.
    EXPECT_EQ(lastLineOf(files[5].text), "Flete del período;;;;50.00");
}

TEST_P(AccountantPackageOnBoth, TheZipHoldsTheChosenFilesAsTheyWereBuilt) {
    QList<PackageFile> files = AccountantPackage().build(kFrom, kTo, kDay);
    // With one built file taken out and one made by hand added, the archive can only match if
    // writeZip() packs the list it is given, in that order. The new name and text have accents, to
    // test the encoding of both.
    files.removeAt(1);
    files << PackageFile{QStringLiteral("año.csv"), QStringLiteral("Año;Ñandú\n"), {}, 1};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("paquete"));  // no ending added
    AccountantPackage::writeZip(files, path);

    // `-t` reads each entry and compares its checksum, and the exit code is 0 only if all are
    // sound.
    EXPECT_EQ(unzip({QStringLiteral("-tq"), path}).second, 0);
    const QByteArray listing = unzip({QStringLiteral("-v"), path}).first;
    // The verbose listing marks each deflated entry with `Defl:`, so the count shows that all four
    // are compressed and none is merely stored.
    EXPECT_EQ(listing.count("Defl:"), files.size()) << listing.toStdString();
    // Only the three names in plain ASCII go through the command line. The accented one is read
    // with QuaZip below.
    for (const PackageFile& file : files.first(3)) {
        SCOPED_TRACE(file.name.toStdString());
        const QByteArray bytes = unzip({QStringLiteral("-p"), path, file.name}).first;
        EXPECT_EQ(bytes, CsvText::fileBytes(file.text));
        // The first three bytes are the UTF-8 byte order mark, which tells spreadsheets how to
        // read the accents.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF") && bytes.endsWith('\n'));
    }

    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    EXPECT_EQ(zip.getFileNameList(), namesOf(files));
    ASSERT_TRUE(zip.setCurrentFile(QStringLiteral("año.csv")));
    // Reads through `zip`, so it is declared after it and goes away first.
    QuaZipFile entry(&zip);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(entry.readAll(), CsvText::fileBytes(QStringLiteral("Año;Ñandú\n")));
}

TEST(AccountantPackage, AFolderThatIsNotThereIsSaidAndNothingIsWritten) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no-existe/Contador.zip"));
    try {
        AccountantPackage::writeZip(
            {PackageFile{QStringLiteral("a.csv"), QStringLiteral("a\n"), {}, 1}}, path);
        // Reached only if writeZip() returns normally. An exception of another type is not caught
        // below and fails the test too.
        ADD_FAILURE() << "no error";
    } catch (const UserError& error) {
        EXPECT_STREQ(error.what(), "La carpeta elegida no existe.");
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(AccountantPackage::zipName(QDate(2026, 3, 1), QDate(2026, 3, 31)),
              "Contador_2026-03-01_a_2026-03-31.zip");
}
