/*
 * Records sales, voids them and answers the queries behind the history and the sales figures.
 * `create` checks the input and works out totals and payment status before it opens a transaction;
 * inside it the sale row goes first, because the lines, payments, stock moves and serials need its
 * id or reference. `voidSale` puts stock and serials back in a transaction of its own. Both leave
 * the activity entry until after that block. Helpers that take an `AppExec` run on whatever they
 * are handed, so `itemsOn` serves the void as well as the public `itemsOf`.
 */
#include "data/sales/sale_repository.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/money.h"
#include "core/user_error.h"
#include "data/catalogue/serial_repository.h"
#include "data/company/activity_repository.h"
#include "data/date_bounds.h"
#include "data/like_pattern.h"
#include "data/models/row_fields.h"
#include "data/people/loyalty_service.h"
#include "data/sales/counted_sales.h"
#include "data/sales/document_reference.h"
#include "data/sales/document_rows.h"
#include "data/sales/sale_input.h"
#include "data/sales/sale_totals.h"
#include "data/settings/business_repository.h"
#include "data/stock/stock_operation.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <QMap>
#include <QTime>

#include <algorithm>

namespace {

const QString kSales = QStringLiteral("sales");
const QString kCredito = QStringLiteral("Crédito");
constexpr qint64 kDaySeconds = 24 * 60 * 60;

// Shared by `create` and `logCreated`, so the entry reads the same whichever of them writes it.
QString createdText(const Sale& sale) {
    return QStringLiteral("Cobró una venta de ") + Money::plain(sale.total) +
           (sale.status == Sale::kCredit ? QStringLiteral(" (al crédito)") : QString());
}

// Local midnight at the start of the current day, the lower bound for today's figures and the
// anchor of `salesByDay`.
QDateTime todayMidnight() {
    return QDateTime(Clock::today(), QTime(0, 0));
}

// The payments as received: a single one of the given method when the list is
// empty, each amount to the cent.
QList<SalePayment> settledPayments(const SaleOptions& options, double total) {
    QList<SalePayment> payments = options.payments;
    // Without a list, one payment is made up from `paid`, or from the whole total when `paid` is
    // not set. For a sale of 500, a `paid` of 200 gives one payment of 200 and `create` then finds
    // the sale on credit; a `paid` of 0 stays 0 and is not replaced by the total.
    if (payments.isEmpty())
        payments << SalePayment{options.paymentMethod, options.paid.value_or(total), {}};
    for (SalePayment& payment : payments)
        payment.amount = Money::roundCents(payment.amount);
    return payments;
}

// A cash entry of 0 does not count, so it cannot justify handing back change in `create`.
bool paysInCash(const QList<SalePayment>& payments) {
    return std::any_of(payments.cbegin(), payments.cend(), [](const SalePayment& payment) {
        return payment.method == SalePayment::kCash && payment.amount > 0;
    });
}

// Takes goods out of stock (negative qty) or puts them back (positive).
void moveStock(AppExec& exec, const SaleItem& item, const QString& kind, const QString& reference,
               const QString& userName, double qty) {
    StockDeltaOptions options;
    options.price = item.price;
    options.productId = item.productId;
    options.unitFactor = item.unitFactor;
    applyLineStockDelta(exec, item.variantId, item.code, kind, reference, userName, qty, options);
}

QStringList serialsOf(const QList<SaleItem>& items) {
    QStringList serials;
    for (const SaleItem& item : items) {
        if (!item.serial.isEmpty())
            serials << item.serial;
    }
    return serials;
}

// Earned less redeemed points; never more redeemed than the balance holds.
void movePoints(AppExec& exec, qint64 customerId, double total, int pointsRedeemed) {
    const LoyaltyConfig loyalty = LoyaltyService::instance().get(&exec);
    if (!loyalty.enabled)
        return;
    const Rows customer = exec.rawQuery(
        QStringLiteral("SELECT is_default, points FROM customers WHERE id = ? LIMIT 1"),
        {customerId});
    // The default customer holds no points, so a sale to it neither earns nor redeems.
    if (customer.isEmpty() || RowFields::flag(customer.first(), QStringLiteral("is_default")))
        return;
    const qint64 balance = RowFields::integer(customer.first(), QStringLiteral("points"));
    // This runs inside `create`'s transaction, after the row, lines and stock are written; the
    // throw is what undoes them.
    if (pointsRedeemed > balance)
        throw UserError(QStringLiteral("El cliente tiene %1 puntos: no se pueden canjear %2.")
                            .arg(balance)
                            .arg(pointsRedeemed));
    // Earned and redeemed points go in as one movement: a sale that earns 12 and redeems 30
    // changes the balance by -18, so a balance of 30 ends at 12. A net change of 0 needs no
    // update.
    const int change = loyalty.pointsFor(total) - pointsRedeemed;
    if (change != 0)
        exec.rawUpdate(
            QStringLiteral("UPDATE customers SET points = MAX(0, points + ?) WHERE id = ?"),
            {change, customerId});
}

// `lineTaxes` runs parallel to `items`, entry i being the tax of line i, so the two lists must
// keep the same length and order. The sale must already have its id, which is dereferenced for the
// rows written here.
void insertLinesAndPayments(AppExec& exec, const Sale& sale, const QList<SaleItem>& items,
                            const QList<double>& lineTaxes, const QList<SalePayment>& payments) {
    const auto batch = exec.batch();
    for (qsizetype i = 0; i < items.size(); ++i)
        batch->insert(QStringLiteral("sale_items"), items.at(i).toMap(*sale.id, lineTaxes.at(i)));
    // Payments carry the sale's own date rather than a second reading of the clock, so both fall
    // on the same side of any period bound.
    const QString date = DateTimeText::isoLocal(sale.date);
    for (const SalePayment& payment : payments) {
        // An amount of 0 or less leaves no payment row, in line with `summarizeMethod`, which does
        // not name its method either.
        if (payment.amount <= 0)
            continue;
        batch->insert(QStringLiteral("sale_payments"), {{QStringLiteral("sale_id"), *sale.id},
                                                        {QStringLiteral("date"), date},
                                                        {QStringLiteral("method"), payment.method},
                                                        {QStringLiteral("amount"), payment.amount},
                                                        {QStringLiteral("note"), payment.note}});
    }
    batch->commit(true);
}

std::optional<Sale> saleById(AppExec& exec, qint64 id) {
    return DocumentRows::byId<Sale>(exec, kSales, id);
}

// Sorting by id returns the lines in the order in which they were inserted.
QList<SaleItem> itemsOn(AppExec& exec, qint64 saleId) {
    return RowFields::mapAll<SaleItem>(exec.rawQuery(
        QStringLiteral("SELECT * FROM sale_items WHERE sale_id = ? ORDER BY id"), {saleId}));
}

QList<SalePayment> paymentsOn(AppExec& exec, qint64 saleId) {
    return RowFields::mapAll<SalePayment>(exec.rawQuery(
        QStringLiteral("SELECT * FROM sale_payments WHERE sale_id = ? ORDER BY id"), {saleId}));
}

// Refuses, with the sentence to show, a void that the stored sale does not allow.
void checkVoidable(AppExec& exec, const std::optional<Sale>& sale) {
    // This test has to come first: the checks below and `voidSale` itself dereference `sale`
    // without looking again.
    if (!sale)
        throw UserError(QStringLiteral("Esa factura ya no existe."));
    if (sale->isVoided())
        throw UserError(QStringLiteral("Esa factura ya estaba anulada."));
    // Adds up the stored payment rows instead of reading `paid`, which may include change handed
    // back. Only a credit sale is stopped by them: with 100 received on a credit sale of 500 the
    // void is refused, while a sale paid in full passes this check despite its payments.
    double received = 0;
    for (const SalePayment& payment : paymentsOn(exec, *sale->id))
        received += payment.amount;
    if (sale->status == Sale::kCredit && received > Money::kPaidTolerance)
        throw UserError(QStringLiteral(
            "Esta factura ya tiene abonos recibidos, así que no se puede anular: ese dinero ya "
            "entró a la caja. Hacé una nota de crédito y devolvé el pago."));
    // Restocking a sale whose goods partly came back already would count them twice.
    const Rows returned = exec.rawQuery(
        QStringLiteral("SELECT COUNT(*) AS c FROM returns WHERE sale_id = ?"), {*sale->id});
    if (RowFields::firstInteger(returned) > 0)
        throw UserError(QStringLiteral(
            "Esta factura ya tiene devoluciones, así que no se puede anular: esa mercadería ya "
            "volvió al inventario. Registrá una devolución por lo que queda."));
}

}  // namespace

