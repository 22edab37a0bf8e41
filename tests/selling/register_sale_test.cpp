/*
 * Charges carts at a register whose answers from the principal are cut, delayed or frozen, or
 * whose principal offers the sale differently, then checks what was stored and what the cashier
 * was told. SellingFixture supplies the company, the session and the recorded prompts, and a
 * ReplyCutter can sit between the register and LanServer. A charge runs from the checkout through
 * that relay to the principal, while countOnFile() reads the principal's file directly. Order
 * matters: the fixture comes first, the relay goes in before readyToSell(), and the relay's faults
 * are armed after it.
 */
#include "support/lan_company.h"
#include "support/reply_cutter.h"
#include "support/selling_fixture.h"
#include "support/wait_until.h"

#include "core/module_notifiers.h"
#include "data/cash/register_repository.h"
#include "data/company/local_db.h"
#include "data/settings/pos_settings.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/sale_repository.h"
#include "db/sqlite_db.h"
#include "fiscal/fiscal_service.h"
#include "net/lan_server.h"
#include "net/remote_db.h"
#include "selling/lan_sale_operation.h"
#include "selling/sale_submission.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

// A register charging a cart while the network between it and its principal
// PC loses answers, and registers and principals of different versions.
namespace {

// Matches a sale request, so the relay can cut, delay or count sales while the register check, the
// stock check and the catalogue reads pass untouched.
const std::string kSaleMarker = "\"op\":\"sale\"";
// Matches requests to the principal's database endpoint. It is read as the difference between two
// counts, so traffic from setting up stays out.
const std::string kRequest = "POST /db";

// The executor is chosen in the constructor because gtest builds this object before the test body
// runs, and the body's SellingFixture has to find the LAN executor already set. The destructor
// runs after the body's locals are gone and restores the local executor, so later tests in the
// same process do not inherit the LAN one.
class RegisterSale : public ::testing::Test {
protected:
    RegisterSale() { TempCompany::useExecutor(TempCompany::Executor::lan); }
    ~RegisterSale() override { TempCompany::useExecutor(TempCompany::Executor::local); }

    // From now on the register reaches its principal through a relay.
    ReplyCutter& throughRelay() {
        // The server's port is read at this moment, so call this once the SellingFixture exists. A
        // second call in the same test would destroy the first relay and leave earlier references
        // to it dangling.
        relay_.emplace(LanServer::instance().port());
        LanCompany::reachThrough(relay_->port());
        return *relay_;
    }

    // The cart holds `qty` of `product` and is charged in cash.
    static void charge(SellingFixture& f, const Product& product, double qty) {
        f.session().cart().put(CartLine(product, std::nullopt, std::nullopt, qty), false);
        // A failed ASSERT_TRUE leaves only this helper, and the calling test goes on to its own
        // checks. f.charge() returns true for a refused sale too, so callers have to look at the
        // stored rows and the prompts.
        ASSERT_TRUE(f.charge());
    }

    // Read on the principal's file itself.
    static qint64 countOnFile(const SellingFixture& f, const QString& where) {
        // A separate connection to the file bypasses the relay, so the count works while answers
        // are being cut and shows what was committed. The condition goes into the SQL as written;
        // "1" is true for each row and counts the whole table.
        return SqliteDb(f.company().dbPath())
            .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM sales WHERE ") + where)
            .first()
            .toInt(QStringLiteral("n"));
    }

private:
    std::optional<ReplyCutter> relay_;  // outlives the company's fixture
};

}  // namespace

