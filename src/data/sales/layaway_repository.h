#pragma once

#include "data/models/layaway.h"
#include "data/models/layaway_item.h"
#include "data/models/sale.h"
#include "data/repository.h"
#include "data/sales/cash_document_series.h"
#include "data/sales/document_reference.h"

#include <QList>

#include <optional>

// Layaways ("apartados"): the goods leave the stock when reserved, every
// payment is a cash income of the "Apartados" category, delivery makes a paid
// sale that moves no stock and records no payment rows, cancellation puts the
// goods back and pays out the refund. Each operation is one transaction, and
// a layaway leaves "open" once even when two registers act on it at once.
class LayawayRepository : public Repository {
public:
    using Repository::Repository;

    static inline const CashDocumentSeries kSeries{
        DocumentReference::kLayawayCounter, QStringLiteral("AP-"), 5, QStringLiteral("Apartados")};

    // With that status, newest first.
    QList<Layaway> all(const QString& status) const;
    std::optional<Layaway> byId(qint64 id) const;
    // In the order they were saved.
    QList<LayawayItem> itemsOf(qint64 layawayId) const;
    // Lines without a quantity above 0 are dropped; a line the delivery's sale
    // would refuse is refused with its sentence. The row, its lines, the
    // stock taken out and a first payment above 0 go in one transaction; a
    // first payment that is no number counts as 0. The reference is drawn
    // before that transaction and stays used when it fails.
    Layaway create(std::optional<qint64> customerId, const QList<LayawayItem>& lines,
                   const QString& note, std::optional<qint64> userId, const QString& userName,
                   double firstPayment) const;
    // Records the payment, to the cent, with its cash income and answers the
    // balance left; more than the balance at the moment of paying is refused
    // with it ("Debe L 100.00. No se puede abonar de más.") and writes nothing.
    double addPayment(qint64 layawayId, double amount, const QString& note = {}) const;
    // The fiscal number when SAR invoicing is configured, the paid sale and
    // the layaway completed, all or nothing.
    Sale complete(qint64 layawayId, const QString& userName) const;
    // The goods back in stock, the refund (none when not above 0 or no
    // number) paid out and the layaway cancelled, all or nothing.
    void cancel(qint64 layawayId, const QString& reason, const QString& userName,
                double refund) const;
};
