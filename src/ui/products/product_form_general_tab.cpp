/*
 * Lays out the product form's first tab and keeps its widgets and the shared form state in step.
 * Typing goes from a field into the state through `productFormField`; a few further handlers then
 * read the state and refresh other widgets, such as the suggested price after the cost or the code
 * preview after the code. Those handlers are connected after the one that stores the text, because
 * Qt runs them in the order they were connected. The tab holds a reference to the state, which
 * must outlive it, while the terms and the level name are used during construction alone.
 */
#include "ui/products/product_form_general_tab.h"

#include "core/shop_terms.h"
#include "data/models/product.h"
#include "ui/products/product_code_preview.h"
#include "ui/products/product_form_field.h"
#include "ui/products/product_form_state.h"
#include "ui/products/product_form_text.h"
#include "ui/products/product_picture_row.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/campo_lista.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used for both width and height of the generator button, which makes it a square.
constexpr int kFieldHeight = 42;

}  // namespace

// The build calls also set the member pointers, so their order is both the order on screen and an
// order of initialisation. `showCode` comes last because it needs `preview_`, and because a
// product opened with a code must show its preview before anything is typed.
ProductFormGeneralTab::ProductFormGeneralTab(ProductFormState& state, const ShopTerms& terms,
                                             const QString& priceLevelName, QWidget* parent)
    : QWidget(parent), state_(state) {
    auto* column = columnLayout(this, 14);
    column->addWidget(productFormSectionTitle(QStringLiteral("Información básica")));
    name_ = productFormField(state_.name, QStringLiteral("ProductName"), this);
    AppInput* name = appInput(name_, QStringLiteral("Nombre *"));
    name->watchName();
    column->addWidget(name);
    column->addWidget(buildType(terms));
    column->addWidget(buildPrices(priceLevelName));
    column->addWidget(productFormHelpLine(
        QStringLiteral("El costo es lo que te cuesta a vos: se usa para calcular la "
                       "utilidad y el valor del inventario. Se actualiza solo con cada "
                       "compra que registres.")));
    column->addWidget(buildCodeAndCategory());
    preview_ = new ProductCodePreview(this);
    connect(preview_, &ProductCodePreview::labelRequested, this,
            &ProductFormGeneralTab::labelRequested);
    column->addWidget(preview_);
    column->addWidget(buildBrandAndPlace());
    column->addWidget(productFormHelpLine(
        QStringLiteral("El código rápido es el número corto que el cajero teclea cuando "
                       "el código de barras no se lee o el producto no lo trae.")));
    column->addWidget(productFormSectionTitle(QStringLiteral("Imagen ") + terms.ofTheItem()));
    picture_ = new ProductPictureRow(state_, this);
    column->addWidget(picture_);
    showCode();
}

// The third choice reads "Receta" when the shop's item word is "plato" and "Combo" otherwise; the
// stored value is `Product::kTypeCombo` in both cases.
QWidget* ProductFormGeneralTab::buildType(const ShopTerms& terms) {
    const QString comboWord =
        terms.item == QStringLiteral("plato") ? QStringLiteral("Receta") : QStringLiteral("Combo");
    type_ = new AppSegmented({{terms.itemCap(), Product::kTypeProduct},
                              {QStringLiteral("Servicio"), Product::kTypeService},
                              {comboWord, Product::kTypeCombo}},
                             state_.type, [this](const QVariant& value) {
                                 // Choosing the current type again stops here, so dependent tabs
                                 // are not rebuilt for nothing.
                                 if (value.toString() == state_.type)
                                     return;
                                 // The state takes the new type before the signal goes out, since
                                 // whoever rebuilds the other tabs reads it from there.
                                 state_.type = value.toString();
                                 type_->setCurrent(value);
                                 Q_EMIT typeChanged();
                             });
    type_->setObjectName(QStringLiteral("ProductType"));
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(type_);
    row->addStretch(1);
    return line;
}

