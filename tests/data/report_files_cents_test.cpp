/*
 * Writes the sales book and the ISV declaration of six separate days to disk and has a Python
 * script add them up in whole cents. Each day is seeded with sales and a purchase through seedDay,
 * exported through the report repository and ReportExport, and then handed to the script with the
 * day's taxed purchases as the figure to match. A failed assertion in the script becomes a nonzero
 * exit code, which fails the test for that day.
 */
#include "sales_fixture.h"

#include "core/csv_text.h"
#include "core/date_time_text.h"
#include "data/report_export.h"
#include "data/reports/report_repository.h"
#include "data/sales/sale_options.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDate kFirst(2026, 3, 1);
constexpr int kDays = 6;

// Reads the two files with python3's csv module (";"), not with our own code,
// and checks in cents: taxed + exempt + charged ISV = the book's total,
// taxed purchases + paid ISV = what was paid for taxed goods, and the result
// line = charged − paid. Prints what differs.
const char* const kReader = R"PY(
import csv, sys
def cents(text): return round(float(text) * 100)
with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:
    book = list(csv.reader(f, delimiter=';'))
with open(sys.argv[2], encoding='utf-8-sig', newline='') as f:
    isv = {row[0]: row[1] for row in csv.reader(f, delimiter=';') if len(row) == 2}
totals = book[-1]
assert totals[0] == 'TOTALES', totals
total = cents(totals[8])
rows = [r for r in book[5:-2]]
assert sum(cents(r[8]) for r in rows) == total, 'rows against totals'
taxed, exempt, charged = (cents(isv[k]) for k in ('Ventas gravadas (sin ISV)', 'Ventas exentas', 'ISV cobrado (débito fiscal)'))
assert taxed + exempt + charged == total, (taxed, exempt, charged, total)
bought, paid = cents(isv['Compras gravadas (sin ISV)']), cents(isv['ISV pagado (crédito fiscal)'])
assert bought + paid == int(sys.argv[3]), (bought, paid, sys.argv[3])
result = cents(isv['ISV A PAGAR']) if 'ISV A PAGAR' in isv else -cents(isv['SALDO A FAVOR'])
assert result == charged - paid, (result, charged, paid)
)PY";

}  // namespace

// Six days of sales whose amounts do not fall on round cents: thirds,
// sevenths, exempt lines and discounts, and a purchase each day.
class ReportFilesToTheCent : public OnBothExecutors {
protected:
    ReportFilesToTheCent() {
        // The rate has to be in place before the first sale, as the fixture's database is what the
        // sales and the reports read from. E1 is marked exempt, so each day has both kinds of
        // goods.
        f.db().update("business", {{"tax_rate", 15.0}}, "id = 1");
        for (const char* code : {"T1", "T2", "E1"})
            f.addProduct(code, 1000, Product::kTypeProduct, 10, 4);
        f.db().update("products", {{"exempt", qint64(1)}}, "code = 'E1'");
    }

    // The day's purchase of taxed goods, in cents.
    int seedDay(int day) {
        const QDate date = kFirst.addDays(day);
        SaleRepository sales;
        for (int i = 0; i < 4; ++i) {
            // Sales are dated by the clock, so it is moved to 9, 10, 11 and 12 o'clock of the
            // seeded day before each one. Without this they would all fall on the first day.
            clock.set(QDateTime(date, QTime(9 + i, 0)));
            SaleOptions options;
            // The second and fourth sales carry a discount of a third of day + 1: 0.333… on the
            // first day and 0.666… on the next. The other two have none, so both paths are in each
            // book.
            options.discount = i % 2 ? (day + 1) / 3.0 : 0;
            sales.create(std::nullopt,
                         {SalesFixture::line("T1", 1 + i, 17.0 / 3 + day),
                          SalesFixture::line("T2", 2, 9.99 + day / 7.0),
                          SalesFixture::line("E1", i + 1, 3.33, true)},
                         options);
        }
        // On day 1 this is 123.45 + 11.11 = 134.56. The purchase total adds the 20 of exempt
        // goods, which get their own line below.
        const double taxed = 123.45 + day * 11.11;
        const qint64 purchase = f.db().insert(
            "purchases", {{"reference", "C"},
                          {"date", DateTimeText::isoLocal(QDateTime(date, QTime(16, 0)))},
                          {"total", taxed + 20}});
        // Each line is tied to its product by looking up the code; that link is how E1's 20 can be
        // told apart as exempt, while a line without a product would count as taxed.
        for (const auto& [code, total] : {std::pair{"T1", taxed}, std::pair{"E1", 20.0}})
            f.db().insert(
                "purchase_items",
                {{"purchase_id", purchase},
                 {"product_id", f.db()
                                    .rawQuery("SELECT id FROM products WHERE code = ?", {code})
                                    .first()
                                    .value("id")},
                 {"code", code},
                 {"name", code},
                 {"qty", 1.0},
                 {"cost", total},
                 {"total", total},
                 {"landed_cost", total}});
        // The product can land a hair under the whole number, so it is rounded and not cut off.
        // The exempt 20 is left out, because the script compares this with taxed purchases plus
        // the tax paid on them.
        return qRound(taxed * 100);
    }

    // Declared before the fixture, so the time is already fixed when the fixture is built and
    // stays so until it is gone. Swapping the two members would change that order.
    FixedClock clock{QDateTime(kFirst, QTime(8, 0))};
    SalesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ReportFilesToTheCent);

TEST_P(ReportFilesToTheCent, EveryDaysFilesAddUpReadByAnotherReader) {
    QTemporaryDir folder;
    const ReportRepository reports;
    for (int day = 0; day < kDays; ++day) {
        SCOPED_TRACE(day);
        const int taxedPurchases = seedDay(day);
        const QDate date = kFirst.addDays(day);
        // The day is taken from its first to its last millisecond, so a sale from the day before,
        // still in the same database, cannot slip in.
        const QDateTime from(date, QTime(0, 0));
        const QDateTime to(date, QTime(23, 59, 59, 999));
        const QString bookPath = folder.filePath(QStringLiteral("libro.csv"));
        const QString isvPath = folder.filePath(QStringLiteral("isv.csv"));
        for (const auto& [path, text] :
             {std::pair{bookPath, ReportExport::book(reports.salesBook(from, to), date, "Ana", "",
                                                     "Libro de ventas", date)},
              std::pair{isvPath, ReportExport::isv(reports.isvDeclaration(from, to), date, "Ana",
                                                   "", date)}}) {
            // Declared inside the loop so that each file is closed, and its bytes flushed, before
            // Python opens it. The two paths are reused each day, and truncating keeps a longer
            // earlier text from leaving its tail behind.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(CsvText::fileBytes(text));
        }
        QProcess python;
        // Needs python3 on the path. With -c the script's own arguments start at index 1: the
        // book, the declaration, then the taxed purchases in cents.
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"), QString::fromUtf8(kReader), bookPath, isvPath,
                      QString::number(taxedPurchases)});
        // Also fails when the program could not be started or does not end within Qt's default
        // wait, so the exit code is read just for a finished run.
        ASSERT_TRUE(python.waitForFinished());
        // The script's assertion text, with the figures that differ, arrives on standard error and
        // is added to the failure message.
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    }
}
