/*
 * Drives a LayawayRepository through creating, paying, delivering and cancelling layaways, then
 * reads the tables back to see what was stored. The fixture seeds ten units of A and one customer,
 * and the repository's own calls move stock, cash rows, payments and log entries. Refusals are
 * checked by comparing f.written() before and after, so a row, counter, stock or cash change left
 * by a refused call shows up. Tests that need a failure midway call f.refuse() first and
 * f.allowAgain() before retrying. The last test needs no database and works out balance, progress
 * and readiness from a bare Layaway.
 */
#include "quotes_layaways_fixture.h"

#include "data/models/activity.h"
#include "data/models/cash_movement.h"
#include "data/sales/document_reference.h"
#include "data/sales/layaway_repository.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

const QDateTime kMarch5(QDate(2026, 3, 5), QTime(10, 0));
// NaN compares false with everything, so a plain "amount <= 0" or "amount > total" test would let
// it pass. The cases that use it prove it is caught explicitly.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

LayawayItem lineA(double qty, double price) {
    return QuotesLayawaysFixture::layawayLine("A", qty, price);
}

// Shared state for the repository tests: ten units of A in stock and one customer. The constructor
// body runs after the members are built, so the fixture is ready when the product is added.
class LayawayRepositoryTest : public OnBothExecutors {
protected:
    LayawayRepositoryTest() { productA = f.addProduct("A", 10, 1500); }

    // User 7 and the name Ana are fixed here: the first is what a stored layaway and its sale must
    // show as userId, the second what the log entry must show.
    Layaway reserve(const QList<LayawayItem>& lines, double first = 0, const QString& note = {}) {
        return repo.create(customer, lines, note, 7, "Ana", first);
    }
    // One unit of A priced at the whole total, so total equals the argument and each call takes
    // one unit from stock.
    Layaway reserveFor(double total, double first = 0) { return reserve({lineA(1, total)}, first); }
    // TOTAL gives 0.0 rather than NULL when no row matches, so the sum can be compared before any
    // cash has moved. The filter also states the expected shape of a row: one stored with a
    // register, a user or another category is left out, and the sum comes up short.
    double cash(const QString& type) {
        return f.number(
            "SELECT TOTAL(amount) FROM cash_movements WHERE category = 'Apartados' "
            "AND method = 'Efectivo' AND type = ? AND register_id IS NULL AND "
            "user_id IS NULL",
            {type});
    }
    qint64 cashRows() { return f.countOf("cash_movements"); }
    // Joining with || gives NULL as soon as one part is NULL, so all four columns must be filled
    // for the text to match. The highest id is the entry written last.
    QString lastEntry() {
        return f.text(
            "SELECT kind || '|' || reference || '|' || user_name || '|' || description "
            "FROM activity_log ORDER BY id DESC LIMIT 1");
    }

    // Members are built in the order declared: the clock is set before anything can ask for the
    // time, and the customer's initialiser needs the fixture above it. Keep this order.
    FixedClock clock{kMarch5};
    QuotesLayawaysFixture f;
    LayawayRepository repo;
    std::optional<qint64> customer = f.addCustomer("Marta");
    qint64 productA = 0;
};
INSTANTIATE_ON_BOTH_EXECUTORS(LayawayRepositoryTest);

TEST_P(LayawayRepositoryTest, ReferencesAreACounterOfFiveDigitsAtLeast) {
    struct Case {
        const char* counterBefore;  // nullptr: never drawn
        const char* reference;
    };
    // The counter holds the last number drawn, so "1" leads to 2. Five digits is a minimum width:
    // 99999 is followed by 100000, which is written in full and not cut or wrapped.
    const Case cases[] = {{nullptr, "AP-00001"}, {"1", "AP-00002"}, {"99999", "AP-100000"}};
    for (const Case& c : cases) {
        if (c.counterBefore)
            f.setMeta(DocumentReference::kLayawayCounter, QString::fromLatin1(c.counterBefore));
        EXPECT_EQ(reserveFor(10).reference, QString::fromLatin1(c.reference));
    }
}

