#pragma once

#include "data/models/product.h"
#include "data/models/product_variant.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <optional>

// "Elegí la variante": one row per variant with its stock and price. A
// variant without stock can be tapped too; the stock check decides.
class VariantPickerDialog : public AppDialog {
    Q_OBJECT
public:
    VariantPickerDialog(QWidget* context, const Product& product,
                        const QList<ProductVariant>& variants);

    static std::optional<ProductVariant> pick(QWidget* context, const Product& product,
                                              const QList<ProductVariant>& variants);

    // The tappable rows, in the order of the variants.
    const QList<QWidget*>& rows() const { return rows_; }

private:
    QWidget* row(const ProductVariant& variant, qsizetype index);

    QList<ProductVariant> variants_;
    QList<QWidget*> rows_;
};
