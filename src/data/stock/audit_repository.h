#pragma once

#include "data/models/audit_item.h"
#include "data/models/inventory_audit.h"
#include "data/repository.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

// The figures of one count's lines.
struct AuditSummary {
    int total = 0;
    int counted = 0;
    int shortages = 0;
    int surpluses = 0;
    double shortageValue = 0;  // never negative
    double surplusValue = 0;   // never negative
};

// The stock counts of the company: a count copies the stock of the products
// it covers, its lines take what was found, and finishing adds each line's
// difference to the stock as it is then.
class AuditRepository : public Repository {
public:
    using Repository::Repository;

    // Every count, newest start first.
    QList<InventoryAudit> all() const;
    std::optional<InventoryAudit> byId(qint64 auditId) const;
    // By count id; a count without lines has no entry.
    QHash<qint64, AuditSummary> summaries() const;
    // Ordered by category, then name.
    QList<AuditItem> itemsOf(qint64 auditId) const;

    // A new open count of the stock-tracked products of `categories` (every
    // one when empty), in one transaction with its reference. Throws
    // UserError "No hay productos con existencia en esas categorías." when
    // there is none to count.
    InventoryAudit create(const QStringList& categories, const QString& name,
                          const QString& userName) const;
    // Only a line of an open count; throws UserError with finishedSentence()
    // otherwise.
    void setCount(qint64 itemId, std::optional<double> counted, const QString& note) const;
    // The open count's uncounted lines become 0; the number changed.
    int zeroUncounted(qint64 auditId) const;
    // Applies the differences and closes the count in one transaction; the
    // number of lines applied. A count already finished (by another register)
    // throws UserError with finishedSentence() and changes nothing. A
    // register asks the principal to finish it there, in one request.
    int finish(const InventoryAudit& audit, const QString& userName) const;
    // The count and its lines; the stock and its movements stay.
    void remove(qint64 auditId) const;

    static QString finishedSentence();
    static QString goneSentence();
};