// A method used twice is listed once, so two card payments give the card's name and not "Mixto".
// Cash and card with part still owed give "Mixto / Crédito". When no payment is above 0 the answer
// is "Crédito" whatever `credit` says.
QString SaleRepository::summarizeMethod(const QList<SalePayment>& payments, bool credit) {
    QStringList methods;
    for (const SalePayment& payment : payments) {
        if (payment.amount > 0 && !methods.contains(payment.method))
            methods << payment.method;
    }
    if (methods.isEmpty())
        return kCredito;
    const QString label = methods.size() > 1 ? QStringLiteral("Mixto") : methods.first();
    return credit ? label + QStringLiteral(" / ") + kCredito : label;
}

Sale SaleRepository::create(std::optional<qint64> customerId, const QList<SaleItem>& items,
                            const SaleOptions& options) const {
    // Comes before the settings are read and the totals worked out, so the arithmetic below can
    // count on at least one line and on finite amounts.
    SaleInput::check(items, options);
    const Business business = BusinessRepository(&db()).get();
    // Rounded before the totals are worked out, so that they rest on the same discount that is
    // stored in the row.
    const double discount = Money::roundCents(options.discount);
    const SaleTotals totals =
        SaleTotals::of(items, discount, business.taxRate, options.tip, business.tipTaxed);
    const QList<SalePayment> payments = settledPayments(options, totals.total);
    double paid = 0;
    for (const SalePayment& payment : payments)
        paid += payment.amount;
    paid = Money::roundCents(paid);
    // Status follows from the amounts alone: a total of 115 against payments of 60 and 55 is paid,
    // against 60 only it is credit. The tolerance keeps a tiny remainder from turning a settled
    // sale into a debt.
    const bool credit = totals.total > paid + Money::kPaidTolerance;
    const double change = Money::roundCents(options.change);
    // Change needs a sale that is fully covered and at least one cash payment above 0. A sale of
    // 115 paid by card with a change of 20 is refused here, before anything is written.
    if (change > 0 && (credit || !paysInCash(payments)))
        throw UserError(
            QStringLiteral("Solo un pago en efectivo que cubre toda la venta puede dar cambio."));

    Sale sale;
    sale.customerId = customerId;
    sale.userId = options.userId;
    sale.subtotal = totals.subtotal;
    sale.discount = discount;
    sale.tax = totals.tax;
    sale.total = totals.total;
    // The payments hold only what went to the sale, so the change is added back: 115 in cash with
    // 85 of change is stored as 200 handed over.
    sale.paid = Money::roundCents(paid + change);
    sale.paymentMethod = summarizeMethod(payments, credit);
    sale.caiNumber = options.caiNumber;
    sale.status = credit ? Sale::kCredit : Sale::kPaid;
    sale.note = options.note;
    sale.customerName = options.customerName;
    sale.customerRtn = options.customerRtn;
    sale.tip = totals.tip;
    sale.saleKey = options.saleKey;

    // The block fills in the date, reference and id of the captured `sale`, which is how the
    // activity entry and the returned value come to have them. The steps share one transaction, so
    // an exception from a later one also takes back the earlier ones.
    inTransaction(db(), [&](AppExec& exec) {
        // Dated once the transaction holds the file: a register closed
        // meanwhile has counted up to a moment before this one.
        sale.date = Clock::now();
        sale.reference = DocumentReference::next(exec, DocumentReference::kSaleCounter,
                                                 kReferencePrefix, sale.date.date());
        sale.id = exec.insert(kSales, sale.toMap());
        // With `recordPayments` off an empty list goes in and no payment rows appear, yet `paid`,
        // the method and the status in the sale row still come from the payments.
        insertLinesAndPayments(exec, sale, items, totals.lineTaxes,
                               options.recordPayments ? payments : QList<SalePayment>());
        if (options.adjustStock) {
            for (const SaleItem& item : items)
                moveStock(exec, item, QStringLiteral("sale"), sale.reference, options.userName,
                          -item.qty);
        }
        const QStringList serials = serialsOf(items);
        if (!serials.isEmpty())
            SerialRepository::markSold(exec, options.customerName, *sale.id, sale.reference,
                                       serials);
        if (customerId)
            movePoints(exec, *customerId, sale.total, options.pointsRedeemed);
    });
    if (options.logActivity)
        ActivityRepository::logOnceSaved(db(), createdText(sale), QStringLiteral("sale"),
                                         sale.reference, options.userName);
    return sale;
}

