#include "data/demo/demo_data_service.h"

#include "core/user_error.h"

DemoDataService& DemoDataService::instance() {
    static DemoDataService service;
    return service;
}

std::optional<QString> DemoDataService::seededRubro(AppExec&) {
    return std::nullopt;
}

DemoResult DemoDataService::seed(AppExec&, const DemoRubro&, const DemoLoad&) {
    throw UserError(QStringLiteral("La demo todavía no se puede cargar."));
}

void DemoDataService::wipeOperationalData(AppExec&) {}
