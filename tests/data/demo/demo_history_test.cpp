/*
 * Checks the past that DemoHistory writes into a fresh company: purchases, sales spread over sixty
 * days, expenses, batches and cash registers. HistoryShop builds the catalogue and the people,
 * then a test runs the steps it needs and reads the tables back with plain SQL. The parameterised
 * tests run on both executors and share one generator per test, so a second history object goes on
 * with the draws of the first. Sales must be recorded before they are spread, and spread before
 * the registers are seeded, because a closed register counts the cash payments by their dates. The
 * last test compares whole loads.
 */
#include "data/demo/demo_history.h"

#include "core/date_time_text.h"
#include "core/money.h"
#include "data/cash/register_repository.h"
#include "data/company/local_db.h"
#include "data/demo/demo_random.h"
#include "data/people/customer_repository.h"
#include "data/people/supplier_repository.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// A Wednesday afternoon.
const QDateTime kMoment(QDate(2026, 6, 17), QTime(14, 30));
// The day of kMoment as yyMMdd. References carry the day of the load, even on purchases and sales
// dated weeks earlier.
const QString kMomentStamp = QStringLiteral("260617");

// Drops the time of the moment and puts the given one in its place, midnight by default:
// daysBack(kMoment, 3, 7, 59) is 14 June at 07:59. The product is taken in 64 bits because the
// seconds of about 24,900 days no longer fit in an int.
QDateTime daysBack(const QDateTime& moment, int n, int hour = 0, int minute = 0) {
    return {moment.addSecs(-qint64(n) * 24 * 60 * 60).date(), QTime(hour, minute)};
}

// Gives the text form in which the tables hold their dates, so a test can compare a column with it
// or bind it in a WHERE clause.
QString stamp(const QDateTime& moment) {
    return DateTimeText::isoLocal(moment);
}

// A NULL column reads as an empty text here, so comparing with QString() accepts both NULL and ''.
// Where the difference matters the tests ask the value for isNull() instead.
QString text(const Row& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toString();
}

// A NULL column reads as 0 here.
double number(const Row& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toDouble();
}

// A fresh company with a hand-made catalogue of seven products (the fifth
// sold by fraction, costing half its price), three suppliers and four
// customers, the first two on credit terms, reached through a connection
// of the history's own as a load's worker reaches it.
struct HistoryShop {
    TempCompany company;
    // Declared after the company, so it is opened once the company has been built and closed
    // before the company is torn down.
    std::unique_ptr<AppDb> exec = LocalDb::instance().database().openSibling();
    QList<Product> products;
    QList<Supplier> suppliers;
    QList<Customer> customers;

    HistoryShop() {
        for (int i = 0; i < 7; ++i)
            addProduct(i);
        const SupplierRepository supplierRepository(exec.get());
        for (const char* name : {"Distribuidora Norte", "Granos del Valle", "Lácteos Sula"}) {
            Supplier supplier;
            supplier.name = QString::fromUtf8(name);
            // The id has to be kept in the list, because the tests dereference it to find out
            // whose purchase a row is.
            supplier.id = supplierRepository.create(supplier);
            suppliers << supplier;
        }
        const CustomerRepository customerRepository(exec.get());
        for (int i = 0; i < 4; ++i) {
            Customer customer;
            customer.name = QStringLiteral("Cliente %1").arg(i);
            // Customers 0 and 1 get 30 days and the others none; the sales test relies on this to
            // tell who may buy on credit.
            customer.creditDays = i < 2 ? 30 : 0;
            customer.id = customerRepository.create(customer);
            customers << customer;
        }
    }

    // The position is readable from the code, which lets a test go from a stored line back to its
    // product. Prices rise by 2.50 from 10.35, so half of one ends in half a cent: product 0 costs
    // 5.175 and product 4 costs 10.175. That is why the cost checks round to cents first.
    void addProduct(int position) {
        Product product;
        product.code = QStringLiteral("P%1").arg(position);
        product.name = QStringLiteral("Producto ") + product.code;
        product.price = 10.35 + 2.5 * position;
        product.cost = product.price / 2;
        product.fraction = position == 4;
        product.id = company.addProduct(product.code, product.name, product.price, 0);
        // The helper that adds the product is not given the fraction flag, so it is written here
        // to make the row agree with the Product in the list.
        exec->rawUpdate(QStringLiteral("UPDATE products SET fraction = ? WHERE id = ?"),
                        {product.fraction ? 1 : 0, *product.id});
        products << product;
    }