void SaleRepository::logCreated(const Sale& sale, const QString& userName) {
    ActivityRepository::log(createdText(sale), QStringLiteral("sale"), sale.reference, userName);
}

void SaleRepository::voidSale(const QString& reason, qint64 saleId, std::optional<qint64> userId,
                              const QString& userName) const {
    // Trimmed first, so a reason made of spaces is refused, and the stored and logged text has no
    // stray blanks at its ends.
    const QString why = reason.trimmed();
    if (why.isEmpty())
        throw UserError(QStringLiteral("Hay que decir por qué se anula la factura."));
    // Reading, checking and updating share one transaction, so the decision and the write rest on
    // the same stored state. The block returns the sale as it was read, before the update, which
    // is enough for the log entry below; its `paid` is still the old one.
    const Sale voided = inTransaction(db(), [&](AppExec& exec) {
        const std::optional<Sale> sale = saleById(exec, saleId);
        checkVoidable(exec, sale);
        // The status is left as it was. A credit sale of 500 with nothing received gets a `paid`
        // of 500 and so no debt remains, while a sale of 115 for which 200 was handed over keeps
        // its 200.
        exec.update(kSales,
                    {{QStringLiteral("voided_at"), DateTimeText::isoLocalNow()},
                     {QStringLiteral("void_reason"), why},
                     {QStringLiteral("voided_by"), RowFields::idValue(userId)},
                     // Owes nothing, and keeps the cash it was handed for its reprint.
                     {QStringLiteral("paid"), std::max(sale->paid, sale->total)}},
                    QStringLiteral("id = ?"), {saleId});
        const QString reference = QStringLiteral("Anulación ") + sale->reference;
        for (const SaleItem& item : itemsOn(exec, saleId))
            moveStock(exec, item, QStringLiteral("void"), reference, userName, item.qty);
        SerialRepository::release(exec, {}, saleId);
        return *sale;
    });
    ActivityRepository::logOnceSaved(db(),
                                     QStringLiteral("Anuló la factura ") + voided.printedNumber() +
                                         QStringLiteral(" por ") + Money::plain(voided.total) +
                                         QStringLiteral(". Motivo: ") + why,
                                     QStringLiteral("sale_void"), voided.reference, userName);
}