// The principal commits on the first ask and only its answer is lost. The second ask carries the
// same key and gets the stored sale back, so everything moves once: stock 10 - 2 = 8, total 2 x
// 100 = L 200.00, and the next invoice number is 2.
TEST_F(RegisterSale, AnAnswerLostAfterTheCommitIsAskedForAndTheFirstSaleIsTheOneCharged) {
    SellingFixture f;
    turnSarOn(100);
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    ReplyCutter& relay = throughRelay();
    f.readyToSell();
    // Only one sale answer is cut, so the second ask within the same charge gets through and the
    // cashier sees no error.
    relay.cutReplies(kSaleMarker, 1);

    charge(f, product, 2);

    EXPECT_EQ(relay.seen(kSaleMarker), 2) << "asked again with the same key";
    EXPECT_EQ(countOnFile(f, QStringLiteral("1")), 1);
    EXPECT_EQ(nextInvoiceNumber(), 2);
    EXPECT_DOUBLE_EQ(f.reread(product).stock, 8);
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    EXPECT_FALSE(f.session().checkout().saleUnconfirmed());
    EXPECT_TRUE(f.prompts.titledErrors.isEmpty())
        << f.prompts.titledErrors.join(u'|').toStdString();
    // The preview is built from the answer to the second ask, and it must carry the fiscal number
    // that the first ask used.
    ASSERT_EQ(f.prompts.previews.size(), 1);
    EXPECT_TRUE(f.prompts.previews.first().contains(QStringLiteral("000-001-01-00000001")));
    EXPECT_TRUE(f.prompts.titled.contains(
        QStringLiteral("Venta cobrada: Factura 000-001-01-00000001 cobrada: L 200.00")))
        << f.prompts.titled.join(u'|').toStdString();
}

// When each ask of one charge goes unanswered, the register cannot tell a saved sale from a lost
// one. It keeps the cart locked, and the next charge() asks about that same sale instead of
// starting another.
TEST_F(RegisterSale, ASaleLeftWithoutAnswerStaysOnTheCartUntilThePrincipalAnswersForIt) {
    SellingFixture f;
    turnSarOn(100);
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    const Product other = f.addProduct(QStringLiteral("B"), 30, 10, QStringLiteral("Soda"));
    ReplyCutter& relay = throughRelay();
    f.readyToSell();
    f.session().cart().put(CartLine(other), false);
    // hold() takes its form from this callback, so it has to be set first. Holding the Soda
    // empties the cart and leaves one held order, whose id is handed over later.
    f.prompts.holdAnswer = [](SellingPrompts::HoldForm& form) { form.name = "Mesa 4"; };
    f.session().held().hold();
    const qint64 table = *HeldOrderRepository().all().first().id;
    // Cutting exactly kAsks answers uses up one whole submission; the ask made by the next
    // charge() is the first to be answered.
    relay.cutReplies(kSaleMarker, SaleSubmission::kAsks);

    charge(f, product, 1);

    EXPECT_EQ(relay.seen(kSaleMarker), SaleSubmission::kAsks);
    EXPECT_TRUE(f.session().checkout().saleUnconfirmed());
    EXPECT_TRUE(f.session().checkout().cartLocked());
    EXPECT_TRUE(f.session().checkout().canCharge()) << "to ask again";
    EXPECT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_EQ(f.prompts.titledErrors,
              QStringList{QStringLiteral(
                  "Venta sin confirmar: No se sabe si la venta quedó guardada en la PC "
                  "principal. No la cobrés de nuevo. Revisá que la PC principal esté encendida y "
                  "con Tavrin abierto, y tocá «Preguntar de nuevo»: no se pierde nada.")});
    EXPECT_EQ(countOnFile(f, QStringLiteral("1")), 1) << "the principal did save it";
    // The tables page hands an order over meanwhile: it waits for the cart.
    kOpenHeldOrder().set(table);
    // The order must stay waiting while the cart is locked. If it came in now, the Soda would join
    // or replace the lines of a sale that is still undecided.
    f.session().takeHandOver();
    EXPECT_EQ(cartText(f.session()), QStringList{QStringLiteral("Producto A 1")});

    // The payment was already taken, so this press goes straight to asking: the sale requests go
    // from kAsks to kAsks + 1 while the payment dialogs stay at 1.
    ASSERT_TRUE(f.charge());

    EXPECT_EQ(f.prompts.checkouts.size(), 1) << "no second payment dialog";
    EXPECT_EQ(relay.seen(kSaleMarker), SaleSubmission::kAsks + 1);
    EXPECT_EQ(countOnFile(f, QStringLiteral("1")), 1);
    EXPECT_EQ(nextInvoiceNumber(), 2);
    EXPECT_DOUBLE_EQ(f.reread(product).stock, 9);
    EXPECT_FALSE(f.session().checkout().cartLocked());
    ASSERT_EQ(f.prompts.previews.size(), 1);
    EXPECT_TRUE(f.prompts.previews.first().contains(QStringLiteral("000-001-01-00000001")));
    // The waiting order may not be in the cart yet when charge() returns, so the event loop gets
    // time to bring it in.
    ASSERT_TRUE(waitUntil([&] { return !f.session().cart().isEmpty(); }));
    EXPECT_EQ(cartText(f.session()), QStringList{QStringLiteral("Soda 1")})
        << "the order handed over comes in once the sale is settled";
}

