#include "ui/units/units_page.h"

#include "data/catalogue/unit_repository.h"
#include "db/app_exec.h"

UnitsPage::UnitsPage(QWidget* parent) : QWidget(parent) {}

UnitsPage::Loaded UnitsPage::read(AppDb& db) {
    const UnitRepository repository(&db);
    return {repository.all(), repository.countsByName()};
}
