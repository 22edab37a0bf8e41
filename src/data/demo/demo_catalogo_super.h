#pragma once

#include "data/demo/demo_product.h"

#include <QList>

// The supermarket sample's catalogue: packaged goods in ten aisles of
// consecutive rows, each sold by the unit under its own barcode.
class DemoCatalogoSuper {
public:
    static const QList<DemoProduct>& products();
};
