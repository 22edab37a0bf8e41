#pragma once

#include "data/models/product_variant.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <optional>
#include <utility>

class AppInput;
class QLineEdit;

// "¿Cuántas de cada variante?": a product with variants comes into a purchase
// as one line per variant that arrived, since its stock is their stock. Each
// field takes a quantity or nothing; "Agregar" needs one above 0.
class PurchaseVariantDialog : public AppDialog {
    Q_OBJECT
public:
    // A variant and how many of it arrived.
    using Count = std::pair<ProductVariant, double>;

    PurchaseVariantDialog(QWidget* context, const QString& productName, const QString& unit,
                          const QList<ProductVariant>& variants, double marked);

    // The variants with a quantity above 0, in the order of `variants`.
    static std::optional<QList<Count>> ask(QWidget* context, const QString& productName,
                                           const QString& unit,
                                           const QList<ProductVariant>& variants, double marked);

    const QList<QLineEdit*>& fields() const { return fields_; }

private:
    void add();

    QList<ProductVariant> variants_;
    QList<QLineEdit*> fields_;
    QList<AppInput*> inputs_;
    QList<Count> counts_;
};
