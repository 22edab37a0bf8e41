#pragma once

#include "data/models/transfer_line.h"
#include "data/models/transfer_row.h"
#include "data/models/transfer_shortage.h"
#include "data/repository.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

struct Company;

// Who acts on a transfer: read on the UI thread before the work starts. An
// empty company name means none is open.
struct TransferActor {
    QString companyName;
    QString userName;
};

// The transfers of goods between this company and its other branches. Each
// branch records its own side: "out" at the sender, whose stock leaves at
// dispatch; "in" at the receiver, whose stock enters once what arrived is
// confirmed. Refusals throw UserError before anything is written.
class TransferRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kHistoryLimit = 200;
    static constexpr int kAvailableLimit = 300;

    // The newest 200.
    QList<TransferRow> history() const;
    // Every transfer still in transit, of both directions, oldest first.
    QList<TransferRow> inTransit() const;
    std::optional<TransferRow> byId(qint64 transferId) const;
    std::optional<TransferRow> byReference(const QString& reference,
                                           const QString& direction) const;
    // Ordered by name.
    QList<TransferLine> itemsOf(qint64 transferId) const;
    // Products with stock whose name, code or brand holds the text (taken
    // literally), by name, at most 300.
    QList<TransferLine> available(const QString& search) const;
    // The registered companies other than the open one, in registry order.
    static QList<Company> destinations();

    // Dispatches the lines with a quantity above 0: their stock leaves now.
    TransferRow send(const QString& branch, const QList<TransferLine>& lines, const QString& note,
                     const TransferActor& actor) const;
    // An outgoing transfer still in transit: its stock comes back.
    TransferRow cancel(qint64 transferId, const QString& reason, const QString& userName) const;
    // An incoming transfer in transit: what arrived whole enters the stock.
    // A code missing from a map counts as 0. `serials` holds, by code, one
    // number per whole unit of every line whose product keeps them here; a
    // line without them is refused.
    TransferRow confirmReceipt(qint64 transferId, const QHash<QString, double>& received,
                               const QHash<QString, double>& damaged, const QString& note,
                               const QString& userName,
                               const QHash<QString, QStringList>& serials = {}) const;

    // The shipment document; `origin` is the open company's name.
    QString exportDocument(qint64 transferId, const QString& origin) const;
    // Records a shipment as an incoming transfer in transit; no stock moves.
    TransferRow importDocument(const QString& text) const;
    // Records the shipment straight into another registered company, whose
    // database is opened for it and closed again on every path.
    void deliverLocally(qint64 transferId, const Company& destination, const QString& origin) const;
    QString exportReceipt(qint64 transferId, bool compact = false) const;
    // Takes what the receiver confirmed onto the outgoing transfer; no stock
    // moves here, it left at dispatch.
    TransferRow importReceipt(const QString& text) const;

    // Per other branch and direction, over dispatches dated within the bounds:
    // the branches with received transfers first, most missing value first,
    // then those with transfers in transit only.
    QList<TransferShortage> shortages(const QDateTime& from, const QDateTime& to) const;

    // The WhatsApp number remembered for a branch; "" when none.
    QString phoneOf(const QString& branch) const;
    void setPhoneOf(const QString& branch, const QString& number) const;

    // "LAE" for La Esquina: three letters of the company's name.
    static QString referencePrefix(const QString& companyName);
};
