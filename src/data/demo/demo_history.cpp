/*
 * Gives a sample business its past: purchases, sales, expenses, batches and cash registers, dated
 * around one fixed moment. Purchases and sales are first created through their repositories, then
 * direct updates move their dates together with those of their payments and stock moves. Sales
 * must be recorded before they are spread, and spread before the registers are seeded, because the
 * expected cash is summed from the re-dated payments. Random choices come from one shared
 * generator, so adding or reordering a draw changes the ones after it.
 */
#include "data/demo/demo_history.h"

#include "core/date_time_text.h"
#include "core/money.h"
#include "data/demo/demo_history_sale_draw.h"
#include "data/demo/demo_random.h"
#include "data/finance/expense_repository.h"
#include "data/finance/purchase_repository.h"
#include "data/models/batch.h"
#include "data/models/cash_register.h"
#include "data/models/row_fields.h"
#include "data/models/sale_payment.h"
#include "data/sales/sale_repository.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <QTime>

#include <algorithm>
#include <array>

namespace {

const QString kUserName = QStringLiteral("Demo");
const QString kPurchaseKind = QStringLiteral("purchase");
const QString kSaleKind = QStringLiteral("sale");

constexpr int kSecondsPerDay = 24 * 60 * 60;
// The second purchase of each supplier is the one with dearer lines, and
// the first supplier's is on credit.
constexpr int kSecondPurchaseAge = 25;
// Days back, oldest first, so each supplier's earlier purchase is also recorded first.
constexpr std::array kPurchaseAges{58, kSecondPurchaseAge};
constexpr double kDearerFactor = 1.08;
constexpr double kCreditPurchasePaid = 0.4;
// The credit purchase is made 25 days back and falls due 20 days later, so its due date has
// already passed at the load.
constexpr int kCreditPurchaseDueDaysBack = 5;
constexpr double kFractionPurchaseQty = 120;

// Today is one of the 60 days, so the oldest lies 59 days back.
constexpr int kHistoryDays = 60;
constexpr int kFirstHour = 8;
constexpr int kLastHour = 19;

constexpr double kOpeningCash = 500;
constexpr int kClosedRegisters = 6;
constexpr int kBatchCount = 6;

struct FixedExpense {
    const char* category;
    const char* description;
    double amount;
};

constexpr std::array<FixedExpense, 6> kMonthlyExpenses{{
    {"Planilla", "Sueldos del personal", 9000},
    {"Alquiler", "Alquiler del local", 4500},
    {"Servicios básicos", "Energía eléctrica", 1850},
    {"Servicios básicos", "Agua", 320},
    {"Servicios básicos", "Internet y teléfono", 890},
    {"Transporte", "Combustible de reparto", 1200},
}};

// Qt numbers the days from Monday as 1 to Sunday as 7, so this covers Saturday and Sunday.
bool isWeekend(const QDate& day) {
    return day.dayOfWeek() >= Qt::Saturday;
}

// The shortage three days back and the surplus five days back.
double registerDifference(int daysBack) {
    if (daysBack == 3)
        return -45;
    if (daysBack == 5)
        return 20;
    return 0;
}

QString registerNote(double difference) {
    if (difference < 0)
        return QStringLiteral("Faltante de vueltos");
    if (difference > 0)
        return QStringLiteral("Sobrante");
    return {};
}

// Days from the load to a batch's expiry. The first three batches get -4, 6 and 18, so one has
// already expired and two expire soon. Later ones follow the formula: positions 3, 4 and 5 give
// 120, 140 and 160 days.
int batchExpiryOffset(int position) {
    constexpr std::array kFirstOffsets{-4, 6, 18};
    if (position < int(kFirstOffsets.size()))
        return kFirstOffsets.at(std::size_t(position));
    return 20 * position + 60;
}

}  // namespace

DemoHistory::DemoHistory(AppExec& exec, DemoRandom& random, const QDateTime& moment)
    : exec_(exec), random_(random), moment_(moment) {}

