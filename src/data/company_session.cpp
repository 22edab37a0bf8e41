/*
 * Moves the registry, the database holder, the paths and the settings to one company together.
 * open serves start-up and switchTo a later change; both load the settings last, once the new
 * database is open.
 */
#include "data/company_session.h"

#include "auth/auth_service.h"
#include "core/app_paths.h"
#include "core/business_kind.h"
#include "core/optional_modules.h"
#include "data/company_registry.h"
#include "data/db/local_db.h"

void CompanySession::open(const Company& company) {
    CompanyRegistry::setCurrent(company);
    AppPaths::useCompanyDb(company.dbPath);
    LocalDb& holder = LocalDb::instance();
    holder.useCompanyFile(company.dbPath);
    // Called for its effect: the file opens now, so a failure surfaces here, before any setting is
    // loaded.
    holder.database();
    loadCompanySettings();
}

void CompanySession::switchTo(const Company& company, bool withSample) {
    AuthService::instance().logout();
    CompanyRegistry::setCurrent(company);
    LocalDb::instance().switchTo(company.dbPath, withSample);
    AppPaths::useCompanyDb(company.dbPath);
    loadCompanySettings();
}

void CompanySession::loadCompanySettings() {
    BusinessKind::load();
    OptionalModules::load();
}
