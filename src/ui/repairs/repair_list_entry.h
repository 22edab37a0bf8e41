#pragma once

#include "data/models/repair.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One repair of the repairs page with what the page sorts, filters, searches
// and counts by, worked out once per load against the page's moment: no
// keystroke reads a date's text again.
struct RepairListEntry {
    // The four filters of the page.
    static inline const QString kOpen = QStringLiteral("open");
    static inline const QString kReady = QStringLiteral("ready");
    static inline const QString kDelivered = QStringLiteral("delivered");
    static inline const QString kWarranty = QStringLiteral("warranty");

    Repair repair;
    bool late = false;
    bool underWarranty = false;
    qint64 warrantyDaysLeft = 0;
    qint64 daysInShop = 0;
    QString deviceLabel;
    // Reference, customer name, device label and serial, lower-cased.
    QString lowered;

    static RepairListEntry of(Repair repair, const QDateTime& now);
    // Late first, then ready, then newest received.
    static QList<RepairListEntry> sorted(QList<Repair> repairs, const QDateTime& now);
    // The rows of `filter` that `query` (trimmed, any case; a phone only as
    // stored) finds, in the order given.
    static QList<RepairListEntry> visible(const QList<RepairListEntry>& entries,
                                          const QString& filter, const QString& query);

    // What the page's figures count.
    struct Tally {
        int open = 0;  // still in the shop
        int ready = 0;
        int late = 0;
        int warranties = 0;  // any status, under warranty now
    };
    static Tally tally(const QList<RepairListEntry>& entries);

    bool passes(const QString& filter) const;
    // `loweredQuery` already trimmed and lower-cased; empty finds all.
    bool matches(const QString& loweredQuery, const QString& query) const;
};