QDateTime DemoHistory::daysBack(int n, int hour, int minute) const {
    // Only the date is kept from the subtraction; the moment's own time of day is replaced by the
    // given hour and minute.
    return {moment_.addSecs(-qint64(n) * kSecondsPerDay).date(), QTime(hour, minute)};
}

int DemoHistory::recordPurchases(const QList<Product>& products, const QList<Supplier>& suppliers) {
    int recorded = 0;
    for (const int age : kPurchaseAges) {
        for (qsizetype s = 0; s < suppliers.size(); ++s) {
            QList<Product> lines;
            // Deals the products out in turn. With three suppliers, the first gets products 0, 3,
            // 6 and so on, the second 1, 4, 7, so no product has two suppliers. When there are
            // fewer products than suppliers, the last suppliers get no lines and their purchases
            // are not recorded or counted.
            for (qsizetype p = s; p < products.size(); p += suppliers.size())
                lines << products.at(p);
            const bool onCredit = s == 0 && age == kSecondPurchaseAge;
            if (recordPurchase(age, lines, suppliers.at(s), onCredit))
                ++recorded;
        }
    }
    return recorded;
}

bool DemoHistory::recordPurchase(int age, const QList<Product>& lines, const Supplier& supplier,
                                 bool onCredit) {
    if (lines.isEmpty())
        return false;
    QList<PurchaseItem> items;
    for (const Product& product : lines) {
        // The age is tested first, so the purchases 58 days back use up no coin. In the later ones
        // each line has an even chance of costing 8 % more: a cost of 100.00 becomes 108.00.
        const double factor = age == kSecondPurchaseAge && random_.coin() ? kDearerFactor : 1.0;
        PurchaseItem item;
        item.productId = product.id;
        item.code = product.code;
        item.name = product.name;
        // Whole-unit products come in at 40 to 99 units; fraction products get a fixed 120 and use
        // no draw.
        item.qty = product.fraction ? kFractionPurchaseQty : 40 + random_.below(60);
        // From the catalogue's cost, not from what the earlier purchase left.
        item.cost = Money::roundCents(product.cost * factor);
        item.landedCost = item.cost;
        items << item;
    }
    const double total = PurchaseItem::totalOf(items);
    // Both stay empty unless the purchase is on credit. Then 40 % counts as paid, so a total of
    // 1,000.00 passes 400.00 along with a due date.
    std::optional<double> paid;
    QString dueDate;
    if (onCredit) {
        paid = Money::roundCents(total * kCreditPurchasePaid);
        dueDate = DateTimeText::day(daysBack(kCreditPurchaseDueDaysBack, 0, 0).date());
    }
    PurchaseDetails details;
    details.supplier = supplier.name;
    details.userName = kUserName;
    const SavedPurchase saved =
        PurchaseRepository(&exec_).create(dueDate, items, paid, supplier.id, details);
    backdatePurchase(*saved.purchase.id, saved.purchase.reference, age);
    return true;
}

// Gives a purchase, its payments and its stock moves one and the same date, in the first working
// hour at a random minute. The date is built once so the three cannot differ.
void DemoHistory::backdatePurchase(qint64 id, const QString& reference, int age) {
    const QString date = DateTimeText::isoLocal(daysBack(age, kFirstHour, random_.below(60)));
    const auto batch = exec_.batch();
    batch->rawUpdate(QStringLiteral("UPDATE purchases SET date = ? WHERE id = ?"), {date, id});
    batch->rawUpdate(QStringLiteral("UPDATE purchase_payments SET date = ? WHERE purchase_id = ?"),
                     {date, id});
    // Stock moves are found by reference instead of id; the kind keeps out moves of a sale that
    // might carry the same reference.
    batch->rawUpdate(
        QStringLiteral("UPDATE stock_moves SET date = ? WHERE kind = ? AND reference = ?"),
        {date, kPurchaseKind, reference});
    batch->commit(true);
}