QList<Sale> SaleRepository::recent(int limit) const {
    return RowFields::mapAll<Sale>(
        db().rawQuery(QStringLiteral("SELECT * FROM sales ORDER BY id DESC LIMIT ?"), {limit}));
}

QList<DetailedSale> SaleRepository::listDetailed(const std::optional<QDateTime>& from,
                                                 const QString& search,
                                                 const std::optional<QDateTime>& to) const {
    QVariantList args;
    // The clause and its values are built together, so `args` must reach the query unsorted and
    // uncut; `detailed` adds one value more behind them.
    const QString where = historyFilter(from, search, to, args);
    return detailed(where, args, kHistoryLimit);
}

QList<DetailedSale> SaleRepository::recentDetailed(int limit) const {
    return detailed({}, {}, limit);
}

QList<DetailedSale> SaleRepository::detailed(const QString& where, QVariantList args,
                                             int limit) const {
    // Its placeholder is the last in the statement, so it must be the last value. `args` is a
    // copy, and the caller's list does not grow.
    args << limit;
    // The units left are only counted for a sale that has a return.
    const Rows rows = db().rawQuery(
        QStringLiteral(
            "SELECT s.*, c.name AS customer_joined_name, "
            "(SELECT COALESCE(SUM(r.total), 0) FROM returns r WHERE r.sale_id = s.id) "
            "AS returned_money, "
            "CASE WHEN EXISTS (SELECT 1 FROM returns r WHERE r.sale_id = s.id) THEN "
            "(SELECT COALESCE(SUM(x.qty), 0) FROM sale_items x WHERE x.sale_id = s.id) - "
            "(SELECT COALESCE(SUM(y.qty), 0) FROM return_items y WHERE y.sale_id = s.id) "
            "END AS units_left FROM sales s LEFT JOIN customers c ON c.id = s.customer_id") +
            where + QStringLiteral(" ORDER BY s.id DESC LIMIT ?"),
        args);
    QList<DetailedSale> found;
    for (const Row& row : rows) {
        // The left join yields no name for a sale without a linked customer, and such a sale is
        // shown as "Consumidor Final".
        const QString customer = row.toText(QStringLiteral("customer_joined_name"));
        // `units_left` is NULL for a sale without returns, as the CASE has no ELSE, and that must
        // not be read as 0 units left. With 5 sold and 2 returned, 3 remain and the last flag
        // stays false; with all 5 returned, 0 is under the tolerance and the flag is set.
        const bool returned = RowFields::present(row, QStringLiteral("units_left"));
        found << DetailedSale{
            customer.isEmpty() ? QStringLiteral("Consumidor Final") : customer, Sale::fromMap(row),
            Money::roundCents(RowFields::number(row, QStringLiteral("returned_money"))),
            returned &&
                RowFields::number(row, QStringLiteral("units_left")) < Money::kQuantityTolerance};
    }
    return found;
}

