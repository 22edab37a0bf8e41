#include "data/sales/quote_repository.h"

#include "core/typed_number.h"
#include "core/user_error.h"
#include "data/models/row_fields.h"
#include "data/sales/document_reference.h"
#include "data/sales/sale_input.h"
#include "data/sales/sale_repository.h"
#include "data/sales/sale_totals.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

namespace {

const QString kQuotes = QStringLiteral("quotes");
const QString kItems = QStringLiteral("quote_items");

QString alreadyConverted() {
    return QStringLiteral("Esta cotización ya fue convertida.");
}

QList<SaleItem> saleItemsOf(const QList<QuoteItem>& lines) {
    QList<SaleItem> items;
    items.reserve(lines.size());
    for (const QuoteItem& line : lines)
        items << line.toSaleItem();
    return items;
}

Quote storedQuote(AppExec& exec, qint64 quoteId) {
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT * FROM quotes WHERE id = ? LIMIT 1"), {quoteId});
    if (rows.isEmpty())
        throw UserError(QStringLiteral("Esa cotización ya no existe."));
    return Quote::fromMap(rows.first());
}

}  // namespace

QList<Quote> QuoteRepository::all() const {
    QueryOptions options;
    options.orderBy = QStringLiteral("id DESC");
    return RowFields::mapAll<Quote>(db().query(kQuotes, options));
}

QList<QuoteItem> QuoteRepository::itemsOf(qint64 quoteId) const {
    QueryOptions options;
    options.where = QStringLiteral("quote_id = ?");
    options.whereArgs = {quoteId};
    options.orderBy = QStringLiteral("id");
    return RowFields::mapAll<QuoteItem>(db().query(kItems, options));
}

Quote QuoteRepository::create(std::optional<qint64> customerId, const QString& customerName,
                              const QList<QuoteItem>& lines, std::optional<qint64> userId,
                              const QString& validUntil) const {
    if (lines.isEmpty())
        throw UserError(QStringLiteral("La cotización no tiene productos."));
    // A quote the sale writer would refuse could never be converted.
    const QList<SaleItem> sold = saleItemsOf(lines);
    SaleInput::check(sold, {});
    Quote quote;
    quote.total = SaleTotals::linesTotal(sold);
    requireAmountFits(quote.total);
    DocumentReference::stampApart(db(), quote, DocumentReference::kQuoteCounter, kReferencePrefix);
    quote.customerId = customerId;
    quote.customerName = customerName;
    quote.validUntil = validUntil;
    quote.userId = userId;
    inTransaction(db(), [&](AppExec& exec) {
        quote.id = exec.insert(kQuotes, quote.toMap());
        const auto batch = exec.batch();
        for (const QuoteItem& line : lines)
            batch->insert(kItems, line.toMap(*quote.id));
        batch->commit(true);
    });
    return quote;
}

void QuoteRepository::remove(qint64 quoteId) const {
    inTransaction(db(), [&](AppExec& exec) {
        exec.remove(kItems, QStringLiteral("quote_id = ?"), {quoteId});
        exec.remove(kQuotes, QStringLiteral("id = ?"), {quoteId});
    });
}

Sale QuoteRepository::convertToSale(const Quote& quote, std::optional<qint64> userId,
                                    const QString& userName) const {
    if (quote.isConverted())
        throw UserError(alreadyConverted());
    return inTransaction(db(), [&](AppExec& exec) {
        // The stored row decides, not the caller's copy.
        const Quote stored = storedQuote(exec, quote.id.value_or(0));
        if (stored.isConverted())
            throw UserError(alreadyConverted());
        SaleOptions options;
        options.payments = {SalePayment{SalePayment::kCash, stored.total, {}}};
        options.note = QStringLiteral("Desde cotización ") + stored.reference;
        options.userId = userId;
        options.userName = userName;
        const Sale sale = SaleRepository(&exec).create(
            stored.customerId, saleItemsOf(QuoteRepository(&exec).itemsOf(*stored.id)), options);
        if (exec.rawUpdate(QStringLiteral("UPDATE quotes SET status = ?, sale_id = ? WHERE id = ? "
                                          "AND status = ?"),
                           {Quote::kConverted, *sale.id, *stored.id, Quote::kOpen}) == 0)
            throw UserError(alreadyConverted());
        return sale;
    });
}
