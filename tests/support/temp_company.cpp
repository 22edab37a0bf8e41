/*
 * Opens a company database inside a temporary data folder and resets the auth service before and
 * after its use. The LAN side, when chosen, is created once the database is open and dropped
 * before it closes. Products are added and read through the AppDb that LocalDb holds.
 */
#include "support/temp_company.h"

#include "auth/auth_service.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "support/lan_company.h"

namespace {

// Shared by the whole process and read only at construction, so a change leaves existing companies
// as they are.
TempCompany::Executor gExecutor = TempCompany::Executor::local;

}  // namespace

TempCompany::TempCompany(bool withSample) {
    AuthService::instance().resetForTesting();
    LocalDb::instance().switchTo(dbPath(), withSample);
    if (gExecutor == Executor::lan)
        lan_ = std::make_unique<LanCompany>();
}

TempCompany::~TempCompany() {
    // Reset by hand because members are destroyed only after this body, when the database would
    // already be closed.
    lan_.reset();
    LocalDb::instance().close();
    AuthService::instance().resetForTesting();
}

AppDb& TempCompany::db() { return LocalDb::instance().database(); }

QString TempCompany::dbPath() const { return data_.filePath(QStringLiteral("tavrin_rovizev.db")); }

void TempCompany::useExecutor(Executor executor) { gExecutor = executor; }

qint64 TempCompany::addProduct(const QString& code, const QString& name, double price,
                               double stock, bool exempt) {
    return db().insert(QStringLiteral("products"), {{QStringLiteral("code"), code},
                                                    {QStringLiteral("name"), name},
                                                    {QStringLiteral("price"), price},
                                                    {QStringLiteral("cost"), price / 2},
                                                    {QStringLiteral("stock"), stock},
                                                    {QStringLiteral("exempt"), exempt ? 1 : 0}});
}

QVariant TempCompany::productValue(const QString& code, const QString& column) {
    // A column name cannot be bound as a value, so it is placed in the SQL text.
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT %1 AS value FROM products WHERE code = ?").arg(column), {code});
    return rows.isEmpty() ? QVariant() : rows.first().value(QStringLiteral("value"));
}
