#include "support/temp_company.h"

#include "auth/auth_service.h"
#include "data/local_db.h"

TempCompany::TempCompany(bool withSample) {
    AuthService::instance().resetForTesting();
    LocalDb::instance().switchTo(dbPath(), withSample);
}

TempCompany::~TempCompany() {
    LocalDb::instance().close();
    AuthService::instance().resetForTesting();
}

AppDb& TempCompany::db() { return LocalDb::instance().database(); }

QString TempCompany::dbPath() const { return data_.filePath(QStringLiteral("tavrin_rovizev.db")); }
