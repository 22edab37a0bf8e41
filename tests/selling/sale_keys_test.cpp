/*
 * Submits sales under a key straight to SaleSubmission, and also charges refused carts through the
 * whole checkout, to show that a repeat or a refusal leaves no extra trace. The first test keeps
 * one SaleRequest and sends it again, before and after restart(), then compares the answers and
 * the stored rows. The second runs a table of causes, each with a fresh SellingFixture. Both run
 * once per executor, so helpers that touch the company have to work for a local file and for a
 * principal on the network.
 */
#include "support/on_both_executors.h"
#include "support/selling_fixture.h"

#include "data/company/local_db.h"
#include "data/settings/pos_settings.h"
#include "db/sqlite_db.h"
#include "net/lan_server.h"
#include "selling/sale_submission.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

// A sale under its key, on the company's file and as a register whose
// principal records it: asked again, the first sale comes back and nothing is
// saved twice; refused, nothing is saved and no fiscal number is used up.
ON_BOTH_EXECUTORS(SaleKeys);

namespace {

// Each call makes a new key, so a test that wants to ask again must keep the returned request
// rather than build it twice. No fiscal number is filled in: the request only says it wants an
// invoice, and the number is taken when the sale is recorded.
SaleRequest keyedRequest(const Product& product, double qty) {
    SaleItem item;
    item.productId = product.id;
    item.code = product.code;
    item.name = product.name;
    item.qty = qty;
    item.price = product.price;
    SaleRequest request;
    request.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    request.items = {item};
    request.fiscalInvoice = true;
    request.options.userName = QStringLiteral("Ana");
    return request;
}

// Reads through the database in use, so over the network the principal does the counting. Table
// and condition go into the SQL as written, and an empty condition counts the whole table.
qint64 countOf(const QString& table, const QString& where = {}) {
    return LocalDb::instance()
        .database()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table +
                  (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .first()
        .toInt(QStringLiteral("n"));
}

// The principal stops and starts again, or the file is closed and opened again.
void restart(TempCompany::Executor executor, const QString& file) {
    if (executor == TempCompany::Executor::local) {
        // Closing is enough here, because the next use of the database opens the file again.
        LocalDb::instance().close();
        return;
    }
    LanServer& server = LanServer::instance();
    // The port is read before stop() because the register goes on calling the same one; the server
    // has to return there with the same file.
    const int port = server.port();
    server.stop();
    server.start(port, file, QStringLiteral("Empresa en la red"));
    ASSERT_TRUE(server.isRunning());
}

}  // namespace

TEST_P(SaleKeys, TheSameRequestAgainGetsTheFirstSaleAlsoAfterARestart) {
    SellingFixture f;
    turnSarOn(100);
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    f.openRegister();
    const SaleRequest request = keyedRequest(product, 2);

    // The last argument is false for a first ask and true for the repeats below, which may find
    // the sale already recorded.
    const SaleOutcome first = SaleSubmission::submit(f.db(), request, false);
    ASSERT_EQ(first.kind, SaleOutcome::Kind::saved) << first.message.toStdString();
    EXPECT_EQ(first.sale.caiNumber, QStringLiteral("000-001-01-00000001"));
    EXPECT_EQ(first.sale.saleKey, request.key);
    const SaleOutcome again = SaleSubmission::submit(f.db(), request, true);
    restart(GetParam(), f.company().dbPath());
    // f.db() is called again instead of keeping a reference from before the restart, when the
    // database was closed.
    const SaleOutcome afterRestart = SaleSubmission::submit(f.db(), request, true);

    for (const SaleOutcome& answer : {again, afterRestart}) {
        ASSERT_EQ(answer.kind, SaleOutcome::Kind::saved) << answer.message.toStdString();
        EXPECT_EQ(answer.sale.id, first.sale.id);
        EXPECT_EQ(answer.sale.reference, first.sale.reference);
        EXPECT_EQ(answer.sale.caiNumber, first.sale.caiNumber);
        EXPECT_DOUBLE_EQ(answer.sale.total, 200);
    }
    EXPECT_EQ(countOf(QStringLiteral("sales")), 1);
    EXPECT_EQ(nextInvoiceNumber(), 2) << "one fiscal number";
    EXPECT_DOUBLE_EQ(f.reread(product).stock, 8) << "stock moved once";
    EXPECT_EQ(countOf(QStringLiteral("activity_log"), QStringLiteral("kind = 'sale'")), 1);

    // Only the key changes. With the same product and quantity it still counts as a new sale, so
    // repeats are recognised by key and not by content.
    SaleRequest next = request;
    next.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_EQ(SaleSubmission::submit(f.db(), next, false).kind, SaleOutcome::Kind::saved);
    EXPECT_EQ(countOf(QStringLiteral("sales")), 2) << "another key is another sale";
}

TEST_P(SaleKeys, ARefusalKeepsTheCartSavesNothingAndUsesNoFiscalNumber) {
    struct Case {
        const char* label;
        std::function<Product(SellingFixture&)> prepare;  // the product in the cart
        // Only the start of the message is compared, so the detail that follows it may vary.
        QString told;
    };
    const Case cases[] = {
        {"fiscal range used up",
         [](SellingFixture& f) {
             turnSarOn(1, 2);
             return f.addProduct(QStringLiteral("A"), 100, 10);
         },
         QStringLiteral("No se pudo emitir la factura: Se agotó el rango de factura")},
        {"serial sold by another register",
         [](SellingFixture& f) {
             turnSarOn(100);
             const Product phone = f.serialized(f.addProduct(QStringLiteral("CEL"), 3000, 1));
             f.addSerials(phone, {QStringLiteral("S1")});
             // Read again after the serial was added, so the cart line is built from the product
             // as it is now stored.
             return f.reread(phone);
         },
         QStringLiteral("No se pudo cobrar: ")},
        {"stock blocked",
         [](SellingFixture& f) {
             turnSarOn(100);
             PosSettings::stockMode = StockMode::block;
             return f.addProduct(QStringLiteral("A"), 100, 0);
         },
         QStringLiteral("No se puede cobrar, no hay existencia")},
    };
    for (const Case& c : cases) {
        SellingFixture f;
        const Product product = c.prepare(f);
        // Read after prepare(), since the cases set up different fiscal ranges; the refusal is
        // then measured against that case's own number.
        const qint64 nextNumber = nextInvoiceNumber();
        f.readyToSell();
        f.session().cart().put(CartLine(product, std::nullopt, std::nullopt, 1, std::nullopt, false,
                                        product.hasSerials ? QStringLiteral("S1") : QString()),
                               false);
        // The serial is marked sold once it is already in the cart, so the clash comes up while
        // charging and not when the line is added.
        if (product.hasSerials)
            SqliteDb(f.company().dbPath())
                .execute(QStringLiteral("UPDATE serials SET status = 'sold'"));

        ASSERT_TRUE(f.charge()) << c.label;

        // Some refusals arrive as an error and others as a toast. Joining both lists checks that
        // the cashier is told exactly once, whichever way is used.
        const QStringList told = f.prompts.titledErrors + f.prompts.toasts;
        ASSERT_EQ(told.size(), 1) << c.label << ": " << told.join(u'|').toStdString();
        EXPECT_TRUE(told.first().startsWith(c.told))
            << c.label << ": " << told.first().toStdString();
        EXPECT_EQ(countOf(QStringLiteral("sales")), 0) << c.label;
        EXPECT_EQ(nextInvoiceNumber(), nextNumber) << c.label;
        EXPECT_EQ(f.session().cart().lines().size(), 1) << c.label;
        EXPECT_FALSE(f.session().checkout().saleUnconfirmed()) << c.label;
        EXPECT_TRUE(f.session().checkout().canCharge()) << c.label;
        // The stock mode is shared by the whole process, so the block case must not carry over
        // into what runs next.
        PosSettings::stockMode = StockMode::warn;
    }
}