TEST_P(LayawayRepositoryTest, AFailedSaveTakesNothingAndLeavesAGap) {
    // Only the payment insert fails, so whatever else the same save has written must be undone
    // with it.
    f.refuse("BEFORE INSERT ON layaway_payments");
    QStringList expected = f.written();
    // The counter is the one thing allowed to differ: it was empty and now reads 1, because the
    // number drawn outlives the rollback. indexOf has to find the empty entry, as replace needs a
    // valid index.
    expected.replace(expected.indexOf("layaway_seq:"), "layaway_seq:1");
    EXPECT_ANY_THROW(reserveFor(1500, 500));
    EXPECT_EQ(f.written(), expected)
        << "no layaway, line, stock or cash: a retry cannot reserve the goods twice";
    f.allowAgain();
    // Number 1 went with the failed save, so the retry gets 2. Stock ends at 9 and not 8, which
    // shows the first attempt took no unit.
    EXPECT_EQ(reserveFor(1500, 500).reference, "AP-00002");
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 9);
}

TEST_P(LayawayRepositoryTest, CreatesTheLayawayWithItsGoodsAndFirstPaymentAtOnce) {
    // Only the middle line counts: 1 × 1500 = 1500. Had the others been kept, the -1 line would
    // have taken 50 off the total and put a unit back into stock.
    const Layaway saved = reserve({lineA(0, 50), lineA(1, 1500), lineA(-1, 50)}, 500, "Para mayo");
    EXPECT_EQ(saved.reference, "AP-00001");
    EXPECT_EQ(saved.date, kMarch5);
    EXPECT_EQ(saved.customerId, customer);
    EXPECT_EQ(saved.userId, 7);
    EXPECT_DOUBLE_EQ(saved.total, 1500) << "lines without a quantity above 0 are dropped";
    EXPECT_DOUBLE_EQ(saved.paid, 500);
    EXPECT_EQ(saved.status, Layaway::kOpen);
    EXPECT_EQ(saved.note, "Para mayo");
    EXPECT_TRUE(saved.closedAt.isEmpty());
    ASSERT_EQ(repo.itemsOf(*saved.id).size(), 1);
    // Amounts are stored as reals, and SQLite writes a whole real as 500.0 when it is joined into
    // text.
    EXPECT_EQ(f.text("SELECT note || ':' || amount || ':' || method FROM layaway_payments"),
              "Abono inicial:500.0:Efectivo");
    EXPECT_DOUBLE_EQ(cash(CashMovement::kIncome), 500);
    EXPECT_EQ(f.text("SELECT note FROM cash_movements"), "Abono de apartado AP-00001");
    EXPECT_EQ(f.text("SELECT kind || ':' || qty || ':' || reference FROM stock_moves"),
              "layaway:-1.0:AP-00001");
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 9);
    EXPECT_EQ(lastEntry(), "sale|AP-00001|Ana|Apartó mercadería por 1500.00");
    EXPECT_EQ(repo.all(Layaway::kOpen).size(), 1);
    EXPECT_TRUE(repo.all(Layaway::kCompleted).isEmpty());
}

TEST_P(LayawayRepositoryTest, AFirstPaymentOfTheTotalIsReadyAtOnceAndNoneOrNoNumberRecordsNothing) {
    // Total 100 less 100 paid leaves nothing owed, so the layaway can be delivered without any
    // call to addPayment.
    EXPECT_TRUE(reserveFor(100, 100).readyToDeliver());
    // A first payment that is zero, negative or NaN counts as none given and is not refused,
    // unlike the same amounts passed to addPayment. The counts below stay at 1, the row of the
    // layaway paid in full above.
    for (double first : {0.0, -5.0, kNaN}) {
        const Layaway saved = reserveFor(100, first);
        EXPECT_DOUBLE_EQ(saved.paid, 0) << first;
    }
    EXPECT_EQ(f.countOf("layaway_payments"), 1);
    EXPECT_EQ(cashRows(), 1);
}