SalesTally SaleRepository::tally(const std::optional<QDateTime>& from, const QString& search,
                                 const std::optional<QDateTime>& to) const {
    QVariantList args;
    // May come back empty, in which case the condition added next has to open the WHERE itself
    // instead of continuing it with AND.
    QString where = historyFilter(from, search, to, args);
    where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
             CountedSales::sale(QStringLiteral("s"));
    // Only the name search refers to `c`, so the join is left out without one. The test trims the
    // text just as `historyFilter` does; if the two differed, the clause could name a table that
    // was not joined.
    const QString join = search.trimmed().isEmpty()
                             ? QString()
                             : QStringLiteral(" LEFT JOIN customers c ON c.id = s.customer_id");
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT COALESCE(SUM(s.total),0) AS t, COUNT(*) AS n FROM sales s") + join +
            where,
        args);
    if (rows.isEmpty())
        return {};
    return {Money::roundCents(rows.first().toDouble(QStringLiteral("t"))),
            static_cast<int>(RowFields::integer(rows.first(), QStringLiteral("n")))};
}

QHash<qint64, double> SaleRepository::totalsBySeller(const QDateTime& from,
                                                     const QDateTime& to) const {
    QVariantList args;
    // Both bounds are passed, so the filter already starts a WHERE and the conditions added here
    // can follow with AND. A seller without counted sales in the period gets no entry in the
    // result, rather than a 0.
    const QString where = historyFilter(from, QString(), to, args) + QStringLiteral(" AND ") +
                          CountedSales::sale(QStringLiteral("s")) +
                          QStringLiteral(" AND s.user_id IS NOT NULL");
    QHash<qint64, double> totals;
    for (const Row& row : db().rawQuery(
             QStringLiteral("SELECT s.user_id AS user_id, SUM(s.total) AS t FROM sales s") + where +
                 QStringLiteral(" GROUP BY s.user_id"),
             args))
        totals.insert(RowFields::integer(row, QStringLiteral("user_id")),
                      Money::roundCents(row.toDouble(QStringLiteral("t"))));
    return totals;
}

QString SaleRepository::historyFilter(const std::optional<QDateTime>& from, const QString& search,
                                      const std::optional<QDateTime>& to, QVariantList& args) {
    QStringList conditions;
    // The dates go first in both lists, since the values in `args` must follow the order of the
    // placeholders.
    addDateBounds(QStringLiteral("s.date"), from, to, conditions, args);
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        const QString like = QStringLiteral(" LIKE ?") + LikePattern::kEscape;
        // The parentheses keep the ORs together, as otherwise a match on the name would ignore the
        // date bounds. A sale without a customer has a NULL name, which does not match but leaves
        // the other two columns free to. Any query using a search must join customers as `c`.
        conditions << QStringLiteral("(s.reference") + like + QStringLiteral(" OR s.cai_number") +
                          like + QStringLiteral(" OR c.name") + like + u')';
        // One pattern is bound three times, once for each LIKE above.
        const QString pattern = LikePattern::contains(text);
        args << pattern << pattern << pattern;
    }
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

