#pragma once

#include "data/models/held_item.h"
#include "db/row.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// An order parked without payment, one row of `held_orders` with its lines in
// id order: a counter order put aside, a takeaway with a name, or the open
// order of a dining table.
struct HeldOrder {
    std::optional<qint64> id;
    QString name;
    QString note;
    std::optional<qint64> customerId;
    QString userName;  // who held it first
    QDateTime createdAt;
    QString printedAt;  // the last kitchen round, empty while nothing was sent
    QList<HeldItem> items;

    static HeldOrder fromMap(const Row& row, const QList<HeldItem>& items);

    // Σ qty × price − discount over the lines, unrounded.
    double total() const;
    qsizetype lineCount() const { return items.size(); }
    bool sentToKitchen() const { return !printedAt.isEmpty(); }
    std::chrono::milliseconds age() const;
};