TEST_P(LayawayRepositoryTest, RefusesBadInputAndWritesNothing) {
    // Total 100 with 10 paid leaves 90 owed. The refund limit of 10 and the "90.00" in the
    // delivery sentence both come from these figures.
    const Layaway open = reserveFor(100, 10);
    struct Case {
        const char* label;
        std::function<void()> action;
        const char* sentence;
    };
    // The amounts sit just past each limit: 100.01 is one cent over the total and 10.01 one cent
    // over what was paid. 0.004 is above zero but comes to 0.00 at the cent, so it is refused as
    // no payment at all.
    const Case cases[] = {
        {"no line with a quantity", [&] { reserve({lineA(0, 10)}); },
         "El apartado no tiene productos."},
        {"a price below zero",
         [&] {
             reserve({lineA(1, 10), lineA(1, -1)});
         },
         "El precio de A no puede ser negativo."},
        {"a price that is no number", [&] { reserve({lineA(1, kNaN)}); },
         "El precio de A no es un número válido."},
        {"a first payment above the total", [&] { reserveFor(100, 100.01); },
         "El abono no puede ser mayor que el total."},
        {"a payment that is no number", [&] { repo.addPayment(*open.id, kNaN); },
         "El abono debe ser mayor que cero."},
        {"a payment below zero", [&] { repo.addPayment(*open.id, -5); },
         "El abono debe ser mayor que cero."},
        {"a payment of nothing", [&] { repo.addPayment(*open.id, 0.004); },
         "El abono debe ser mayor que cero."},
        {"a refund above what was paid", [&] { repo.cancel(*open.id, "r", "Ana", 10.01); },
         "No se puede devolver más de lo que el cliente abonó."},
        {"a delivery still owed", [&] { repo.complete(*open.id, "Ana"); },
         "Todavía debe 90.00. El apartado se entrega cuando termina de pagarlo."},
    };
    // Taken after the open layaway is saved, so its rows belong to the baseline.
    const QStringList before = f.written();
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf(c.action), QString::fromUtf8(c.sentence)) << c.label;
        // The snapshot includes the counter, so bad input has to be refused before a number is
        // drawn. That differs from a save that fails in the database, which does use one up.
        EXPECT_EQ(f.written(), before) << c.label << ": no row, counter, cash or stock";
    }
    EXPECT_TRUE(repo.byId(*open.id)->isOpen());
}

TEST_P(LayawayRepositoryTest, APaymentAboveTheBalanceIsRefusedWithItAndTheBalanceIsTaken) {
    // 1500 less 1200 leaves 300 owed, the figure that the sentences below quote.
    const Layaway saved = reserveFor(1500, 1200);
    const QStringList owing300 = f.written();
    struct Refused {
        double amount;
        const char* sentence;
    };
    // One amount is well over the balance and one a single cent over. Both are refused whole: the
    // payment is not cut down to the 300 that would fit.
    for (const Refused& c : {Refused{400, "Debe L 300.00. No se puede abonar de más."},
                             Refused{300.01, "Debe L 300.00. No se puede abonar de más."}}) {
        EXPECT_EQ(messageOf([&] { repo.addPayment(*saved.id, c.amount); }),
                  QString::fromUtf8(c.sentence))
            << c.amount;
        EXPECT_EQ(f.written(), owing300) << c.amount << ": no payment, cash or paid raised";
    }
    // The amount is rounded before it is compared with the balance: 300.004 becomes 300.00, which
    // is exactly what is owed. Comparing the raw value would refuse it. The return value is the
    // balance left.
    EXPECT_DOUBLE_EQ(repo.addPayment(*saved.id, 300.004), 0) << "300.00 to the cent";
    EXPECT_DOUBLE_EQ(repo.byId(*saved.id)->paid, 1500);
    EXPECT_DOUBLE_EQ(f.number("SELECT amount FROM layaway_payments ORDER BY id DESC LIMIT 1"), 300);
    EXPECT_DOUBLE_EQ(f.number("SELECT amount FROM cash_movements ORDER BY id DESC LIMIT 1"), 300);
    EXPECT_DOUBLE_EQ(cash(CashMovement::kIncome), 1500);
    EXPECT_EQ(f.text("SELECT note FROM layaway_payments ORDER BY id DESC LIMIT 1"), "");
    const QStringList paidUp = f.written();
    // Once paid up, the layaway is still open, so the answer is the balance sentence with 0.00 and
    // not the one for a closed layaway.
    EXPECT_EQ(messageOf([&] { repo.addPayment(*saved.id, 50); }),
              "Debe L 0.00. No se puede abonar de más.");
    EXPECT_EQ(f.written(), paidUp) << "nothing owed: no payment and no cash row";
}