NetSales SaleRepository::netSales(const std::optional<QDateTime>& from,
                                  const std::optional<QDateTime>& to) const {
    return CountedSales::netOf(db(), from, to);
}

double SaleRepository::totalForRange(const std::optional<QDateTime>& from,
                                     const std::optional<QDateTime>& to) const {
    QStringList conditions;
    QVariantList args;
    addDateBounds(QStringLiteral("date"), from, to, conditions, args);
    QString sql = QStringLiteral("SELECT COALESCE(SUM(total),0) AS t FROM sales ");
    // Without any bound no WHERE is added and the sum runs over the whole table; over no rows it
    // is 0, not NULL.
    if (!conditions.isEmpty())
        sql += QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    return Money::roundCents(RowFields::firstNumber(db().rawQuery(sql, args)));
}

// Dates are stored as ISO local text, whose alphabetical order is also the order in time, so a
// plain comparison with midnight works.
int SaleRepository::todaysCount() const {
    return static_cast<int>(RowFields::firstInteger(
        db().rawQuery(QStringLiteral("SELECT COUNT(*) AS c FROM sales WHERE date >= ?"),
                      {DateTimeText::isoLocal(todayMidnight())})));
}

double SaleRepository::todaysTotal() const {
    return totalForRange(todayMidnight(), std::nullopt);
}

QList<DayTotal> SaleRepository::salesByDay(int days) const {
    // Today is one of the days asked for, so 7 starts 6 days back. With 0 the map below stays
    // empty and so does the result.
    const QDateTime start = todayMidnight().addSecs(-kDaySeconds * (days - 1));
    QMap<QDate, double> totals;
    // Every day is entered before the rows are read. `QMap` iterates in key order, which gives the
    // oldest day first without a sort.
    for (int i = 0; i < days; ++i)
        totals.insert(start.addSecs(kDaySeconds * i).date(), 0);
    const Rows rows = db().rawQuery(QStringLiteral("SELECT date, total FROM sales WHERE date >= ?"),
                                    {DateTimeText::isoLocal(start)});
    for (const Row& row : rows) {
        const QDate day = DateTimeText::parseIsoLocal(row.toText(QStringLiteral("date"))).date();
        // Adds only to days entered above, so a row dated after today, or one whose date cannot be
        // parsed, does not create an extra entry.
        if (totals.contains(day))
            totals[day] += row.toDouble(QStringLiteral("total"));
    }
    QList<DayTotal> byDay;
    // Rounding waits until a day's sum is complete, which clears the small errors of adding
    // doubles.
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        byDay << DayTotal{QDateTime(it.key(), QTime(0, 0)), Money::roundCents(it.value())};
    return byDay;
}

// Ranks by units sold, not by money, over the 30 days up to this moment. Lines are grouped by the
// name they were sold under, so two products with the same name count as one and a renamed product
// appears as two. The left join keeps lines that name no product, and MAX picks a single image
// path for the group.
QList<TopProduct> SaleRepository::topProducts() const {
    const QDateTime start = Clock::now().addDays(-30);
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT si.name AS name, SUM(si.qty) AS q, SUM(si.total) AS t, "
                       "MAX(p.image_path) AS img FROM sale_items si "
                       "JOIN sales s ON s.id = si.sale_id "
                       "LEFT JOIN products p ON p.id = si.product_id "
                       "WHERE s.date >= ? GROUP BY si.name ORDER BY q DESC LIMIT ?"),
        {DateTimeText::isoLocal(start), kTopProducts});
    QList<TopProduct> top;
    for (const Row& row : rows)
        top << TopProduct{RowFields::text(row, QStringLiteral("img")),
                          row.toText(QStringLiteral("name")), row.toDouble(QStringLiteral("q")),
                          Money::roundCents(row.toDouble(QStringLiteral("t")))};
    return top;
}

QList<SaleItem> SaleRepository::itemsOf(qint64 saleId) const {
    return itemsOn(db(), saleId);
}

QList<SalePayment> SaleRepository::paymentsOf(qint64 saleId) const {
    return paymentsOn(db(), saleId);
}