TEST_F(RegisterSale, AFrozenPrincipalLeavesTheSaleUnknownWithinSecondsAndItIsChargedOnceAfter) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    ReplyCutter& relay = throughRelay();
    f.readyToSell();
    f.session().cart().put(CartLine(product), false);
    // Frozen while the payment dialog is open, as when the cashier is about to confirm.
    f.prompts.pay = [&relay](CheckoutDialogState&) {
        // The pay prompt runs after the register and stock were checked and before the sale is
        // sent, so only the sale meets the silence.
        relay.freeze();
        return true;
    };
    const Checkout& checkout = f.session().checkout();

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(f.charge());
    const auto waited = std::chrono::steady_clock::now() - start;

    // The lower bound proves that each of the kAsks asks waited out its full reply limit. The
    // upper bound is the longest wait promised, plus two seconds of slack for a slow machine.
    EXPECT_GE(waited, SaleSubmission::kAsks * SaleSubmission::kAskLimits.reply);
    EXPECT_LE(waited, SaleSubmission::kLongestWait + std::chrono::seconds(2));
    EXPECT_TRUE(checkout.saleUnconfirmed());
    EXPECT_TRUE(checkout.cartLocked());
    EXPECT_TRUE(checkout.canCharge()) << "to ask again";
    EXPECT_EQ(checkout.waitNotice(),
              QStringLiteral("No se sabe si la venta quedó guardada. Revisá que la PC principal "
                             "esté encendida y con Tavrin abierto, y tocá «Preguntar de nuevo»: "
                             "no se pierde nada."));
    EXPECT_EQ(f.session().cart().lines().size(), 1);

    relay.thaw();
    // Whichever ask reaches the principal first records the sale, and the others find its key
    // taken. The count therefore stays 1 and stock is 10 - 1 = 9.
    ASSERT_TRUE(f.charge());

    EXPECT_EQ(f.prompts.checkouts.size(), 1) << "no second payment dialog";
    EXPECT_FALSE(checkout.cartLocked());
    EXPECT_TRUE(checkout.waitNotice().isEmpty());
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    EXPECT_EQ(countOnFile(f, QStringLiteral("1")), 1);
    EXPECT_DOUBLE_EQ(f.reread(product).stock, 9);
    EXPECT_EQ(f.prompts.previews.size(), 1);
}

