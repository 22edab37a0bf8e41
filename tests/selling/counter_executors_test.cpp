/*
 * Plays a cashier against a SellingFixture and checks the result twice: in the session's own cart,
 * catalogue and checkout, and in what the repositories read back. Products go in first,
 * readyToSell() then loads them into the counter, and the entry, held and checkout parts of the
 * one session act on the same cart. The fixture's prompts stand for the dialogs: fields set
 * beforehand are the cashier's answers, and lists such as toasts and previews record what was
 * shown. The last test breaks the file after loading, to see what a failed read leaves behind.
 */
#include "support/on_both_executors.h"
#include "support/selling_fixture.h"

#include "data/people/customer_repository.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/settings/pos_settings.h"
#include "db/sqlite_db.h"
#include "printing/reprint.h"
#include "support/fake_printer.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

// The counter from the first scan to the saved sale, on the company's file and
// as a register that reaches its principal over the LAN.
ON_BOTH_EXECUTORS(SellingCounter);

namespace {

// Two scans of SODA make one line of 2, while the pack, which has a code of its own, stays a line
// apart from the single sodas although both are the same product.
const QStringList kOrder{QStringLiteral("Soda 2"), QStringLiteral("Soda · Caja 12 1"),
                         QStringLiteral("Arroz 1")};

}  // namespace

TEST_P(SellingCounter, ScansHoldsResumesAndChargesAWholeOrder) {
    SellingFixture f;
    f.setTaxRate(15);
    const Product soda = f.addProduct(QStringLiteral("SODA"), 23, 50, QStringLiteral("Soda"));
    f.addUnit(soda, QStringLiteral("Caja 12"), QStringLiteral("SODA-12"), 12, 250);
    const Product rice = f.addProduct(QStringLiteral("ARROZ"), 40, 10, QStringLiteral("Arroz"));
    f.readyToSell();
    // The ticket is expected as a preview, so automatic printing goes off before the charge.
    PosSettings::autoPrint = false;

    f.session().entry().scan(QStringLiteral("SODA"));
    f.session().entry().scan(QStringLiteral("SODA"));
    f.session().entry().scan(QStringLiteral("SODA-12"));
    f.session().entry().scan(QStringLiteral("ARROZ"));
    ASSERT_EQ(cartText(f.session()), kOrder);

    // Only the name is filled in. Holding must empty the cart, or the resume below would prove
    // nothing.
    f.prompts.holdAnswer = [](SellingPrompts::HoldForm& form) { form.name = "Mesa 4"; };
    f.session().held().hold();
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    ASSERT_EQ(HeldOrderRepository().count(), 1);

    // One order is held, so the list's answer can only mean that one, and the cart must come back
    // with the same lines in the same order.
    f.prompts.heldAction = SellingPrompts::HeldOrderChoice::Kind::resume;
    f.session().held().openList();
    ASSERT_EQ(cartText(f.session()), kOrder);

    ASSERT_TRUE(f.charge());

    const Sale sale = lastSale();
    ASSERT_TRUE(sale.id);
    // 2 × 23 + 250 + 40 = 336: the 15 % tax is already inside the prices, so tax and subtotal add
    // up to the total instead of going on top of it.
    EXPECT_DOUBLE_EQ(sale.total, 336);
    EXPECT_DOUBLE_EQ(sale.tax + sale.subtotal, sale.total);
    EXPECT_EQ(SaleRepository().itemsOf(*sale.id).size(), 3);
    // The single sodas take 2 and the pack takes 12 from the same product, leaving 36 of 50.
    EXPECT_DOUBLE_EQ(f.reread(soda).stock, 50 - 2 - 12);
    EXPECT_DOUBLE_EQ(f.reread(rice).stock, 9);
    EXPECT_EQ(HeldOrderRepository().count(), 0) << "the charged order is no longer held";
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    EXPECT_FALSE(f.session().checkout().cartLocked());
    EXPECT_TRUE(f.session().checkout().waitNotice().isEmpty())
        << "an answer that comes at once says nothing";
    EXPECT_EQ(f.prompts.previews.size(), 1) << "the ticket is previewed once";
}

TEST_P(SellingCounter, AnInvoiceNamesItsBuyerAsTypedOnTheTicketAndItsReprint) {
    SellingFixture f;
    turnSarOn(100);
    Business business = BusinessRepository().get();
    business.cai = QStringLiteral("35C8E5-6F8B42-5A4BE0-E2F2DA-40A3F0-B3");
    BusinessRepository().update(business);
    const Product nails = f.addProduct(QStringLiteral("CLAVO"), 115, 10, QStringLiteral("Clavos"));
    f.readyToSell();
    PosSettings::autoPrint = false;
    const QString buyer = QStringLiteral("Ferretería López S. de R.L.");
    // The buyer is registered first and handed to the RTN prompt, so that askRtn() has an answer
    // before the sale is charged.
    f.prompts.rtnBuyer = CustomerRepository().registerRtn(buyer, QStringLiteral("08011999123456"));
    f.session().checkout().askRtn();
    f.session().cart().put(CartLine(nails), false);

    ASSERT_TRUE(f.charge());

    const Sale sale = lastSale();
    EXPECT_FALSE(sale.caiNumber.isEmpty());
    EXPECT_EQ(sale.customerName, buyer);
    EXPECT_EQ(sale.customerRtn, QStringLiteral("08011999123456"));
    ASSERT_EQ(f.prompts.previews.size(), 1);
    const Reprint reprint = reprintSale(sale);
    const QString reprinted = finish(reprint.result).preview.value_or(QString());
    // A 58 mm ticket: the buyer and the CAI wrap onto a second line, whole.
    for (const QString& ticket : {f.prompts.previews.first(), reprinted}) {
        // The line breaks at both ends make the match cover whole printed lines, so a name cut
        // short or broken at another word fails.
        EXPECT_TRUE(ticket.contains(QStringLiteral(
            "\nCliente: Ferretería López S. de\nR.L.\nRTN Cliente: 08011999123456\n")))
            << ticket.toStdString();
        EXPECT_TRUE(
            ticket.contains(QStringLiteral("\nCAI: 35C8E5-6F8B42-5A4BE0-\nE2F2DA-40A3F0-B3\n")));
    }
}

// A principal that fails mid-read leaves the counter as it was, and the
// cashier is told, whether the read ran on the UI thread or as a job.
TEST_P(SellingCounter, AReadThatFailsIsToldAndKeepsWhatTheCounterShowed) {
    SellingFixture f;
    f.addProduct(QStringLiteral("SODA"), 23, 50, QStringLiteral("Soda"));
    f.readyToSell();
    ASSERT_EQ(f.session().catalogue().products().size(), 1);
    // The products can still be read, but a load needs this table too, so each of the two loads
    // below fails and gives one toast.
    SqliteDb(f.company().dbPath()).execute(QStringLiteral("DROP TABLE held_orders"));

    f.session().load();
    f.session().loadInBackground();
    // The background load answers later, so the test waits for the second toast before looking at
    // the texts.
    ASSERT_TRUE(waitUntil([&] { return f.prompts.toasts.size() == 2; }));
    for (const QString& toast : f.prompts.toasts)
        EXPECT_TRUE(toast.startsWith(QStringLiteral("No se pudo leer el catálogo: ")))
            << toast.toStdString();
    EXPECT_EQ(f.session().catalogue().products().size(), 1);
}
