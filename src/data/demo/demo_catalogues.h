#pragma once

#include "data/demo/demo_rubro.h"

#include <QList>

// The nine sample businesses with their catalogues, suppliers, pictures and
// recipes, in the order of their cards.
class DemoCatalogues {
public:
    static QList<DemoRubro> samples();
};