    Rows rows(const QString& sql, const QVariantList& args = {}) const {
        return exec->rawQuery(sql, args);
    }
    // Reads the first column of the first row, so the query must give at least one row. An
    // aggregate without GROUP BY does, even over an empty table.
    qint64 count(const QString& sql, const QVariantList& args = {}) const {
        return rows(sql, args).first().values().first().toLongLong();
    }

    // Every step of the history that draws, in the load's order.
    void loadHistory(DemoRandom& random, const QDateTime& moment) {
        // Holds the clock at the moment for the whole load, so what is stamped with the current
        // time comes out the same in each run.
        FixedClock clock(moment);
        DemoHistory history(*exec, random, moment);
        history.recordPurchases(products, suppliers);
        history.recordSales(products, customers);
        // Has to follow recordSales, since it moves sales that are already in the table to their
        // past dates.
        history.spreadSales();
        history.recordExpenses();
        history.createBatches(products);
        // Comes after the sales have been spread: the expected cash is summed from payments dated
        // inside each past day.
        history.seedRegisters();
    }
};

// GoogleTest builds a new fixture for each test and executor, so each one starts with an empty
// history and the generator at its seed.
class DemoHistoryTest : public OnBothExecutors {
protected:
    // The object works on the shop's connection and on random_, so calling this twice in one test
    // does not repeat the same draws.
    DemoHistory history(const QDateTime& moment = kMoment) {
        return {*shop_.exec, random_, moment};
    }

    // Records under a clock fixed at the moment, then redates. Returns the number recorded, which
    // the caller can hold against the rows in the table.
    int recordAndSpreadSales(const QDateTime& moment = kMoment) {
        FixedClock clock(moment);
        DemoHistory past = history(moment);
        const int recorded = past.recordSales(shop_.products, shop_.customers);
        past.spreadSales();
        return recorded;
    }

    HistoryShop shop_;
    DemoRandom random_{7};
};
INSTANTIATE_ON_BOTH_EXECUTORS(DemoHistoryTest);

// Each supplier sells once in the first round, 58 days back, and once in the second, 25 days back.
// In order of id, rows 0 to 2 are the first round and rows 3 to 5 the second.
TEST_P(DemoHistoryTest, PurchasesTwicePerSupplierLieFiftyEightAndTwentyFiveDaysBack) {
    {
        FixedClock clock(kMoment);
        EXPECT_EQ(history().recordPurchases(shop_.products, shop_.suppliers), 6);
    }
    const Rows purchases = shop_.rows(QStringLiteral(
        "SELECT id, reference, date, supplier_id, total, paid, status, due_date FROM purchases "
        "ORDER BY id"));
    ASSERT_EQ(purchases.size(), 6);
    for (qsizetype k = 0; k < purchases.size(); ++k) {
        SCOPED_TRACE(k);
        const Row& purchase = purchases.at(k);
        const int age = k < 3 ? 58 : 25;
        const QDateTime date = DateTimeText::parseIsoLocal(text(purchase, "date"));
        EXPECT_EQ(date.date(), daysBack(kMoment, age).date());
        EXPECT_EQ(date.time().hour(), 8);
        EXPECT_EQ(date.time().second(), 0);
        // The reference keeps the day of the load although the date has moved to the past.
        EXPECT_TRUE(text(purchase, "reference").startsWith(QStringLiteral("C-") + kMomentStamp));
        EXPECT_EQ(purchase.value(QStringLiteral("supplier_id")).toLongLong(),
                  *shop_.suppliers.at(k % 3).id);
        // Counts the payments that do not share the purchase's date, so a purchase that was
        // redated without its payments would fail here.
        EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM purchase_payments "
                                             "WHERE purchase_id = ? AND date <> ?"),
                              {purchase.value(QStringLiteral("id")), text(purchase, "date")}),
                  0);
        // Seven products shared among three suppliers make 3, 2 and 2 lines, and each line leaves
        // one stock move with the purchase's own date.
        EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM stock_moves WHERE kind = "
                                             "'purchase' AND reference = ? AND date = ?"),
                              {text(purchase, "reference"), text(purchase, "date")}),
                  k % 3 == 0 ? 3 : 2);
        if (k == 3) {
            // Supplier 0's second purchase: 60 % owed, overdue since 5 days.
            EXPECT_EQ(text(purchase, "status"), QStringLiteral("credit"));
            // 60 percent of the total is rounded to cents, which may be off by half a cent; 0.006
            // leaves room for that and no more.
            EXPECT_NEAR(number(purchase, "total") - number(purchase, "paid"),
                        0.6 * number(purchase, "total"), 0.006);
            // The purchase is of 23 May, 25 days before the load, and falls due 20 days later.
            EXPECT_EQ(text(purchase, "due_date"), QStringLiteral("2026-06-12"));
        } else {
            EXPECT_DOUBLE_EQ(number(purchase, "paid"), number(purchase, "total"));
            EXPECT_EQ(text(purchase, "due_date"), QString());
        }
    }
    // The activity log keeps the day of the load; only the documents themselves are moved to the
    // past.
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM activity_log WHERE kind = "
                                         "'purchase' AND date NOT LIKE '2026-06-17T%'")),
              0);
}