int DemoHistory::recordSales(const QList<Product>& products, const QList<Customer>& customers) {
    // The draw picks products by index and needs at least one.
    if (products.isEmpty())
        return 0;
    DemoHistorySaleDraw draw(random_, products, customers);
    const SaleRepository sales(&exec_);
    int recorded = 0;
    for (int n = kHistoryDays - 1; n >= 0; --n) {
        // The day decides only how many sales there are: 1 to 4 on a weekday, 4 to 7 at the
        // weekend. The sales get their dates later, from spreadSales.
        const int count = random_.below(4) + (isWeekend(daysBack(n, kFirstHour, 0).date()) ? 4 : 1);
        for (int k = 0; k < count; ++k) {
            const DemoHistorySaleDraw::Choice choice = draw.next();
            SaleOptions options;
            options.userName = kUserName;
            options.paymentMethod = choice.method;
            options.paid = choice.paid();
            sales.create(choice.customerId, choice.items, options);
            ++recorded;
        }
    }
    return recorded;
}

// Lays the sales evenly over the last 60 days in the order they were
// recorded, the last one on today, at a time of day no later than the load's
// own hour for today.
void DemoHistory::spreadSales() {
    // Takes every sale in the table. The id order stands for the order of recording, and a row's
    // index in this result decides its day.
    const Rows rows =
        exec_.rawQuery(QStringLiteral("SELECT id, reference FROM sales ORDER BY id ASC"));
    if (rows.isEmpty())
        return;
    const auto batch = exec_.batch();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariant id = rows.at(i).value(QStringLiteral("id"));
        const QString date = DateTimeText::isoLocal(spreadTime(i, rows.size()));
        batch->rawUpdate(QStringLiteral("UPDATE sales SET date = ? WHERE id = ?"), {date, id});
        batch->rawUpdate(QStringLiteral("UPDATE sale_payments SET date = ? WHERE sale_id = ?"),
                         {date, id});
        // As with purchases, the moves are matched by kind and reference, so they keep the same
        // date as their sale.
        batch->rawUpdate(
            QStringLiteral("UPDATE stock_moves SET date = ? WHERE kind = ? AND reference = ?"),
            {date, kSaleKind, rows.at(i).value(QStringLiteral("reference"))});
    }
    batch->commit(true);
}

QDateTime DemoHistory::spreadTime(qsizetype position, qsizetype count) {
    // Whole-number division shares the positions among the days. With 180 sales, positions 0 to 2
    // land 59 days back, 3 to 5 land 58 days back and 177 to 179 land on today. With fewer than 60
    // sales some days stay empty. The count must not be zero, which the caller's check for an
    // empty result ensures.
    const int days = kHistoryDays - 1 - int(kHistoryDays * position / count);
    const int hourNow = moment_.time().hour();
    // Past days use the hours 8 to 19, both included. Today stops at the hour of the load, held
    // within that range: a load at 14:25 draws from 8 to 14. When only hour 8 is left, no hour is
    // drawn.
    const int latest = days == 0 ? std::clamp(hourNow, kFirstHour, kLastHour) : kLastHour;
    const int hour =
        latest == kFirstHour ? kFirstHour : kFirstHour + random_.below(latest - kFirstHour + 1);
    // In the hour of the load a random minute could fall after the load itself, so the minute is
    // 0: at 14:25, a sale given hour 14 is stamped 14:00.
    const int minute = days == 0 && hour >= hourNow ? 0 : random_.below(60);
    return daysBack(days, hour, minute);
}

// The fixed costs of the previous and the current month, on the 5th, paid
// outside the cash register.
void DemoHistory::recordExpenses() {
    const QDate fifth(moment_.date().year(), moment_.date().month(), 5);
    // Both months and the categories they use go into one transaction, so they are stored together
    // or not at all.
    inTransaction(exec_, [&](AppExec& exec) {
        const ExpenseRepository expenses(&exec);
        // Stepping back by a month also works in January, which gives 5 December of the year
        // before.
        for (const QDate& day : {fifth.addMonths(-1), fifth}) {
            for (const FixedExpense& fixed : kMonthlyExpenses) {
                Expense expense;
                expense.date = QDateTime(day, QTime(0, 0));
                expense.category = expenses.ensureCategory(QString::fromUtf8(fixed.category));
                expense.description = QString::fromUtf8(fixed.description);
                expense.amount = fixed.amount;
                expense.userName = kUserName;
                expenses.create(expense);
            }
        }
    });
}

