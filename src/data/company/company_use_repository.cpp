/*
 * Tells a company file with work of its own from one that still holds only its starting samples.
 * neverUsed settles the cases that need no query, then opens the file on a separate connection and
 * negates what hasOwnWork finds there.
 */
#include "data/company/company_use_repository.h"

#include "db/app_exec.h"
#include "db/company_seeds.h"
#include "db/sqlite_db.h"

#include <QFileInfo>

#include <chrono>

namespace {
// A file another program holds locked is left alone at once: it counts as used.
constexpr std::chrono::milliseconds kBusyLimit(100);
}  // namespace

bool CompanyUseRepository::hasOwnWork() const {
    const QStringList samples = CompanySeeds::sampleProductCodes();
    QStringList marks;
    QVariantList args;
    for (const QString& code : samples) {
        marks << QStringLiteral("?");
        args << code;
    }
    // One placeholder stands for each sample code, so three codes give NOT IN (?,?,?). With no
    // sample codes the list is empty, which SQLite accepts, and any product then counts as own
    // work.
    const QString sql =
        QStringLiteral("SELECT (EXISTS (SELECT 1 FROM sales) OR EXISTS (SELECT 1 FROM products "
                       "WHERE code NOT IN (%1))) AS used")
            .arg(marks.join(QLatin1Char(',')));
    return db().rawQuery(sql, args).value(0).toInt(QStringLiteral("used")) != 0;
}

bool CompanyUseRepository::neverUsed(const Company& company) {
    if (company.isRemote())
        return false;
    if (!QFileInfo::exists(company.dbPath))
        return true;
    try {
        const auto file = SqliteDb::open(company.dbPath);
        file->setBusyTimeout(kBusyLimit);
        const bool used = CompanyUseRepository(file.get()).hasOwnWork();
        file->close();
        return !used;
    } catch (const std::exception&) {
        return false;
    }
}