TEST_P(DemoHistoryTest, PurchaseLinesTakeTheCatalogueCostAndTheirQuantities) {
    {
        FixedClock clock(kMoment);
        history().recordPurchases(shop_.products, shop_.suppliers);
    }
    const Rows lines = shop_.rows(
        QStringLiteral("SELECT i.purchase_id, i.code, i.qty, i.cost FROM purchase_items i "
                       "JOIN purchases p ON p.id = i.purchase_id ORDER BY i.purchase_id, i.id"));
    // Two rounds over seven products, each bought once per round.
    ASSERT_EQ(lines.size(), 14);
    // Ids rise by one with each purchase, so the three of the first round lie below this one.
    const qint64 firstOfSecondAge =
        shop_.count(QStringLiteral("SELECT MIN(id) FROM purchases")) + 3;
    int dearer = 0;
    for (const Row& line : lines) {
        SCOPED_TRACE(text(line, "code").toStdString());
        // The number after the P is the product's place in the list: P4 gives 4.
        const Product& product = shop_.products.at(text(line, "code").mid(1).toInt());
        const bool secondAge =
            line.value(QStringLiteral("purchase_id")).toLongLong() >= firstOfSecondAge;
        const double catalogue = Money::roundCents(product.cost);
        const double cost = number(line, "cost");
        // A second round line may stay at the catalogue's cost or rise by 8 percent, as the draw
        // decides. For product 0, 5.175 times 1.08 is 5.589, stored as 5.59. A first round line
        // has to match the catalogue, so it goes to the other branch whatever its cost.
        if (secondAge && cost != catalogue) {
            // 8 % on the catalogue's cost, never on what the first purchase left.
            EXPECT_DOUBLE_EQ(cost, Money::roundCents(product.cost * 1.08));
            ++dearer;
        } else {
            EXPECT_DOUBLE_EQ(cost, catalogue);
        }
        const double qty = number(line, "qty");
        if (product.fraction) {
            EXPECT_DOUBLE_EQ(qty, 120);
        } else {
            EXPECT_GE(qty, 40);
            EXPECT_LE(qty, 99);
            // Cutting off the decimals must change nothing, so the quantity is a whole number.
            EXPECT_DOUBLE_EQ(qty, double(qint64(qty)));
        }
    }
    // Without at least one dearer line the 8 percent rule above would go unchecked.
    EXPECT_GT(dearer, 0);
}