TEST_P(LayawayRepositoryTest, PaymentsGoToTheCent) {
    const Layaway saved = reserveFor(100);
    // 33.333 is taken as 33.33, and 100 - 33.33 leaves 66.67. The layaway, the payment row and the
    // cash row must all hold the same rounded amount, or the cash would drift from what customers
    // are credited with.
    EXPECT_DOUBLE_EQ(repo.addPayment(*saved.id, 33.333, "a cuenta"), 66.67);
    EXPECT_DOUBLE_EQ(repo.byId(*saved.id)->paid, 33.33);
    EXPECT_DOUBLE_EQ(f.number("SELECT amount FROM layaway_payments"), 33.33);
    EXPECT_DOUBLE_EQ(cash(CashMovement::kIncome), 33.33);
    EXPECT_EQ(f.text("SELECT note FROM layaway_payments"), "a cuenta");
}

TEST_P(LayawayRepositoryTest, DeliversOnceTheBalanceIsWithinTheTolerance) {
    struct Case {
        double paid;
        const char* refusal;  // empty: delivered
    };
    // 99.995 leaves half a cent owed, which is let through. 99.99 leaves a full cent, which is
    // not.
    const Case cases[] = {
        {99.995, ""},
        {99.99, "Todavía debe 0.01. El apartado se entrega cuando termina de pagarlo."},
    };
    for (const Case& c : cases) {
        const Layaway saved = reserveFor(100);
        // Written straight to the table because addPayment rounds to the cent and could not leave
        // half a cent owed.
        f.db().rawUpdate("UPDATE layaways SET paid = ? WHERE id = ?", {c.paid, *saved.id});
        // An empty refusal starts with the terminating zero, so the comparison is true for the
        // case that must be deliverable.
        EXPECT_EQ(repo.byId(*saved.id)->readyToDeliver(), *c.refusal == 0) << c.paid;
        EXPECT_EQ(messageOf([&] { repo.complete(*saved.id, "Ana"); }), QString::fromUtf8(c.refusal))
            << c.paid;
    }
    // Two layaways were tried and one delivered, so a refused delivery leaves no sale behind.
    EXPECT_EQ(f.countOf("sales"), 1);
}

TEST_P(LayawayRepositoryTest, DeliveryIsAPaidSaleThatMovesNoStockAndRecordsNoPayment) {
    const Layaway saved = reserveFor(1500, 1500);
    const qint64 entriesBefore = f.countOf("activity_log");
    // Luis hands over the goods while user 7 made the layaway. The name passed here reaches the
    // log entry, but the sale keeps the layaway's user.
    const Sale sale = repo.complete(*saved.id, "Luis");
    EXPECT_EQ(sale.status, Sale::kPaid);
    EXPECT_DOUBLE_EQ(sale.total, 1500);
    EXPECT_DOUBLE_EQ(sale.paid, 1500);
    EXPECT_EQ(sale.customerId, customer);
    EXPECT_EQ(sale.userId, 7) << "the user who made the layaway";
    EXPECT_EQ(sale.note, "Entrega del apartado AP-00001");
    EXPECT_TRUE(sale.caiNumber.isEmpty()) << "SAR is not configured";
    // The money was recorded when the layaway was paid. A payment row on the sale as well would
    // count the same 1500 twice.
    EXPECT_EQ(f.countOf("sale_payments"), 0);
    EXPECT_EQ(f.countOf("sale_items"), 1);
    EXPECT_EQ(f.countOf("stock_moves"), 1) << "only the reservation's";
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 9);
    const Layaway delivered = *repo.byId(*saved.id);
    EXPECT_EQ(delivered.status, Layaway::kCompleted);
    EXPECT_EQ(delivered.saleId, sale.id);
    EXPECT_FALSE(delivered.closedAt.isEmpty());
    EXPECT_EQ(f.countOf("activity_log"), entriesBefore + 2)
        << "the sale's entry and the delivery's";
    // The delivery's entry must be written after the sale's, because lastEntry reads the highest
    // id.
    EXPECT_EQ(lastEntry(), "sale|" + sale.reference + "|Luis|Entregó el apartado AP-00001");
}