// Here the silence hits the check that comes before the payment dialog. Since no sale was sent,
// there is nothing to ask about later: the charge fails with an error, the cart is unlocked and
// the cashier can simply try again.
TEST_F(RegisterSale, APrincipalFrozenBeforeThePressKeepsTheWindowLiveAndChargesNothing) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    ReplyCutter& relay = throughRelay();
    f.readyToSell();
    f.session().cart().put(CartLine(product), false);
    Checkout& checkout = f.session().checkout();
    // The cast to a reference throws if the register is not working over the network, so the time
    // limit read below is the one in force.
    const auto& principal = dynamic_cast<const RemoteDb&>(LocalDb::instance().database());
    int ticks = 0;
    QTimer tick;
    // The timer fires only while the event loop runs, which makes the ticks a measure of a live
    // window: 10 ticks at 50 ms stand for about half a second. The counter is declared before the
    // timer, so it outlives the lambda's use of it.
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(50);
    relay.freeze();

    const auto start = std::chrono::steady_clock::now();
    // Pressed directly on the checkout so that its state can be examined while the check is still
    // waiting.
    checkout.charge();
    const auto returned = std::chrono::steady_clock::now() - start;
    // This press has to be ignored; a second check would add another entry to the single error
    // expected below.
    checkout.charge();  // a second press while the check waits

    EXPECT_LT(returned, std::chrono::milliseconds(500)) << "the press returns at once";
    EXPECT_TRUE(checkout.checking());
    EXPECT_TRUE(checkout.cartLocked());
    EXPECT_FALSE(checkout.canCharge());
    ASSERT_TRUE(waitUntil([&] { return !checkout.checkingOut(); }));
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_GE(ticks, 10) << "the event loop ran while the check waited";
    EXPECT_LE(waited, principal.replyTimeLimit() + std::chrono::seconds(2));
    EXPECT_EQ(f.prompts.titledErrors,
              QStringList{QStringLiteral("No se pudo cobrar: Falló la conexión con la PC "
                                         "principal: no respondió a tiempo o cortó la conexión.")});
    EXPECT_TRUE(f.prompts.checkouts.isEmpty()) << "no payment dialog";
    EXPECT_FALSE(checkout.checking());
    EXPECT_FALSE(checkout.cartLocked());
    EXPECT_FALSE(checkout.saleUnconfirmed());
    EXPECT_TRUE(checkout.registerOpen());
    EXPECT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_EQ(countOnFile(f, QStringLiteral("1")), 0);
    EXPECT_EQ(relay.seen(kSaleMarker), 0) << "no sale went out";

    relay.thaw();
    // Clearing the errors before the second attempt lets the later check speak for that attempt
    // alone.
    f.prompts.titledErrors.clear();
    ASSERT_TRUE(checkout.canCharge());
    ASSERT_TRUE(f.charge());

    EXPECT_EQ(f.prompts.checkouts.size(), 1);
    EXPECT_TRUE(f.prompts.titledErrors.isEmpty())
        << f.prompts.titledErrors.join(u'|').toStdString();
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    EXPECT_EQ(countOnFile(f, QStringLiteral("1")), 1);
    EXPECT_DOUBLE_EQ(f.reread(product).stock, 9);
}