// The days are filled evenly in order of id, oldest first. With 120 sales, sale 0 lies 59 days
// back, sale 60 lies 29 days back and sale 119 falls on the day of the load.
TEST_P(DemoHistoryTest, SaleIAtItsShareOfTheSixtyDaysWithItsPaymentsAndMoves) {
    const int recorded = recordAndSpreadSales();
    const Rows sales =
        shop_.rows(QStringLiteral("SELECT id, reference, date FROM sales ORDER BY id"));
    ASSERT_EQ(sales.size(), recorded);
    // From sixty sales on, the share moves by at most one day from a sale to the next, so no day
    // is left without one.
    ASSERT_GE(recorded, 60);
    const qsizetype n = sales.size();
    for (qsizetype i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const QDateTime date = DateTimeText::parseIsoLocal(text(sales.at(i), "date"));
        // The division is between integers and rounds down, so the last sale gives 59 at most and
        // the result does not go below day 0.
        EXPECT_EQ(date.date(), daysBack(kMoment, 59 - int(60 * i / n)).date());
        EXPECT_GE(date.time(), QTime(8, 0));
        EXPECT_LE(date.time(), QTime(19, 59));
        EXPECT_EQ(date.time().second(), 0);
        EXPECT_TRUE(text(sales.at(i), "reference").startsWith(QStringLiteral("V-") + kMomentStamp));
    }
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM sale_payments p JOIN sales s "
                                         "ON s.id = p.sale_id WHERE p.date <> s.date")),
              0);
    // Moves are tied to their sale by the reference, so they need redating of their own along with
    // the payments.
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM stock_moves m JOIN sales s "
                                         "ON s.reference = m.reference WHERE m.kind = 'sale' "
                                         "AND m.date <> s.date")),
              0);
    // Each sold line takes its product out of stock with one move, so the two tables grow
    // together.
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM sale_items")),
              shop_.count(QStringLiteral("SELECT COUNT(*) FROM stock_moves WHERE kind = 'sale'")));
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM activity_log WHERE kind = "
                                         "'sale' AND date NOT LIKE '2026-06-17T%'")),
              0);
}

// The same sales are spread again for each moment. At 14:30 none may lie after 14:00, at 06:00
// they all sit at the opening hour of 08:00, and at 21:10 the whole day up to 19:59 is open to
// them.
TEST_P(DemoHistoryTest, TodaysSalesStopAtTheHourOfTheLoad) {
    recordAndSpreadSales();
    struct Case {
        QTime at;
        QTime latest;
        bool allAtLatest;
    };
    const std::array cases{Case{QTime(14, 30), QTime(14, 0), false},
                           Case{QTime(6, 0), QTime(8, 0), true},
                           Case{QTime(21, 10), QTime(19, 59), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.toString().toStdString());
        const QDateTime moment(kMoment.date(), c.at);
        history(moment).spreadSales();
        // The dates are ISO texts, which sort in the order of time, so comparing with midnight as
        // text selects the sales of that day.
        const Rows today = shop_.rows(QStringLiteral("SELECT date FROM sales WHERE date >= ?"),
                                      {stamp(QDateTime(kMoment.date(), QTime(0, 0)))});
        // An empty list would let the loop below pass without checking a sale.
        ASSERT_FALSE(today.isEmpty());
        for (const Row& sale : today) {
            const QTime time = DateTimeText::parseIsoLocal(text(sale, "date")).time();
            EXPECT_GE(time, QTime(8, 0));
            EXPECT_LE(time, c.latest);
            // An hour already over may have any minute, such as 13:47 for a load at 14:30. A sale
            // in the hour of the load stands on the full hour, and before opening that holds for
            // them all.
            if (c.allAtLatest || time.hour() >= c.at.hour()) {
                EXPECT_EQ(time, QTime(time.hour(), 0)) << time.toString().toStdString();
            }
        }
    }
}

TEST_P(DemoHistoryTest, SalesHoldTheirDrawnLinesAndCreditSalesOweSeventyPercent) {
    recordAndSpreadSales();
    // A product may appear once in a sale, so any group of two or more lines with the same code is
    // an error.
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM (SELECT sale_id FROM sale_items "
                                         "GROUP BY sale_id, code HAVING COUNT(*) > 1)")),
              0);
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM sale_items WHERE code <> 'P4' "
                                         "AND qty NOT IN (1, 2, 3)")),
              0);
    // P4 is the product sold by fraction, so its quantities go in steps of a half; the others are
    // whole, from 1 to 3.
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM sale_items WHERE code = 'P4' "
                                         "AND qty NOT IN (0.5, 1, 1.5, 2, 2.5, 3)")),
              0);
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM sales s WHERE ABS(s.total - "
                                         "(SELECT SUM(total) FROM sale_items WHERE sale_id = "
                                         "s.id)) > 0.005")),
              0);
    // The join gives one row per payment, so matching the number of sales below is what one
    // payment for each sale gives.
    const Rows sales = shop_.rows(
        QStringLiteral("SELECT s.total, s.status, s.customer_id, p.method, p.amount FROM sales s "
                       "JOIN sale_payments p ON p.sale_id = s.id ORDER BY s.id"));
    ASSERT_EQ(sales.size(), shop_.count(QStringLiteral("SELECT COUNT(*) FROM sales")));
    int credit = 0;
    QSet<QString> methods;
    for (const Row& sale : sales) {
        const double total = number(sale, "total");
        methods << text(sale, "method");
        if (text(sale, "status") != QStringLiteral("credit")) {
            EXPECT_DOUBLE_EQ(number(sale, "amount"), total);
            continue;
        }
        ++credit;
        // The customer pays 30 percent at once and owes the rest: of 200.00, 60.00 is paid and
        // 140.00 remains. The margin covers rounding to cents.
        EXPECT_NEAR(number(sale, "amount"), 0.3 * total, 0.006);
        EXPECT_EQ(text(sale, "method"), QStringLiteral("Efectivo"));
        const qint64 customer = sale.value(QStringLiteral("customer_id")).toLongLong();
        EXPECT_TRUE(customer == *shop_.customers.at(0).id || customer == *shop_.customers.at(1).id)
            << customer;
    }
    // Makes sure the credit branch above ran at least once.
    EXPECT_GT(credit, 0);
    EXPECT_EQ(methods, (QSet<QString>{QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"),
                                      QStringLiteral("Transferencia")}));
    // Some sales must belong to no customer.
    EXPECT_GT(shop_.count(QStringLiteral("SELECT COUNT(*) FROM sales WHERE customer_id IS NULL")),
              0);
}

