/*
 * Turns repairs into list entries that carry their sort keys, flags and search text, then orders,
 * filters and counts them. sorted() builds each entry through of() against a single moment, and
 * visible() and tally() work on the finished entries without looking at the clock. An entry's
 * flags are therefore as old as the `now` it was built with, and a later moment needs new entries.
 */
#include "ui/repairs/repair_list_entry.h"

#include <QChar>

#include <algorithm>

namespace {

// Apart from the search words so that no query spans two fields.
constexpr QChar kFieldBreak = u'\n';

}  // namespace

RepairListEntry RepairListEntry::of(Repair repair, const QDateTime& now) {
    RepairListEntry entry;
    entry.late = repair.isLate(now);
    entry.underWarranty = repair.underWarranty(now);
    // Zero also stands for "not under warranty", so read it together with underWarranty.
    entry.warrantyDaysLeft = entry.underWarranty ? repair.warrantyDaysLeft(now) : 0;
    entry.daysInShop = repair.daysInShop(now);
    entry.deviceLabel = repair.deviceLabel();
    // With reference "R-12" and customer "Ana" this starts "r-12\nana\n", so the query "12ana"
    // finds nothing.
    entry.lowered = (repair.reference + kFieldBreak + repair.customerName + kFieldBreak +
                     entry.deviceLabel + kFieldBreak + repair.serial)
                        .toLower();
    // The move comes last because every line above still reads from `repair`.
    entry.repair = std::move(repair);
    return entry;
}

QList<RepairListEntry> RepairListEntry::sorted(QList<Repair> repairs, const QDateTime& now) {
    QList<RepairListEntry> entries;
    entries.reserve(repairs.size());
    // The list is this function's own copy, so moving repairs out of it leaves the caller's list
    // intact.
    for (Repair& repair : repairs)
        entries.append(of(std::move(repair), now));
    // Lateness outranks readiness: a late repair still being worked on stands above a ready one
    // that is on time. Being stable, the sort keeps the incoming order for entries equal on all
    // three keys.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RepairListEntry& a, const RepairListEntry& b) {
                         if (a.late != b.late)
                             return a.late;
                         const bool aReady = a.repair.status == Repair::kReady;
                         const bool bReady = b.repair.status == Repair::kReady;
                         if (aReady != bReady)
                             return aReady;
                         return a.repair.receivedAt > b.repair.receivedAt;
                     });
    return entries;
}

QList<RepairListEntry> RepairListEntry::visible(const QList<RepairListEntry>& entries,
                                                const QString& filter, const QString& query) {
    // Both forms are needed: the lower-cased one meets `lowered`, the other meets the phone, which
    // is not lower-cased.
    const QString trimmed = query.trimmed();
    const QString lowered = trimmed.toLower();
    QList<RepairListEntry> shown;
    for (const RepairListEntry& entry : entries)
        if (entry.passes(filter) && entry.matches(lowered, trimmed))
            shown.append(entry);
    return shown;
}

RepairListEntry::Tally RepairListEntry::tally(const QList<RepairListEntry>& entries) {
    Tally tally;
    for (const RepairListEntry& entry : entries) {
        // Counted before the open check, which would otherwise drop warranties of repairs that are
        // no longer open.
        tally.warranties += entry.underWarranty ? 1 : 0;
        if (!entry.repair.isOpen())
            continue;
        ++tally.open;
        tally.ready += entry.repair.status == Repair::kReady ? 1 : 0;
        tally.late += entry.late ? 1 : 0;
    }
    return tally;
}

bool RepairListEntry::passes(const QString& filter) const {
    if (filter == kReady)
        return repair.status == Repair::kReady;
    if (filter == kDelivered)
        return repair.isDelivered();
    if (filter == kWarranty)
        return underWarranty;
    // kOpen lands here, and so does any filter value not named above.
    return repair.isOpen();
}

bool RepairListEntry::matches(const QString& loweredQuery, const QString& query) const {
    // The phone is compared character by character, spaces included: "555 12" does not find
    // "55512".
    return loweredQuery.isEmpty() || lowered.contains(loweredQuery) ||
           repair.customerPhone.contains(query);
}