// The cart must not change between the check and the sale. An order handed over in that gap waits,
// so what was checked, what the payment dialog shows and what is recorded are the same lines.
TEST_F(RegisterSale, AnOrderHandedOverWhileTheCartIsCheckedWaitsUntilTheSaleIsDone) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    const Product other = f.addProduct(QStringLiteral("B"), 30, 10, QStringLiteral("Soda"));
    f.readyToSell();
    f.session().cart().put(CartLine(other), false);
    f.prompts.holdAnswer = [](SellingPrompts::HoldForm& form) { form.name = "Mesa 4"; };
    f.session().held().hold();
    const qint64 table = *HeldOrderRepository().all().first().id;
    f.session().cart().put(CartLine(product), false);
    // The payment dialog runs an event loop of its own while it is open.
    f.prompts.pay = [](CheckoutDialogState&) {
        // Running pending events here gives the waiting order its chance to slip into the cart
        // while the dialog is open, which is what must not happen.
        QCoreApplication::processEvents();
        return true;
    };

    f.session().checkout().charge();
    ASSERT_TRUE(f.session().checkout().checking());
    // The tables page hands an order over while the register and stock are read.
    kOpenHeldOrder().set(table);
    f.session().takeHandOver();
    const Checkout& checkout = f.session().checkout();
    ASSERT_TRUE(waitUntil([&] { return !checkout.checkingOut() && !checkout.charging(); }));

    ASSERT_EQ(f.prompts.checkouts.size(), 1);
    ASSERT_EQ(f.prompts.checkouts.first().items.size(), 1);
    EXPECT_EQ(f.prompts.checkouts.first().items.first().name, QStringLiteral("Producto A"))
        << "the dialog opens on the cart that was checked";
    // The total tells which cart was charged: Producto A alone is 100, the Soda alone 30, and both
    // together 130.
    ASSERT_EQ(countOnFile(f, QStringLiteral("total = 100")), 1) << "and charges it";
    ASSERT_TRUE(waitUntil([&] { return !f.session().cart().isEmpty(); }));
    EXPECT_EQ(cartText(f.session()), QStringList{QStringLiteral("Soda 1")})
        << "the order handed over comes in once the sale is done";
    EXPECT_EQ(countOnFile(f, QStringLiteral("1")), 1);
}

TEST_F(RegisterSale, ASlowPrincipalRecordsTheSaleOnceWhetherItAnswersWithinTheLimitOrAfterIt) {
    using std::chrono::milliseconds;
    // The delays are set against the reply limit of one ask: none, half of it, and 1.5 seconds
    // past it. In the last case no ask is answered in time, so all kAsks are spent and the sale is
    // left unconfirmed.
    const struct {
        milliseconds delay;
        bool settledAtOnce;
        int asks;
    } cases[] = {
        {milliseconds(0), true, 1},
        {SaleSubmission::kAskLimits.reply / 2, true, 1},
        {SaleSubmission::kAskLimits.reply + milliseconds(1500), false, SaleSubmission::kAsks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay.count());
        // Declared before the fixture so that it is destroyed after it. Each pass has its own
        // relay, aimed at the port of the server that serves that pass.
        std::optional<ReplyCutter> relay;
        SellingFixture f;
        const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
        relay.emplace(LanServer::instance().port());
        LanCompany::reachThrough(relay->port());
        f.readyToSell();
        relay->delayReplies(kSaleMarker, c.delay);

        charge(f, product, 1);

        EXPECT_EQ(relay->seen(kSaleMarker), c.asks);
        EXPECT_EQ(f.session().checkout().saleUnconfirmed(), !c.settledAtOnce);
        if (!c.settledAtOnce) {
            // Without the delay the next ask is answered within the limit and settles the sale
            // already recorded.
            relay->delayReplies(kSaleMarker, milliseconds(0));
            ASSERT_TRUE(f.charge());
        }
        EXPECT_FALSE(f.session().checkout().cartLocked());
        EXPECT_EQ(countOnFile(f, QStringLiteral("1")), 1);
        EXPECT_DOUBLE_EQ(f.reread(product).stock, 9);
        EXPECT_EQ(f.prompts.previews.size(), 1);
    }
}

// The register tries the sale operation once, learns that it is not offered and records through a
// transaction. The second charge skips the attempt, so two sales show one sale request. Sales
// recorded this way have no key, and stock goes 10 - 1 - 2 = 7.
TEST_F(RegisterSale, APrincipalThatDoesNotOfferTheSaleGetsItThroughATransaction) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    LanServer::instance().withdraw(LanSaleOperation::kOp);
    ReplyCutter& relay = throughRelay();
    f.readyToSell();

    charge(f, product, 1);
    charge(f, product, 2);

    EXPECT_EQ(relay.seen(kSaleMarker), 1) << "the answer is remembered";
    EXPECT_EQ(countOnFile(f, QStringLiteral("sale_key IS NULL")), 2);
    EXPECT_DOUBLE_EQ(f.reread(product).stock, 7);
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    EXPECT_TRUE(f.prompts.titledErrors.isEmpty())
        << f.prompts.titledErrors.join(u'|').toStdString();
    EXPECT_EQ(f.prompts.previews.size(), 2);
}