// A layaway kept from before its lines were summed to the cent holds a total a
// cent above what its weighed lines now come to: paid in full, it delivers a
// paid sale, not one that owes or hands back a cent.
TEST_P(LayawayRepositoryTest, AnOlderLayawayPaidInFullDeliversAPaidSale) {
    // 4.732 × 97.82 = 462.88424 and 0.981 × 97.82 = 95.96142. Rounded line by line they give
    // 462.88 + 95.96 = 558.84, while rounding only the sum, 558.84566, gives 558.85.
    const Layaway saved = reserve({lineA(4.732, 97.82), lineA(0.981, 97.82)});
    EXPECT_DOUBLE_EQ(saved.total, 558.84);
    // Puts the total rounded at the end into the row. The sale is worked out again from the lines,
    // and its paid amount must follow its own total, not the 558.85 stored here.
    f.db().execute("UPDATE layaways SET total = 558.85, paid = 558.85 WHERE id = ?", {*saved.id});
    const Sale sale = repo.complete(*saved.id, "Luis");
    EXPECT_EQ(sale.status, Sale::kPaid);
    EXPECT_DOUBLE_EQ(sale.total, 558.84);
    EXPECT_DOUBLE_EQ(sale.paid, 558.84);
}

TEST_P(LayawayRepositoryTest, UnderSarTheDeliveryTakesANumberOnlyWhenItIsSaved) {
    // Both are paid in full before SAR is configured, so the invoice number comes from the
    // settings in force at delivery.
    const Layaway first = reserveFor(100, 100);
    const Layaway second = reserveFor(100, 100);
    f.configureSar(5);
    EXPECT_EQ(repo.complete(*first.id, "Ana").caiNumber, "000-001-01-00000005");
    EXPECT_EQ(f.nextInvoiceNumber(), 6);

    // Delivery has to update the layaway to close it, and that update now fails. The sale and its
    // invoice number must be undone too, so the next number stays 6 and the retry below gets it.
    // Unlike layaway references, these numbers may leave no gap.
    f.refuse("BEFORE UPDATE ON layaways");
    const QStringList before = f.written();
    EXPECT_ANY_THROW(repo.complete(*second.id, "Ana"));
    EXPECT_EQ(f.written(), before) << "no sale, no number used";
    EXPECT_TRUE(repo.byId(*second.id)->isOpen());
    f.allowAgain();
    EXPECT_EQ(repo.complete(*second.id, "Ana").caiNumber, "000-001-01-00000006");
}

