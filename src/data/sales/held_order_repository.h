#pragma once

#include "data/models/held_item.h"
#include "data/models/held_order.h"
#include "data/repository.h"

#include <QList>
#include <QString>

#include <optional>

// Orders parked without payment. Each line remembers when a kitchen round took
// it; a line that went out stays stored as it was sent.
class HeldOrderRepository : public Repository {
public:
    using Repository::Repository;

    struct SaveOptions {
        std::optional<qint64> id;  // none: a new order
        QString note;
        std::optional<qint64> customerId;
        std::optional<qint64> userId;
    };

    // Stores the whole cart: a new order, or the given one with its unsent
    // lines replaced by what goes beyond the lines already sent. Returns the
    // order's id. Throws UserError for an empty cart or an order that no
    // longer exists; nothing is written then.
    qint64 save(const QList<HeldItem>& items, const QString& name, const QString& userName,
                const SaveOptions& options = {}) const;
    // Every held order with its lines, oldest first.
    QList<HeldOrder> all() const;
    std::optional<HeldOrder> byId(qint64 id) const;
    void remove(qint64 id) const;
    int count() const;
    // Σ qty × price − discount over every held line.
    double openTotal() const;

private:
    // The items that remain to be stored once the sent lines are taken off.
    static QList<HeldItem> subtractSent(const QList<HeldItem>& items, const QList<HeldItem>& sent);
};