TEST_F(RegisterSale, ThroughATransactionASaleIsRefusedOnceAnotherPcClosedTheRegister) {
    SellingFixture f;
    turnSarOn(100);
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    LanServer::instance().withdraw(LanSaleOperation::kOp);
    f.readyToSell();
    f.session().cart().put(CartLine(product), false);
    f.prompts.pay = [&f](CheckoutDialogState&) {
        // The register is closed through a separate connection, as another PC would do it. It
        // happens in the pay prompt, after the check found the register open, so only the
        // recording step can notice.
        SqliteDb other(f.company().dbPath());
        const RegisterRepository registers(&other);
        registers.close(*registers.currentOpen(), 0, {}, {});
        return true;
    };

    ASSERT_TRUE(f.charge());

    EXPECT_EQ(f.prompts.titledWarnings,
              QStringList{QStringLiteral("La caja está cerrada: La caja se cerró mientras "
                                         "cobrabas. Abrí la caja y cobrá de nuevo.")});
    EXPECT_EQ(countOnFile(f, QStringLiteral("1")), 0);
    // The refusal must come before a fiscal number is used up, so the next one is still 1.
    EXPECT_EQ(nextInvoiceNumber(), 1);
    EXPECT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_FALSE(f.session().checkout().registerOpen());
}

// Calls the repositories directly instead of SaleSubmission, so the sales arrive without a key and
// must still be accepted.
TEST_F(RegisterSale, ARegisterOfAnEarlierVersionStillSellsThroughItsTransactions) {
    SellingFixture f;
    turnSarOn(100);
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    SaleItem item;
    item.productId = product.id;
    item.code = product.code;
    item.name = product.name;
    item.qty = 1;
    item.price = 100;
    for (int sale = 0; sale < 2; ++sale) {
        // The fiscal number in a transaction of its own, then the sale in another.
        SaleOptions options;
        options.caiNumber = FiscalService::instance().nextInvoice().number;
        SaleRepository().create(std::nullopt, {item}, options);
    }
    // A row whose cai_number is NULL fails the <> comparison, so the count of 2 also proves that
    // both sales kept their fiscal number.
    EXPECT_EQ(countOnFile(f, QStringLiteral("sale_key IS NULL AND cai_number <> ''")), 2);
    EXPECT_DOUBLE_EQ(f.reread(product).stock, 8);
}