TEST_P(LayawayRepositoryTest, CancellingPutsTheGoodsBackAndPaysOutTheRefund) {
    struct Case {
        const char* note;
        const char* reason;
        double refund;
        const char* storedNote;
        const char* entry;
    };
    // The cases share one fixture, so the references run from AP-00001 to AP-00004 in this order,
    // and a case added in between shifts the ones after it. A reason is trimmed and joined to an
    // existing note with " · ". Without a reason the note stays as it was, and a NaN refund counts
    // as none.
    const Case cases[] = {
        {"prev", "r", 200, "prev · Cancelado: r",
         "Canceló el apartado AP-00001 y devolvió 200.00. Motivo: r"},
        {"prev", "", 0, "prev", "Canceló el apartado AP-00002"},
        {"", "  no volvió  ", 300, "Cancelado: no volvió",
         "Canceló el apartado AP-00003 y devolvió 300.00. Motivo: no volvió"},
        {"", "", kNaN, "", "Canceló el apartado AP-00004"},
    };
    for (const Case& c : cases) {
        // Two units at 150 make 300, paid in full at once. Stock goes from 10 to 8 and must be
        // back at 10 before the next case starts.
        const Layaway saved = reserve({lineA(2, 150)}, 300, QString::fromUtf8(c.note));
        // Counted after the first payment's own cash row, so the difference below can only come
        // from the cancellation.
        const qint64 rowsBefore = cashRows();
        // Expenses add up across the cases: 200 after the first, 500 after the third. Hence the
        // check on the difference and not on the sum.
        const double paidOut = cash(CashMovement::kExpense);
        EXPECT_DOUBLE_EQ(f.stockOf("A"), 8);
        repo.cancel(*saved.id, QString::fromUtf8(c.reason), "Ana", c.refund);
        const Layaway cancelled = *repo.byId(*saved.id);
        EXPECT_EQ(cancelled.status, Layaway::kCancelled);
        EXPECT_EQ(cancelled.note, QString::fromUtf8(c.storedNote));
        EXPECT_FALSE(cancelled.closedAt.isEmpty());
        EXPECT_DOUBLE_EQ(cancelled.paid, 300) << "the payments stay as they were";
        EXPECT_DOUBLE_EQ(f.stockOf("A"), 10);
        // NaN > 0 is false, so the last case expects no cash row.
        const bool refunded = c.refund > 0;
        EXPECT_EQ(cashRows(), rowsBefore + (refunded ? 1 : 0)) << c.entry;
        EXPECT_DOUBLE_EQ(cash(CashMovement::kExpense) - paidOut, refunded ? c.refund : 0);
        EXPECT_EQ(lastEntry(), "sale|" + saved.reference + "|Ana|" + QString::fromUtf8(c.entry));
    }
    // The return is a move of its own with a positive quantity and a reference marked as a
    // cancellation. The reservation's move is not deleted.
    EXPECT_EQ(f.text("SELECT kind || ':' || qty || ':' || reference FROM stock_moves ORDER BY id "
                     "DESC LIMIT 1"),
              "layaway:2.0:Cancelación AP-00004");
}

TEST_P(LayawayRepositoryTest, AClosedOrMissingLayawayRefusesEveryOperation) {
    const Layaway delivered = reserveFor(100, 100);
    repo.complete(*delivered.id, "Ana");
    const Layaway cancelled = reserveFor(100);
    repo.cancel(*cancelled.id, {}, "Ana", 0);
    const QStringList before = f.written();
    const QString closed = "Ese apartado ya está cerrado.";
    const QString missing = "Ese apartado ya no existe.";
    struct Case {
        qint64 id;
        QString sentence;
    };
    // One layaway closed by delivery, one by cancellation, and an id that was never stored. The
    // first two share a sentence, so callers cannot tell from it how the layaway was closed.
    for (const Case& c :
         {Case{*delivered.id, closed}, Case{*cancelled.id, closed}, Case{999, missing}}) {
        EXPECT_EQ(messageOf([&] { repo.addPayment(c.id, 10); }), c.sentence) << c.id;
        EXPECT_EQ(messageOf([&] { repo.complete(c.id, "Ana"); }), c.sentence) << c.id;
        EXPECT_EQ(messageOf([&] { repo.cancel(c.id, "r", "Ana", 0); }), c.sentence) << c.id;
    }
    EXPECT_EQ(f.written(), before);
    EXPECT_FALSE(repo.byId(999));
}

TEST_P(LayawayRepositoryTest, ListsByStatusNewestFirst) {
    const Layaway older = reserveFor(10);
    clock.advance(60);
    const Layaway newer = reserveFor(10);
    // Has the same clock time as the one before it, but is cancelled next, so it must be missing
    // from the open list and alone in the cancelled one.
    const Layaway other = reserveFor(10);
    repo.cancel(*other.id, {}, "Ana", 0);
    QStringList open;
    for (const Layaway& layaway : repo.all(Layaway::kOpen))
        open << layaway.reference;
    EXPECT_EQ(open, (QStringList{newer.reference, older.reference}));
    EXPECT_EQ(repo.all(Layaway::kCancelled).size(), 1);
}