// Each load writes six expenses for the previous month and the same six for the current one, at
// fixed amounts.
TEST_P(DemoHistoryTest, ExpensesFallOnTheFifthOfThePreviousAndTheCurrentMonth) {
    struct Case {
        QDateTime moment;
        QString previous;
        QString current;
    };
    // January checks that the previous month goes back to December of the year before. It also
    // shows that the fifth is used even when the load, on the third, comes before it.
    const std::array cases{
        Case{QDateTime(QDate(2027, 1, 3), QTime(9, 0)), QStringLiteral("2026-12-05T00:00:00.000"),
             QStringLiteral("2027-01-05T00:00:00.000")},
        Case{kMoment, QStringLiteral("2026-05-05T00:00:00.000"),
             QStringLiteral("2026-06-05T00:00:00.000")}};
    const QStringList descriptions{
        QStringLiteral("Sueldos del personal"), QStringLiteral("Alquiler del local"),
        QStringLiteral("Energía eléctrica"),    QStringLiteral("Agua"),
        QStringLiteral("Internet y teléfono"),  QStringLiteral("Combustible de reparto")};
    const QStringList categories{
        QStringLiteral("Planilla"),          QStringLiteral("Alquiler"),
        QStringLiteral("Servicios básicos"), QStringLiteral("Servicios básicos"),
        QStringLiteral("Servicios básicos"), QStringLiteral("Transporte")};
    const std::array amounts{9000.0, 4500.0, 1850.0, 320.0, 890.0, 1200.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current.toStdString());
        // Clears the rows of the previous case so that twelve are expected each time. The
        // categories stay.
        shop_.exec->execute(QStringLiteral("DELETE FROM expenses"));
        history(c.moment).recordExpenses();
        const Rows expenses = shop_.rows(QStringLiteral(
            "SELECT date, category, description, amount, method, user_name, cash_movement_id "
            "FROM expenses ORDER BY id"));
        ASSERT_EQ(expenses.size(), 12);
        for (qsizetype k = 0; k < expenses.size(); ++k) {
            const Row& expense = expenses.at(k);
            EXPECT_EQ(text(expense, "date"), k < 6 ? c.previous : c.current);
            EXPECT_EQ(text(expense, "category"), categories.at(k % 6));
            EXPECT_EQ(text(expense, "description"), descriptions.at(k % 6));
            EXPECT_DOUBLE_EQ(number(expense, "amount"), amounts.at(std::size_t(k % 6)));
            EXPECT_EQ(text(expense, "method"), QStringLiteral("Efectivo"));
            EXPECT_EQ(text(expense, "user_name"), QStringLiteral("Demo"));
            EXPECT_TRUE(expense.value(QStringLiteral("cash_movement_id")).isNull());
        }
    }
    // The expenses are paid in cash but touch no register, so no cash movement may appear beside
    // them.
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM cash_movements")), 0);
    // Two loads have run by now, and a count of four means the second reused the categories of the
    // first.
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM expense_categories WHERE name IN "
                                         "('Planilla', 'Alquiler', 'Servicios básicos', "
                                         "'Transporte')")),
              4);
}