QWidget* ProductFormGeneralTab::buildPrices(const QString& priceLevelName) {
    price_ = productFormField(state_.price, QStringLiteral("ProductPrice"), this);
    cost_ = productFormField(state_.cost, QStringLiteral("ProductCost"), this);
    // Runs after the handler inside `productFormField`, so `state_.cost` already holds the new
    // text when the price is worked out. The price field is rewritten just when a suggestion was
    // made; a price typed by hand stays as it is.
    connect(cost_, &QLineEdit::textChanged, this, [this] {
        if (state_.suggestPrice())
            price_->setText(state_.price);
    });
    AppInput* price = appMoneyInput(price_, priceLevelName + QStringLiteral(" de venta *"),
                                    {.prefix = QStringLiteral("L ")});
    AppInput* cost = appMoneyInput(cost_, QStringLiteral("Precio de compra (costo)"),
                                   {.prefix = QStringLiteral("L ")});
    return new AppFieldsRow({productFormWatched(price), productFormWatched(cost)});
}

QWidget* ProductFormGeneralTab::buildCodeAndCategory() {
    code_ = productFormField(state_.code, QStringLiteral("ProductCode"), this);
    // The preview follows typed and generated codes alike, as both arrive through this signal.
    connect(code_, &QLineEdit::textChanged, this, [this] { showCode(); });
    generate_ = appOutlinedButton(
        QString(),
        [this] {
            // The state gets the code first, then the field shows it; setting the text fires
            // `textChanged`, which brings the preview up to date without a separate call.
            state_.generateCode();
            code_->setText(state_.code);
        },
        QStringLiteral("auto_fix_high"));
    generate_->setObjectName(QStringLiteral("GenerateCode"));
    generate_->setToolTip(QStringLiteral("Generar código"));
    generate_->setFixedSize(kFieldHeight, kFieldHeight);
    auto* codeBlock = new QWidget;
    auto* codeRow = rowLayout(codeBlock, 8);
    codeRow->addWidget(appInput(code_, QStringLiteral("Código de barras")), 1);
    // Aligned to the bottom so the button sits level with the edit box rather than with the label.
    codeRow->addWidget(generate_, 0, Qt::AlignBottom);

    category_ =
        new CampoLista(QStringLiteral("Categoría *"), QStringLiteral("categoría"), state_.category,
                       state_.categories, false, [this](const QString& chosen) {
                           // The state may turn the choice down: a blank one leaves the category
                           // as it was. The field is therefore set from the state and not from
                           // `chosen`. The entries are passed again because a new name is added to
                           // the list and sorted into place.
                           state_.chooseCategory(chosen);
                           category_->setValue(state_.category);
                           category_->setEntries(state_.categories);
                       });
    category_->setObjectName(QStringLiteral("ProductCategory"));
    return new AppFieldsRow({codeBlock, category_});
}

QWidget* ProductFormGeneralTab::buildBrandAndPlace() {
    brand_ = new CampoLista(QStringLiteral("Marca"), QStringLiteral("marca"), state_.brand,
                            state_.brands, true,
                            [this](const QString& chosen) { state_.chooseBrand(chosen); });
    brand_->setObjectName(QStringLiteral("ProductBrand"));
    location_ = productFormField(state_.location, QStringLiteral("ProductLocation"), this);
    quickCode_ = productFormField(state_.quickCode, QStringLiteral("ProductQuickCode"), this);
    return new AppFieldsRow({brand_,
                             appInput(location_, QStringLiteral("Ubicación en bodega"),
                                      {.hint = QStringLiteral("Ej. Pasillo 3, estante B")}),
                             appInput(quickCode_, QStringLiteral("Código rápido"),
                                      {.hint = QStringLiteral("Ej. 101")})});
}

// Blanks alone count as no code: the preview is hidden and keeps whatever code it had last. It
// gets the text as typed, untrimmed.
void ProductFormGeneralTab::showCode() {
    const bool any = !state_.code.trimmed().isEmpty();
    preview_->setVisible(any);
    if (any)
        preview_->setCode(state_.code);
}
