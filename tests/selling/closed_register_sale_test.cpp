#include "support/on_both_executors.h"
#include "support/selling_fixture.h"

#include "data/cash/register_repository.h"
#include "db/sqlite_db.h"
#include "selling/sale_submission.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// A sale charged while another PC closes the register, on the company's file
// and as a register whose principal records it: the close between the
// payment dialog and the sale's commit refuses the sale whole; with the
// register open the sale is saved and the next close counts its cash.
ON_BOTH_EXECUTORS(ClosedRegisterSale);

namespace {

const QString kClosedMeanwhile = QStringLiteral(
    "La caja está cerrada: La caja se cerró mientras cobrabas. Abrí la caja y cobrá de nuevo.");

// Another PC's close, on a connection of its own to the company's file.
CashRegister closeElsewhere(const SellingFixture& f, double counted) {
    SqliteDb other(f.company().dbPath());
    const RegisterRepository registers(&other);
    const std::optional<CashRegister> open = registers.currentOpen();
    EXPECT_TRUE(open);
    return open ? registers.close(*open, counted, {}, {}) : CashRegister{};
}

// Read on the company's file itself.
qint64 countOnFile(const SellingFixture& f, const QString& table) {
    return SqliteDb(f.company().dbPath())
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)
        .first()
        .toInt(QStringLiteral("n"));
}

}  // namespace

TEST_P(ClosedRegisterSale, ARegisterClosedWhileTheDialogIsOpenRefusesTheSaleWhole) {
    SellingFixture f;
    turnSarOn(100);
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    f.readyToSell();
    f.session().cart().put(CartLine(product), false);
    f.prompts.pay = [&f](CheckoutDialogState&) {
        closeElsewhere(f, 0);
        return true;
    };

    ASSERT_TRUE(f.charge());

    EXPECT_EQ(f.prompts.titledWarnings, QStringList{kClosedMeanwhile});
    EXPECT_TRUE(f.prompts.titledErrors.isEmpty())
        << f.prompts.titledErrors.join(u'|').toStdString();
    EXPECT_EQ(countOnFile(f, QStringLiteral("sales")), 0);
    EXPECT_EQ(countOnFile(f, QStringLiteral("sale_payments")), 0);
    EXPECT_EQ(nextInvoiceNumber(), 1) << "no fiscal number used up";
    EXPECT_DOUBLE_EQ(f.reread(product).stock, 10);
    EXPECT_TRUE(f.prompts.previews.isEmpty()) << "no ticket";
    EXPECT_EQ(cartText(f.session()), QStringList{QStringLiteral("Producto A 1")});
    EXPECT_FALSE(f.session().checkout().registerOpen()) << "the closed-register gate";
    EXPECT_FALSE(f.session().checkout().canCharge());
    EXPECT_FALSE(f.session().checkout().saleUnconfirmed());

    // The gate's "Abrir caja", and the same cart charged again.
    f.prompts.pay = nullptr;
    f.prompts.openingCashText = QStringLiteral("200");
    f.session().checkout().openRegister();
    ASSERT_TRUE(f.session().checkout().canCharge());
    ASSERT_TRUE(f.charge());
    EXPECT_EQ(countOnFile(f, QStringLiteral("sales")), 1);
    EXPECT_EQ(nextInvoiceNumber(), 2);
    EXPECT_TRUE(f.session().cart().isEmpty());
}

TEST_P(ClosedRegisterSale, ARegisterClosedBeforeThePressStopsTheCheckoutBeforeTheDialog) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    f.readyToSell();
    f.session().cart().put(CartLine(product), false);
    closeElsewhere(f, 0);
    ASSERT_TRUE(f.session().checkout().canCharge()) << "the counter does not know yet";

    ASSERT_TRUE(f.charge());

    EXPECT_TRUE(f.prompts.checkouts.isEmpty()) << "no payment dialog";
    EXPECT_EQ(f.prompts.titled,
              QStringList{QStringLiteral(
                  "La caja está cerrada: Abrí la caja con el fondo de cambio para poder cobrar.")});
    EXPECT_FALSE(f.session().checkout().registerOpen()) << "the closed-register gate";
    EXPECT_FALSE(f.session().checkout().cartLocked());
    EXPECT_EQ(cartText(f.session()), QStringList{QStringLiteral("Producto A 1")});
    EXPECT_EQ(countOnFile(f, QStringLiteral("sales")), 0);
}

TEST_P(ClosedRegisterSale, WithTheRegisterOpenTheSaleIsSavedAndTheNextCloseCountsIt) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    f.readyToSell();
    f.session().cart().put(CartLine(product, std::nullopt, std::nullopt, 2), false);
    f.prompts.pay = [](CheckoutDialogState& dialog) {
        dialog.receivedText = QStringLiteral("250");
        return true;
    };

    ASSERT_TRUE(f.charge());

    EXPECT_TRUE(f.prompts.titledWarnings.isEmpty())
        << f.prompts.titledWarnings.join(u'|').toStdString();
    EXPECT_EQ(countOnFile(f, QStringLiteral("sales")), 1);
    const CashRegister closed = closeElsewhere(f, 200);
    EXPECT_DOUBLE_EQ(closed.expectedCash.value_or(0), 200)
        << "the sale's cash, without the change handed back";
    EXPECT_DOUBLE_EQ(closed.difference.value_or(1), 0);
}

// The race as two PCs run it: one connection records sales while another
// closes the register and opens the next one, again and again. Every sale
// saved has its cash counted by exactly one close; the others are refused.
TEST(ClosedRegisterRace, EverySaleSavedIsCountedByOneClose) {
    constexpr int kCloses = 10;
    constexpr int kMostSales = 3000;
    TempCompany company;
    RegisterRepository registers;
    registers.open(std::nullopt, QStringLiteral("Ana"), 0);
    std::atomic<bool> closing{true};
    std::atomic<int> refused{0};
    std::thread counter([&] {
        SqliteDb own(company.dbPath());
        SaleItem item;
        item.code = QStringLiteral("A");
        item.name = QStringLiteral("Café");
        item.qty = 1;
        item.price = 25;
        SaleRequest request;
        request.items = {item};
        for (int sale = 0; closing && sale < kMostSales; ++sale) {
            request.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
            const SaleOutcome outcome = SaleSubmission::submit(own, request, false);
            if (outcome.kind != SaleOutcome::Kind::saved) {
                EXPECT_TRUE(outcome.registerClosed) << outcome.message.toStdString();
                ++refused;
            }
            // A breath between customers, so that the other PC gets the file too.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int close = 0; close < kCloses; ++close) {
        // Open a few moments, closed a moment: sales meet both.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        registers.close(*registers.currentOpen(), 0, {}, {});
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        registers.open(std::nullopt, QStringLiteral("Ana"), 0);
    }
    closing = false;
    counter.join();
    registers.close(*registers.currentOpen(), 0, {}, {});

    const auto sumOf = [&company](const QString& sql) {
        return SqliteDb(company.dbPath()).rawQuery(sql).first().toDouble(QStringLiteral("s"));
    };
    const double received =
        sumOf(QStringLiteral("SELECT COALESCE(SUM(amount), 0) AS s FROM sale_payments"));
    const double counted =
        sumOf(QStringLiteral("SELECT COALESCE(SUM(expected_cash), 0) AS s FROM cash_registers"));
    EXPECT_GT(received, 0);
    EXPECT_DOUBLE_EQ(counted, received) << refused << " sales refused";
}
