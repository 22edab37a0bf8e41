/*
 * Stores price offers with their lines and turns an open one into a cash sale. Creation checks the
 * lines before it draws a reference, then writes the quote and its lines together. Conversion
 * rereads the quote inside its transaction, passes the stored lines to SaleRepository and ends
 * with an update that matches only an open quote, so a throw at any step takes the sale back too.
 */
#include "data/sales/quote_repository.h"

#include "core/user_error.h"
#include "data/models/row_fields.h"
#include "data/sales/document_reference.h"
#include "data/sales/document_rows.h"
#include "data/sales/later_sale.h"
#include "data/sales/sale_repository.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

namespace {

const QString kQuotes = QStringLiteral("quotes");
const QString kItems = QStringLiteral("quote_items");

QString alreadyConverted() {
    return QStringLiteral("Esta cotización ya fue convertida.");
}

Quote storedQuote(AppExec& exec, qint64 quoteId) {
    const std::optional<Quote> stored = DocumentRows::byId<Quote>(exec, kQuotes, quoteId);
    if (!stored)
        throw UserError(QStringLiteral("Esa cotización ya no existe."));
    return *stored;
}

}  // namespace

QList<Quote> QuoteRepository::all() const {
    QueryOptions options;
    options.orderBy = QStringLiteral("id DESC");
    return RowFields::mapAll<Quote>(db().query(kQuotes, options));
}

QList<QuoteItem> QuoteRepository::itemsOf(qint64 quoteId) const {
    return DocumentRows::ownedBy<QuoteItem>(db(), kItems, QStringLiteral("quote_id"), quoteId);
}

Quote QuoteRepository::create(std::optional<qint64> customerId, const QString& customerName,
                              const QList<QuoteItem>& lines, std::optional<qint64> userId,
                              const QString& validUntil) const {
    if (lines.isEmpty())
        throw UserError(QStringLiteral("La cotización no tiene productos."));
    Quote quote;
    // Comes before the reference is drawn, so refused lines use up no number.
    quote.total = LaterSale::checkedTotal(LaterSale::itemsOf(lines));
    DocumentReference::stampApart(db(), quote, DocumentReference::kQuoteCounter, kReferencePrefix);
    quote.customerId = customerId;
    quote.customerName = customerName;
    quote.validUntil = validUntil;
    quote.userId = userId;
    inTransaction(db(), [&](AppExec& exec) {
        // The id is set on the captured quote, so the returned object carries it without another
        // read.
        quote.id = DocumentRows::insertWithLines(exec, kQuotes, quote.toMap(), kItems, lines);
    });
    return quote;
}

void QuoteRepository::remove(qint64 quoteId) const {
    inTransaction(db(), [&](AppExec& exec) {
        DocumentRows::removeWithLines(exec, kQuotes, kItems, QStringLiteral("quote_id"), quoteId);
    });
}

Sale QuoteRepository::convertToSale(const Quote& quote, std::optional<qint64> userId,
                                    const QString& userName) const {
    // Spares a transaction when the caller's copy already shows the conversion. A copy that still
    // looks open proves nothing, so the stored row is tested again below.
    if (quote.isConverted())
        throw UserError(alreadyConverted());
    return inTransaction(db(), [&](AppExec& exec) {
        // The stored row decides, not the caller's copy.
        const Quote stored = storedQuote(exec, quote.id.value_or(0));
        if (stored.isConverted())
            throw UserError(alreadyConverted());
        SaleOptions options;
        // The stored total was summed from these same lines at creation: a quote of 250.00 is paid
        // with 250.00.
        options.payments = {SalePayment{SalePayment::kCash, stored.total, {}}};
        options.note = QStringLiteral("Desde cotización ") + stored.reference;
        options.userId = userId;
        options.userName = userName;
        const Sale sale = SaleRepository(&exec).create(
            stored.customerId, LaterSale::itemsOf(QuoteRepository(&exec).itemsOf(*stored.id)),
            options);
        // The status test sits in the WHERE, so checking and marking are one statement. No row
        // changed means the quote is no longer open, and the throw undoes the sale just made.
        if (exec.rawUpdate(QStringLiteral("UPDATE quotes SET status = ?, sale_id = ? WHERE id = ? "
                                          "AND status = ?"),
                           {Quote::kConverted, *sale.id, *stored.id, Quote::kOpen}) == 0)
            throw UserError(alreadyConverted());
        return sale;
    });
}