TEST_P(LayawayRepositoryTest, TheRoadFromReservationToDeliveryAndToCancellation) {
    const qint64 shirt = f.addProduct("CAM", 3);
    const qint64 red = f.addVariant(shirt, "CAM-R", 5);
    // The variant line carries both ids: the product it belongs to and the variant whose stock is
    // taken. CAM itself starts at 3 and the variant at 5, so taking from the wrong one shows in
    // the figures below.
    LayawayItem redShirt = QuotesLayawaysFixture::layawayLine("CAM-R", 1, 200);
    redShirt.productId = shirt;
    redShirt.variantId = red;

    // 1300 + 200 = 1500. After 500 down, the payments of 700 and 300 leave 300 and then 0.
    const Layaway sold = reserve({lineA(1, 1300), redShirt}, 500);
    EXPECT_DOUBLE_EQ(sold.total, 1500);
    EXPECT_DOUBLE_EQ(repo.addPayment(*sold.id, 700), 300);
    EXPECT_DOUBLE_EQ(repo.addPayment(*sold.id, 300), 0);
    const Sale sale = repo.complete(*sold.id, "Ana");
    EXPECT_EQ(sale.status, Sale::kPaid);
    EXPECT_DOUBLE_EQ(sale.paid, 1500);
    EXPECT_EQ(f.countOf("sale_payments"), 0);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 9) << "down once, at the reservation";
    EXPECT_DOUBLE_EQ(f.variantStockOf(red), 4);
    EXPECT_DOUBLE_EQ(f.stockOf("CAM"), 3) << "a variant line moves only the variant's stock";
    EXPECT_EQ(f.countOf("stock_moves"), 1) << "the product line's reservation, nothing at delivery";
    EXPECT_DOUBLE_EQ(cash(CashMovement::kIncome), 1500);
    EXPECT_DOUBLE_EQ(f.number("SELECT TOTAL(amount) FROM layaway_payments"), 1500);

    // The total is 500 and paid at once. Stock of A goes from 9 to 8 and back to 9, and the
    // variant from 4 to 3 and back to 4.
    const Layaway dropped = reserve({lineA(1, 300), redShirt}, 500);
    repo.cancel(*dropped.id, "Se arrepintió", "Ana", 200);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 9) << "back once";
    EXPECT_DOUBLE_EQ(f.variantStockOf(red), 4);
    // One move from the sold layaway, plus a reservation and a return for A from this one. The
    // variant line adds no row in either direction.
    EXPECT_EQ(f.countOf("stock_moves"), 3);
    EXPECT_DOUBLE_EQ(cash(CashMovement::kExpense), 200);
    EXPECT_EQ(f.number("SELECT COUNT(*) FROM cash_movements WHERE type = 'expense'"), 1);
    // 1500 + 500: the refund is an expense of its own and does not lower the income already
    // recorded.
    EXPECT_DOUBLE_EQ(cash(CashMovement::kIncome), 2000);
}

TEST(LayawayRecord, BalanceProgressAndReadiness) {
    struct Case {
        double total;
        double paid;
        const char* status;
        double balance;
        double progress;
        bool ready;
    };
    // A total of 0 gives progress 0 instead of dividing by zero, yet counts as ready. Paying 150
    // of 100 stops at balance 0 and progress 1, and a paid amount of -10 counts as 0, so the
    // balance is 100 and not 110. A completed layaway is never ready, even when fully paid.
    const Case cases[] = {
        {0, 0, "open", 0, 0, true},
        {100, 40, "open", 60, 0.4, false},
        {100, 150, "open", 0, 1, true},
        {100, -10, "open", 100, 0, false},
        {100, 99.995, "open", 0.005, 0.99995, true},
        {100, 99.99, "open", 0.01, 0.9999, false},
        {100, 100, "completed", 0, 1, false},
    };
    for (const Case& c : cases) {
        Layaway layaway;
        layaway.total = c.total;
        layaway.paid = c.paid;
        layaway.status = QString::fromLatin1(c.status);
        EXPECT_NEAR(layaway.balance(), c.balance, 1e-9) << c.total << " " << c.paid;
        EXPECT_NEAR(layaway.progress(), c.progress, 1e-9) << c.total << " " << c.paid;
        EXPECT_EQ(layaway.readyToDeliver(), c.ready) << c.total << " " << c.paid << " " << c.status;
    }
}

}  // namespace