// The first six products get one batch each and the seventh none. No clock is fixed here, so
// created_at has to come from the moment handed to the history.
TEST_P(DemoHistoryTest, BatchesExpireAtTheirOffsetsAndLeaveTheStock) {
    EXPECT_EQ(history().createBatches(shop_.products), 6);
    const Rows batches = shop_.rows(QStringLiteral(
        "SELECT product_id, code, qty, expiry, note, created_at FROM batches ORDER BY id"));
    ASSERT_EQ(batches.size(), 6);
    // Days from the load to the expiry: the first batch expired on 13 June, the second expires on
    // 23 June and the third on 5 July.
    const std::array offsets{-4, 6, 18, 120, 140, 160};
    for (qsizetype l = 0; l < batches.size(); ++l) {
        SCOPED_TRACE(l);
        const Row& batch = batches.at(l);
        EXPECT_EQ(batch.value(QStringLiteral("product_id")).toLongLong(), *shop_.products.at(l).id);
        EXPECT_EQ(text(batch, "code"), shop_.products.at(l).code);
        EXPECT_EQ(text(batch, "expiry"),
                  DateTimeText::day(kMoment.date().addDays(offsets.at(std::size_t(l)))));
        const double qty = number(batch, "qty");
        EXPECT_GE(qty, 6);
        EXPECT_LE(qty, 23);
        EXPECT_EQ(text(batch, "note"), QString());
        EXPECT_EQ(text(batch, "created_at"), stamp(kMoment));
    }
    // A batch describes goods without adding them, so neither moves nor stock may change.
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM stock_moves")), 0);
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM products WHERE stock <> 0")), 0);

    // Fewer than six products give one batch each, and an empty list gives none; with the six from
    // before that makes eight.
    EXPECT_EQ(history().createBatches(shop_.products.mid(0, 2)), 2);
    EXPECT_EQ(history().createBatches({}), 0);
    EXPECT_EQ(shop_.count(QStringLiteral("SELECT COUNT(*) FROM batches")), 8);
}

TEST_P(DemoHistoryTest, ClosedRegistersCountTheCashBetweenOpeningAndClosing) {
    // Three days back: two cash payments on the edges of the day's register,
    // and a card payment and cash before the opening and after the closing
    // that it leaves out.
    struct Payment {
        int hour;
        int minute;
        const char* method;
        double amount;
    };
    // The cash at 08:00 and at 19:30 counts, so both edges belong to the register: 500 + 100 + 50
    // = 650. The 40 before opening, the 30 after closing and the 70 by card stay out. No sale is
    // recorded, so the sum rests on the payments alone.
    for (const Payment& p : {Payment{7, 59, "Efectivo", 40}, Payment{8, 0, "Efectivo", 100},
                             Payment{12, 0, "Tarjeta", 70}, Payment{19, 30, "Efectivo", 50},
                             Payment{19, 45, "Efectivo", 30}})
        shop_.exec->insert(QStringLiteral("sale_payments"),
                           {{QStringLiteral("sale_id"), 1},
                            {QStringLiteral("date"), stamp(daysBack(kMoment, 3, p.hour, p.minute))},
                            {QStringLiteral("method"), QString::fromLatin1(p.method)},
                            {QStringLiteral("amount"), p.amount}});

    // Returns the closed registers only; the one left open for today is the seventh row.
    EXPECT_EQ(history().seedRegisters(), 6);
    const Rows registers = shop_.rows(QStringLiteral(
        "SELECT user_id, user_name, opened_at, closed_at, opening_cash, expected_cash, "
        "counted_cash, difference, status, note FROM cash_registers ORDER BY id"));
    ASSERT_EQ(registers.size(), 7);
    struct Closed {
        int daysBack;
        double expected;
        double difference;
        QString note;
    };
    // Oldest first, as they are inserted. The difference is counted less expected cash: 520
    // against 500 leaves 20 over, and 605 against 650 leaves 45 short.
    const std::array closed{
        Closed{6, 500, 0, {}}, Closed{5, 500, 20, QStringLiteral("Sobrante")},
        Closed{4, 500, 0, {}}, Closed{3, 650, -45, QStringLiteral("Faltante de vueltos")},
        Closed{2, 500, 0, {}}, Closed{1, 500, 0, {}}};
    for (std::size_t k = 0; k < closed.size(); ++k) {
        const Closed& c = closed.at(k);
        SCOPED_TRACE(c.daysBack);
        const Row& row = registers.at(qsizetype(k));
        EXPECT_TRUE(row.value(QStringLiteral("user_id")).isNull());
        EXPECT_EQ(text(row, "user_name"), QStringLiteral("Demo"));
        EXPECT_EQ(text(row, "opened_at"), stamp(daysBack(kMoment, c.daysBack, 8, 0)));
        EXPECT_EQ(text(row, "closed_at"), stamp(daysBack(kMoment, c.daysBack, 19, 30)));
        EXPECT_DOUBLE_EQ(number(row, "opening_cash"), 500);
        EXPECT_DOUBLE_EQ(number(row, "expected_cash"), c.expected);
        EXPECT_DOUBLE_EQ(number(row, "counted_cash"), c.expected + c.difference);
        EXPECT_DOUBLE_EQ(number(row, "difference"), c.difference);
        EXPECT_EQ(text(row, "status"), QStringLiteral("closed"));
        EXPECT_EQ(text(row, "note"), c.note);
    }
    const Row& open = registers.last();
    EXPECT_EQ(text(open, "status"), QStringLiteral("open"));
    EXPECT_EQ(text(open, "opened_at"), stamp(daysBack(kMoment, 0, 8, 0)));
    EXPECT_TRUE(open.value(QStringLiteral("closed_at")).isNull());
    EXPECT_DOUBLE_EQ(number(open, "opening_cash"), 500);
    // Reads the open register through the repository too, which shows that the stored row converts
    // back to the same opening time.
    const std::optional<CashRegister> current = RegisterRepository(shop_.exec.get()).currentOpen();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->openedAt, daysBack(kMoment, 0, 8, 0));
    EXPECT_EQ(current->userName, QStringLiteral("Demo"));
}

