#include "data/demo/demo_extras.h"

DemoExtras::DemoExtras(AppExec& exec, const DemoRubro& rubro, const QDateTime& moment)
    : exec_(exec), rubro_(rubro), moment_(moment) {}

void DemoExtras::applyTiles(const QList<Product>&, const QString&) {}

void DemoExtras::applyRecipes(const QList<Product>&) {}

void DemoExtras::seedTables(const QList<Product>&) {}

void DemoExtras::seedRepairs(const QList<Customer>&) {}

void DemoExtras::seedPromotions() {}