// Stock is judged again when the sale is recorded. With 1 left and 3 wanted, block mode refuses
// and warn mode asks; only a yes saves the sale and takes stock to 1 - 3 = -2.
TEST_F(RegisterSale, StockSoldElsewhereAfterTheCheckIsHeldAgainstTheSaleWhenItIsRecorded) {
    const struct {
        StockMode mode;
        bool chargeAnyway;
        bool saved;
    } cases[] = {
        {StockMode::block, false, false},
        {StockMode::warn, false, false},
        {StockMode::warn, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PosSettings::stockModeName(c.mode).toStdString() +
                     (c.chargeAnyway ? " anyway" : ""));
        std::optional<ReplyCutter> relay;
        SellingFixture f;
        PosSettings::stockMode = c.mode;
        const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
        relay.emplace(LanServer::instance().port());
        LanCompany::reachThrough(relay->port());
        f.readyToSell();
        // This ordinary sale takes stock to 9 and is included in the numbers below: 1 stored sale
        // means the second was refused, 2 that it was saved.
        charge(f, product, 1);
        f.prompts.chargeAnyway = c.chargeAnyway;
        // Another register sells all but one while the payment dialog is open.
        f.prompts.pay = [&f, &product](CheckoutDialogState&) {
            SqliteDb(f.company().dbPath())
                .rawUpdate(QStringLiteral("UPDATE products SET stock = 1 WHERE id = ?"),
                           {*product.id});
            return true;
        };

        // Three fit in the 9 the register last saw; only the change made in the pay prompt turns
        // them into a shortage.
        charge(f, product, 3);

        const QString shortage = QStringLiteral("•  Producto A: querés sacar 3 y sólo hay 1");
        EXPECT_EQ(f.prompts.checkouts.size(), 2) << "the payment dialog is not asked again";
        if (c.mode == StockMode::block)
            EXPECT_EQ(f.prompts.toasts,
                      QStringList{QStringLiteral("No se puede cobrar, no hay existencia:\n") +
                                  shortage});
        else
            EXPECT_EQ(f.prompts.asked, QStringList{QStringLiteral("cobrar: ") + shortage});
        EXPECT_EQ(countOnFile(f, QStringLiteral("1")), c.saved ? 2 : 1);
        EXPECT_DOUBLE_EQ(f.reread(product).stock, c.saved ? -2 : 1);
        EXPECT_EQ(f.session().cart().lines().size(), c.saved ? 0 : 1);
        // The register's own catalogue has to show the principal's figure too, also after a
        // refusal.
        EXPECT_DOUBLE_EQ(f.session().catalogue().productById(*product.id)->stock,
                         c.saved ? -2 : 1);
        EXPECT_FALSE(f.session().checkout().cartLocked());
        EXPECT_TRUE(f.prompts.titledErrors.isEmpty())
            << f.prompts.titledErrors.join(u'|').toStdString();
    }
}

TEST_F(RegisterSale, APrincipalThatAnswersTheSaleAloneLeavesTheRegisterToCheckAndReadForItself) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    // A principal of the version before: it records the sale as asked and
    // knows nothing of the stock to guard or the reads to send back.
    LanServer::instance().offer(LanSaleOperation::kOp, [](AppDb& db, const LanCodec::Json& sale) {
        // The request is const, so the two fields are removed from a copy, and the normal handler
        // then records the rest.
        LanCodec::Json older = sale;
        older.erase("counterReads");
        older.erase("stockGuard");
        return LanSaleOperation::serve(db, older);
    });
    ReplyCutter& relay = throughRelay();
    f.readyToSell();
    charge(f, product, 1);
    SqliteDb(f.company().dbPath())
        .rawUpdate(QStringLiteral("UPDATE products SET stock = 1 WHERE id = ?"), {*product.id});
    PosSettings::stockMode = StockMode::block;

    // Two are wanted and 1 is left. The refusal comes before payment, so the dialog count stays at
    // the 1 from the first sale.
    charge(f, product, 2);

    EXPECT_EQ(f.prompts.toasts,
              QStringList{QStringLiteral("No se puede cobrar, no hay existencia:\n•  Producto A: "
                                         "querés sacar 2 y sólo hay 1")})
        << "read before the payment dialog";
    EXPECT_EQ(f.prompts.checkouts.size(), 1);
    PosSettings::stockMode = StockMode::warn;
    // The refused line is still in the cart and has to go before a single unit is charged.
    f.session().cart().clear();
    // Taken just before the charge, so the difference counts only the requests of that one sale.
    const int before = relay.seen(kRequest);
    charge(f, product, 1);

    EXPECT_EQ(relay.seen(kRequest) - before, 4)
        << "the register and stock checks, the sale and the catalogue read after it";
    EXPECT_EQ(countOnFile(f, QStringLiteral("1")), 2);
    EXPECT_DOUBLE_EQ(f.reread(product).stock, 0);
    EXPECT_DOUBLE_EQ(f.session().catalogue().productById(*product.id)->stock, 0);
    EXPECT_TRUE(f.prompts.titledErrors.isEmpty())
        << f.prompts.titledErrors.join(u'|').toStdString();
    EXPECT_EQ(f.prompts.previews.size(), 2);
}
