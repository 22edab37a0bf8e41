/*
 * Points the registry and the application paths at one temporary company before a test, and
 * unloads the registry after it. Tests then add products to that company and read the names back
 * through whichever database handle they pass, its own or a backup's.
 */
#include "backup/backup_fixture.h"

#include "backup/backup_service.h"
#include "core/app_paths.h"
#include "data/company/company_registry.h"
#include "db/app_exec.h"

void BackupFixture::SetUp() {
    Company local;
    local.id = QStringLiteral("principal");
    local.name = QStringLiteral("Mi Negocio");
    local.dbPath = company_.dbPath();
    CompanyRegistry::setCurrent(local);
    AppPaths::useCompanyDb(company_.dbPath());
    // The service is shared by the whole test program, so this replaces the callback an earlier
    // test left there, which may refer to that test's locals.
    BackupService::instance().setRestarter([] {});
}

void BackupFixture::TearDown() {
    CompanyRegistry::unload();
}

void BackupFixture::addProduct(const QString& code, const QString& name) {
    company_.db().insert(QStringLiteral("products"),
                         {{QStringLiteral("code"), code}, {QStringLiteral("name"), name}});
}

QStringList BackupFixture::productNames(AppExec& exec) {
    QStringList names;
    for (const Row& row : exec.rawQuery(QStringLiteral("SELECT name FROM products ORDER BY code")))
        names.append(row.toText(QStringLiteral("name")));
    return names;
}

// Changes the registry alone: AppPaths and the open database still belong to the local company.
void BackupFixture::makeCurrentRemote() {
    Company remote;
    remote.id = QStringLiteral("caja");
    remote.name = QStringLiteral("Tienda");
    remote.kind = CompanyKind::remote;
    remote.host = QStringLiteral("192.168.1.10");
    remote.port = 7345;
    CompanyRegistry::setCurrent(remote);
}
