/*
 * Builds one column of check cards, each bound to a boolean of the form state passed in. A card
 * starts from the flag's current value and writes each change straight back, so the tab has no
 * later step that gathers its values.
 */
#include "ui/products/product_form_taxes_tab.h"

#include "ui/products/product_form_state.h"
#include "ui/products/product_form_text.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

namespace {

// The card's callback keeps a reference to `value`, so the flag must outlive the card: pass a
// member of the form state, never a local.
AppCheckCard* optionCard(const QString& title, const QString& explanation, bool& value) {
    return new AppCheckCard(title, explanation, value, [&value](bool on) { value = on; });
}

}  // namespace

ProductFormTaxesTab::ProductFormTaxesTab(ProductFormState& state, QWidget* parent)
    : QWidget(parent) {
    auto* column = columnLayout(this, 14);
    column->addWidget(productFormSectionTitle(QStringLiteral("Impuestos y opciones")));
    exempt_ = optionCard(QStringLiteral("Exento de ISV"),
                         QStringLiteral("Productos sin impuesto (ej: canasta básica, medicinas)."),
                         state.exempt);
    fraction_ = optionCard(
        QStringLiteral("Se vende por fracción"),
        QStringLiteral("Permite cantidades con decimales (ej: 0.5 lts, 1.75 ml)."), state.fraction);
    column->addWidget(new AppFieldsRow({exempt_, fraction_}));
    skipKitchen_ = optionCard(
        QStringLiteral("No va a cocina, va a la barra"),
        QStringLiteral("Para bebidas y lo ya empacado. Sale en la orden de barra, no en la del "
                       "cocinero. Sin impresora de barra no se imprime en ningún lado: se pide "
                       "igual y el mesero lo canta."),
        state.skipKitchen);
    column->addWidget(skipKitchen_);
    // The stretch takes the spare height, so the cards stay together at the top.
    column->addStretch(1);
}