// What a load wrote that the generator chose, one text per row.
QStringList drawnRows(const HistoryShop& shop) {
    QStringList texts;
    // UNION ALL needs the same number of columns in each part, so every row is a tag and three
    // values, with some values glued together to fit. COALESCE keeps the payment method of a sale
    // without a customer, since NULL joined to a text gives NULL. Expenses are left out because
    // their values are fixed.
    const QString sql = QStringLiteral(
        "SELECT 'p', date, total, paid FROM purchases "
        "UNION ALL SELECT 'pi', purchase_id, code, qty || '/' || cost FROM purchase_items "
        "UNION ALL SELECT 's', date, total, COALESCE(customer_id, '-') || payment_method "
        "FROM sales "
        "UNION ALL SELECT 'si', sale_id, code, qty FROM sale_items "
        "UNION ALL SELECT 'b', code, qty, expiry FROM batches "
        "UNION ALL SELECT 'r', opened_at, expected_cash, counted_cash FROM cash_registers");
    for (const Row& row : shop.rows(sql)) {
        QStringList values;
        for (const QVariant& value : row.values())
            values << value.toString();
        texts << values.join(u'|');
    }
    return texts;
}

// The draws do not depend on how the company is reached; the local file alone
// keeps this whole-history comparison quick.
TEST(DemoHistoryLoadsTest, TheSameSeedGivesTheSameRowsAndTheNextDrawsOthers) {
    // Both start from the same seed, and the first is used for two loads, so its second load goes
    // on where the first one stopped.
    DemoRandom first(7);
    DemoRandom second(7);
    QStringList firstRows;
    QStringList secondRows;
    QStringList continuedRows;
    {
        // Each shop lives in its own block, so one company is gone before the next is built.
        HistoryShop shop;
        shop.loadHistory(first, kMoment);
        firstRows = drawnRows(shop);
    }
    {
        HistoryShop shop;
        shop.loadHistory(second, kMoment);
        secondRows = drawnRows(shop);
    }
    {
        HistoryShop shop;
        shop.loadHistory(first, kMoment);
        continuedRows = drawnRows(shop);
    }
    // Two empty lists would be equal as well, so the comparison needs a good number of rows to
    // mean anything.
    ASSERT_GT(firstRows.size(), 100);
    EXPECT_EQ(firstRows, secondRows);
    EXPECT_NE(firstRows, continuedRows);
}

}  // namespace
