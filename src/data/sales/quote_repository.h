#pragma once

#include "data/models/quote.h"
#include "data/models/quote_item.h"
#include "data/models/sale.h"
#include "data/repository.h"

#include <QList>

#include <optional>

// Quotes ("cotizaciones"): price offers that move no stock and no money, and
// their conversion into a cash sale by the one sale writer.
class QuoteRepository : public Repository {
public:
    using Repository::Repository;

    static inline const QString kReferencePrefix = QStringLiteral("COT-");

    // Newest first.
    QList<Quote> all() const;
    // In the order they were saved.
    QList<QuoteItem> itemsOf(qint64 quoteId) const;
    // Refuses no lines and any line the sale writer would refuse at
    // conversion, with its sentence, before anything is written. The
    // reference is drawn before the quote's transaction and stays used when
    // that fails.
    Quote create(std::optional<qint64> customerId, const QString& customerName,
                 const QList<QuoteItem>& lines, std::optional<qint64> userId,
                 const QString& validUntil) const;
    // The quote and its lines, whatever its status; a sale made from it stays.
    void remove(qint64 quoteId) const;
    // A cash sale at the quoted prices, paid in full in "Efectivo", and the
    // quote marked converted, in one transaction: a quote converted meanwhile
    // (another register, a stale copy) or deleted is refused and sells nothing.
    Sale convertToSale(const Quote& quote, std::optional<qint64> userId,
                       const QString& userName) const;
};
