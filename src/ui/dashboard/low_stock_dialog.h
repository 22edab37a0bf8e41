#pragma once

#include "data/models/product.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

// "Hay que reponer": the products at or below their minimum, lowest stock
// first, each with the minimum that counts for it and what is left.
// "Ir a comprar" closes it with a result.
class LowStockDialog : public AppDialog {
    Q_OBJECT
public:
    LowStockDialog(QWidget* context, const QList<Product>& products, double globalThreshold);

    // True when the user chose "Ir a comprar".
    static bool ask(QWidget* context, const QList<Product>& products, double globalThreshold);
    static int outOfStock(const QList<Product>& products);
};
