#pragma once

#include "data/models/repair.h"
#include "data/models/repair_event.h"
#include "data/models/repair_part.h"
#include "data/models/repair_totals.h"
#include "data/models/sale.h"
#include "data/repository.h"
#include "data/sales/cash_document_series.h"
#include "data/sales/document_reference.h"

#include <QList>
#include <QString>

#include <optional>

// Repair orders, from intake to delivery with a sale or to closing without
// one. The advance and the money at delivery are cash incomes of the
// "Reparaciones" category, a refund a cash expense; a part from the catalogue
// leaves the stock when added and comes back when removed or when the repair
// closes without delivery. Each change is one transaction whose checks run
// inside it, and a repair leaves the open statuses once even when two
// registers act on it at the same moment. The unlock code stays in its own
// column: no event, entry, note or line carries it.
class RepairRepository : public Repository {
public:
    using Repository::Repository;

    static inline const CashDocumentSeries kSeries{DocumentReference::kRepairCounter,
                                                   QStringLiteral("REP-"), 5,
                                                   QStringLiteral("Reparaciones")};
    static inline const QString kStockKind = QStringLiteral("repair");
    static constexpr int kWarrantyDaysFallback = 30;

    // Newest received first.
    QList<Repair> all() const;
    std::optional<Repair> byId(qint64 id) const;
    // Oldest first.
    QList<RepairEvent> eventsOf(qint64 repairId) const;
    // In the order they were added.
    QList<RepairPart> partsOf(qint64 repairId) const;
    // All 0 for a repair that does not exist.
    RepairTotals totals(qint64 repairId) const;

    // Stores the repair in "received" with its advance (to the cent) as a
    // cash income when above 0. The reference is drawn before the intake's
    // transaction and stays used when it fails.
    Repair receive(const Repair& given, const QString& userName, double advance) const;
    // The first diagnosis moves "received" to "diagnosed"; a labour or quote
    // left out keeps the stored one.
    void diagnose(const QString& diagnosis, std::optional<double> labor, qint64 repairId,
                  const QString& userName, std::optional<double> quoted = std::nullopt) const;
    // Any open status to any status but "delivered"; a closed repair stays closed.
    void setStatus(qint64 repairId, const QString& status, const QString& userName) const;
    // The fiscal number when SAR invoicing is configured, the sale (no stock,
    // no payment rows, paid = advance + `paidNow`, sold by `userId`), the
    // repair delivered and the cash income, all or nothing. An advance past
    // the bill is the sale's change, paid out of the register as the
    // advance's change. No warranty given: the default.
    Sale deliver(qint64 repairId, const QString& userName, std::optional<int> warrantyDays,
                 double paidNow, std::optional<qint64> userId = std::nullopt) const;
    // Closes as "unrepaired" or "unclaimed": the taken parts back in stock
    // (listed still, no longer taken) and the refund, when above 0, paid out.
    void close(const QString& reason, qint64 repairId, const QString& status,
               const QString& userName, double refund) const;
    // A part with a product or a code is taken out of stock; the caller's
    // `taken` flag is replaced.
    void addPart(const RepairPart& part, qint64 repairId, const QString& userName) const;
    // A part of that repair that no longer exists is nothing to remove.
    void removePart(qint64 partId, qint64 repairId, const QString& userName) const;
    // The company's setting, 30 when missing or not a whole number.
    int defaultWarrantyDays() const;
    // One event of the repair's log, on its own: the detail page's notes.
    void log(qint64 repairId, const QString& description, const QString& userName,
             const QString& status = {}) const;
};