// Records beside the stock: neither the stock nor its moves change.
int DemoHistory::createBatches(const QList<Product>& products) {
    // The first six products get a batch, or all of them when there are fewer.
    const int count = int(std::min<qsizetype>(kBatchCount, products.size()));
    if (count == 0)
        return 0;
    const auto batch = exec_.batch();
    for (int l = 0; l < count; ++l) {
        const Product& product = products.at(l);
        Batch row;
        row.productId = product.id;
        row.code = product.code;
        row.name = product.name;
        // From 6 to 23 units, drawn without looking at the product's stock.
        row.qty = 6 + random_.below(18);
        row.expiry = DateTimeText::day(
            moment_.addSecs(qint64(batchExpiryOffset(l)) * kSecondsPerDay).date());
        row.createdAt = moment_;
        batch->insert(QStringLiteral("batches"), row.toMap());
    }
    batch->commit(true);
    return count;
}

// Writes a closed register for each of the six days before today, oldest first, then an open one
// for today. The rows are gathered first because each closed one needs a query for its cash; the
// inserts then go in one batch.
int DemoHistory::seedRegisters() {
    const QString table = QStringLiteral("cash_registers");
    QList<Row> rows;
    for (int n = kClosedRegisters; n >= 1; --n) {
        const QDateTime opened = daysBack(n, kFirstHour, 0);
        const QDateTime closed = daysBack(n, kLastHour, 30);
        // The drawer should hold the opening cash plus that day's cash payments. If 1,250 was
        // taken three days back, 1,750 is expected, and the difference of -45 makes the counted
        // cash 1,705.
        const double expected = kOpeningCash + cashTaken(opened, closed);
        const double difference = registerDifference(n);
        rows << Row{{QStringLiteral("user_id"), QVariant()},
                    {QStringLiteral("user_name"), kUserName},
                    {QStringLiteral("opened_at"), DateTimeText::isoLocal(opened)},
                    {QStringLiteral("closed_at"), DateTimeText::isoLocal(closed)},
                    {QStringLiteral("opening_cash"), kOpeningCash},
                    {QStringLiteral("expected_cash"), expected},
                    {QStringLiteral("counted_cash"), expected + difference},
                    {QStringLiteral("difference"), difference},
                    {QStringLiteral("status"), CashRegister::kClosed},
                    {QStringLiteral("note"), registerNote(difference)}};
    }
    // Today's register is still open, so it has no closing time, expected cash, counted cash or
    // difference.
    rows << Row{{QStringLiteral("user_id"), QVariant()},
                {QStringLiteral("user_name"), kUserName},
                {QStringLiteral("opened_at"), DateTimeText::isoLocal(daysBack(0, kFirstHour, 0))},
                {QStringLiteral("opening_cash"), kOpeningCash},
                {QStringLiteral("status"), CashRegister::kOpen},
                {QStringLiteral("note"), QString()}};
    const auto batch = exec_.batch();
    for (const Row& row : rows)
        batch->insert(table, row);
    batch->commit(true);
    return kClosedRegisters;
}

// The cash sale payments stamped from `from` to `to`, both included.
double DemoHistory::cashTaken(const QDateTime& from, const QDateTime& to) const {
    // The bounds are written with isoLocal, the same form used when the payments were re-dated, so
    // the two can be compared as stored. COALESCE turns a day without cash payments into 0 instead
    // of null.
    const Rows rows = exec_.rawQuery(
        QStringLiteral("SELECT COALESCE(SUM(amount), 0) AS cash FROM sale_payments "
                       "WHERE method = ? AND date >= ? AND date <= ?"),
        {SalePayment::kCash, DateTimeText::isoLocal(from), DateTimeText::isoLocal(to)});
    return RowFields::firstNumber(rows);
}
