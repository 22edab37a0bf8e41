/*
 * Puts several threads to work on one company file, each through its own connection, to show that
 * numbers and the open drawer stay unique between registers. In the first test two registers sell
 * 200 times each, and the references and fiscal numbers they drew are merged and compared with the
 * full run from 1 to 400. In the second, eight threads try to open the drawer and exactly one may
 * succeed. Results are read after the joins.
 */
#include "sales_fixture.h"

#include "core/user_error.h"
#include "data/cash/register_repository.h"
#include "data/company/local_db.h"
#include "data/sales/sale_repository.h"
#include "db/company_db_opener.h"
#include "fiscal/fiscal_service.h"

#include <QSet>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr int kRegisters = 2;
constexpr int kSalesEach = 200;

struct Drawn {
    QStringList references;
    QStringList fiscalNumbers;
    // Carries a failure back to the test: an exception that left the thread function would end the
    // whole program.
    QString error;
};

// One register: its own connection to the company file, an invoice number
// and a sale at a time, as the checkout does.
Drawn sellOnOwnConnection(const QString& path) {
    Drawn drawn;
    try {
        const std::unique_ptr<SqliteDb> db = CompanyDbOpener::open(path, false);
        for (int i = 0; i < kSalesEach; ++i) {
            SaleOptions options;
            options.caiNumber = FiscalService(db.get()).nextInvoice().number;
            const Sale sale = SaleRepository(db.get()).create(
                std::nullopt, {SalesFixture::line("A", 1, 10)}, options);
            drawn.references << sale.reference;
            // Taken from the recorded sale and not from the options, so the test judges the number
            // that was stored.
            drawn.fiscalNumbers << sale.caiNumber;
        }
    } catch (const std::exception& e) {
        drawn.error = QString::fromUtf8(e.what());
    }
    return drawn;
}

}  // namespace

TEST(SaleConcurrency, TwoRegistersNeverShareAReferenceOrAFiscalNumber) {
    SalesFixture f;
    // Stock and invoice range both hold 1000, well above the 400 sales, so neither can run out.
    f.addProduct("A", 1000);
    f.setInvoiceRange(1, 1000, 1);
    const QString path = LocalDb::instance().filePath();

    // Sized before the threads start, and each one writes its own slot, so no lock is needed.
    // Growing or copying the list while they run would break that, as QList may then reallocate or
    // detach.
    QList<Drawn> results(kRegisters);
    std::vector<std::thread> registers;
    for (int r = 0; r < kRegisters; ++r)
        registers.emplace_back([&results, &path, r] { results[r] = sellOnOwnConnection(path); });
    for (std::thread& t : registers)
        t.join();

    QSet<QString> references;
    QSet<QString> numbers;
    for (const Drawn& d : results) {
        ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
        ASSERT_EQ(d.references.size(), kSalesEach);
        // A number drawn twice, by one register or by both, collapses in the set and leaves it
        // smaller than 400.
        references.unite(QSet<QString>(d.references.begin(), d.references.end()));
        numbers.unite(QSet<QString>(d.fiscalNumbers.begin(), d.fiscalNumbers.end()));
    }
    const int total = kRegisters * kSalesEach;
    EXPECT_EQ(references.size(), total);
    EXPECT_EQ(numbers.size(), total);
    // Equal sets rule out gaps as well as repeats. For n = 7 the fiscal number is
    // 000-001-01-00000007 and the counter 0007.
    QSet<QString> expectedNumbers;
    QSet<QString> expectedCounters;
    for (int n = 1; n <= total; ++n) {
        expectedNumbers << QStringLiteral("000-001-01-%1").arg(n, 8, 10, QLatin1Char('0'));
        expectedCounters << QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    }
    EXPECT_TRUE(numbers == expectedNumbers) << "no fiscal number skipped";
    QSet<QString> counters;
    // Compares just the part after the second dash, the counter, so whatever precedes it plays no
    // role.
    for (const QString& reference : references)
        counters << reference.section(u'-', 2);
    EXPECT_TRUE(counters == expectedCounters) << "no reference skipped";
    EXPECT_EQ(f.countOf("sales"), total);
    EXPECT_EQ(f.countOf("sale_items"), total);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 1000 - total);
    EXPECT_EQ(f.meta("sale_seq"), QString::number(total));
}

TEST(SaleConcurrency, TwoRegistersCannotBothOpenTheDrawer) {
    SalesFixture f;
    const QString path = LocalDb::instance().filePath();
    constexpr int kTries = 8;
    std::atomic<int> opened = 0;
    std::atomic<int> refused = 0;
    std::vector<std::thread> registers;
    for (int r = 0; r < kTries; ++r) {
        registers.emplace_back([&] {
            const std::unique_ptr<SqliteDb> db = CompanyDbOpener::open(path, false);
            try {
                RegisterRepository(db.get()).open(std::nullopt, "Ana", 100);
                ++opened;
            } catch (const UserError& e) {
                // Counts this one refusal and no other user error, so a different failure leaves
                // the sum below the expected 7.
                if (e.message() == QStringLiteral("Ya hay una caja abierta."))
                    ++refused;
            }
        });
    }
    for (std::thread& t : registers)
        t.join();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(refused, kTries - 1);
    EXPECT_EQ(f.countOf("cash_registers"), 1);
}
