#pragma once

#include "core/clock.h"
#include "data/models/inventory_row.h"
#include "data/models/package_file.h"
#include "data/models/real_cost_row.h"
#include "data/models/transfer_shortage.h"
#include "data/repository.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>

// Everything the accountant needs for a period, as CSV reports in one ZIP:
// the two books, the ISV declaration and today's valued stock, with the
// transfer shortages and the real cost of goods when there are any.
class AccountantPackage : public Repository {
public:
    using Repository::Repository;

    // The reports in the order they are shown and written.
    QList<PackageFile> build(const QDateTime& from, const QDateTime& to,
                             const QDate& today = Clock::today()) const;

    // The archive: one deflated entry per file, each its byte-order mark
    // and UTF-8 text, names in UTF-8. Throws `UserError` when it cannot be made.
    static QByteArray zipBytes(const QList<PackageFile>& files);
    // Writes the archive to `path` in one step: a failed write keeps the old file.
    static void writeZip(const QList<PackageFile>& files, const QString& path);
    static QString zipName(const QDate& first, const QDate& last);

    // Its totals line adds up the rows' values as they are printed.
    static QString inventory(const QList<InventoryRow>& rows, const QString& business,
                             const QString& rtn, const QDate& today);
    static QString shortages(const QList<TransferShortage>& rows, const QString& business,
                             const QDate& first, const QDate& last);
    static QString realCost(const QList<RealCostRow>& rows, const QString& business, double rate,
                            const QDate& first, const QDate& last);
};
