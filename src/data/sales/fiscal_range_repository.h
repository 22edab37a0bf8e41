#pragma once

#include "core/clock.h"
#include "data/models/fiscal_invoice.h"
#include "data/models/fiscal_range.h"
#include "data/repository.h"

#include <QList>

#include <optional>

// The CAI ranges of the company, one per document kind, and the drawing of
// their numbers. The invoice range is mirrored into the business record.
// Other repositories draw numbers through it inside their own transaction.
class FiscalRangeRepository : public Repository {
public:
    using Repository::Repository;

    QList<FiscalRange> all() const;
    std::optional<FiscalRange> of(const QString& kind) const;
    // Updates the row of the range's kind (never inserts) and, for invoices,
    // the business mirror, both or neither. Under the same CAI the next
    // number never moves back below the stored one.
    void save(const FiscalRange& range) const;

    // The next number of the kind, in a transaction of its own (or of the
    // executor handed in): no two callers, on any register, get the same
    // one. Throws FiscalException with the sentence to show.
    FiscalInvoice next(const QString& kind) const;
    FiscalInvoice nextInvoice() const { return next(FiscalRange::kInvoice); }
    FiscalInvoice nextCreditNote() const { return next(FiscalRange::kCreditNote); }

    // The refusal for the range as it stands, or nothing when a number can be given.
    static std::optional<QString> refusalFor(const FiscalRange& range,
                                             const QDate& today = Clock::today());
};
