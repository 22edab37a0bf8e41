/*
 * Builds the tab for price levels 2 to 4 and the quantities that go with them. Both rows are made
 * by the same kind of loop over the state's texts, so position 0 in either list is level 2. Each
 * price field calls `showBreaks` after storing its text, which lets the state decide whether the
 * quantity row is visible.
 */
#include "ui/products/product_form_prices_tab.h"

#include "ui/products/product_form_field.h"
#include "ui/products/product_form_state.h"
#include "ui/products/product_form_text.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Level 1 is the main sale price, edited on the General tab, so loop index 0, 1, 2 stands for
// level 2, 3, 4.
constexpr int kFirstOtherLevel = 2;

}  // namespace

ProductFormPricesTab::ProductFormPricesTab(ProductFormState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    auto* column = columnLayout(this, 14);
    column->addWidget(productFormSectionTitle(QStringLiteral("Otros precios")));
    column->addWidget(buildLevelPrices());
    column->addWidget(buildBreaks());
    column->addStretch(1);
    // Needs `explanation_` and `breaksRow_`, which `buildBreaks` sets, so it must stay after it.
    // It gives the first text and visibility for prices already stored.
    showBreaks();
}

QWidget* ProductFormPricesTab::buildLevelPrices() {
    // Pointers to the state's own strings, so each field writes into its own level's text. The
    // order must match the level numbers used in the object names.
    QString* texts[] = {&state_.price2, &state_.price3, &state_.price4};
    QList<QWidget*> inputs;
    for (int i = 0; i < 3; ++i) {
        const int level = kFirstOtherLevel + i;
        // The name becomes "ProductPrice2" to "ProductPrice4", the key under which `ruleOf` finds
        // the field's rule.
        QLineEdit* field = productFormField(*texts[i], QStringLiteral("ProductPrice%1").arg(level),
                                            this, [this] { showBreaks(); });
        prices_ << field;
        inputs << productFormWatched(appMoneyInput(field, state_.levelName(level)));
    }
    return new AppFieldsRow(inputs);
}

QWidget* ProductFormPricesTab::buildBreaks() {
    auto* box = new AppBox;
    box->setObjectName(QStringLiteral("QuantityBreaks"));
    auto* column = columnLayout(box, 10, QMargins(16, 14, 16, 16));
    column->addWidget(new AppCardTitle(QStringLiteral("local_offer"),
                                       QStringLiteral("Descuento automático por cantidad")));
    explanation_ = everyLineLabel(QString(), {12.5, 400, AppColorRole::muted}, box);
    column->addWidget(explanation_);
    QString* texts[] = {&state_.qty2, &state_.qty3, &state_.qty4};
    const QString hints[] = {QStringLiteral("Ej. 5"), QStringLiteral("Ej. 10"),
                             QStringLiteral("Ej. 30")};
    QList<QWidget*> inputs;
    for (int i = 0; i < 3; ++i) {
        const int level = kFirstOtherLevel + i;
        // No `changed` callback here: a quantity does not affect which fields are shown.
        QLineEdit* field =
            productFormField(*texts[i], QStringLiteral("ProductQty%1").arg(level), this);
        quantities_ << field;
        inputs << productFormWatched(
            appInput(field, QStringLiteral("Desde (") + state_.levelName(level) + QLatin1Char(')'),
                     {.hint = hints[i]}));
    }
    breaksRow_ = new AppFieldsRow(inputs);
    column->addWidget(breaksRow_);
    return box;
}

// Hides the row without clearing it, so quantities come back unchanged when a price is typed
// again.
void ProductFormPricesTab::showBreaks() {
    const bool shown = state_.showsQuantityBreaks();
    explanation_->setText(
        shown ? QStringLiteral("Desde cuántas unidades se cobra cada precio. Dejalo vacío si ese "
                               "precio solo se aplica a mano o por cliente.")
              : QStringLiteral("Primero poné los precios 2, 3 o 4 arriba y acá definís desde qué "
                               "cantidad se aplican solos."));
    breaksRow_->setVisible(shown);
}
