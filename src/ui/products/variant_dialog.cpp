/*
 * Collects one product variant and returns it as a value. A pick in an attribute drop-down goes
 * through `choose` into `chosen_`, and `composeName` writes the joined values into the name field,
 * which can still be edited by hand. `save` checks name, price and stock in that order, and only
 * when all three pass fills `result_` and closes; `ask` reads `result_` after `run` has given an
 * answer. Whether the variant already has an id decides if its stock is an input or a locked
 * figure.
 */
#include "ui/products/variant_dialog.h"

#include "core/text_format.h"
#include "core/typed_number.h"
#include "ui/products/product_form_text.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 460;
constexpr int kSpacing = 12;
constexpr int kFieldHeight = 42;
// First entry of each attribute drop-down, so index 0 means that nothing is chosen.
const QString kNoValue = QStringLiteral("—");
const QString kNameJoint = QStringLiteral(" · ");

// A stored stock that only purchases and adjustments move.
QWidget* lockedStock(const QString& stockText) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("LockedStock"));
    auto* column = columnLayout(box, 6);
    column->addWidget(new AppLabel(QStringLiteral("Existencia"), {13, 600}, box));
    auto* frame = new AppBox(box, {.fill = AppColorRole::line, .radius = 11, .fillOpacity = 0.35});
    frame->setFixedHeight(kFieldHeight);
    auto* row = rowLayout(frame, 8, QMargins(12, 10, 12, 10));
    row->addWidget(new AppIconLabel(QStringLiteral("lock"), AppColorRole::muted, 16, frame));
    // Reads the text back into a number just as `save` does for a stored variant, so the figure
    // shown and the one returned come from the same text.
    row->addWidget(new AppLabel(exactQuantity(readTypedNumber(stockText)), {14, 600}, frame), 1);
    column->addWidget(frame);
    return box;
}

}  // namespace

VariantDialog::VariantDialog(QWidget* context, const std::optional<ProductVariant>& variant,
                             const QList<VariantAttribute>& attributes)
    : AppDialog(context, QStringLiteral("style"),
                variant ? QStringLiteral("Editar variante") : QStringLiteral("Nueva variante"),
                QStringLiteral("Mismo producto, distinta presentación"), new QWidget, kWidth),
      edited_(variant),
      attributes_(attributes) {
    setObjectName(QStringLiteral("VariantDialog"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    if (!attributes_.isEmpty())
        column->addWidget(buildAttributes());
    name_ = new QLineEdit(variant ? variant->name : QString());
    name_->setObjectName(QStringLiteral("VariantName"));
    nameInput_ =
        appInput(name_, QStringLiteral("Nombre *"),
                 {.hint = attributes_.isEmpty() ? QStringLiteral("Ej. Talla M · Rojo")
                                                : QStringLiteral("Se arma solo al elegir arriba")});
    nameInput_->watchName();
    column->addWidget(nameInput_);
    code_ = new QLineEdit(variant ? variant->code : QString());
    code_->setObjectName(QStringLiteral("VariantCode"));
    column->addWidget(
        appInput(code_, QStringLiteral("Código / barras"), {.hint = QStringLiteral("Opcional")}));
    column->addWidget(buildPriceAndStock());
    // Having a variant to edit is not enough: one without an id has not been stored yet, so its
    // starting stock can still be typed. `buildPriceAndStock` makes the same distinction.
    const bool stored = variant && variant->id;
    column->addWidget(productFormHelpLine(
        stored ? QStringLiteral("La existencia se mueve con compras y ajustes, no acá.")
               : QStringLiteral("Es la existencia con la que arranca la variante. Después se "
                                "mueve con compras y ajustes.")));
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"), [this] { save(); });
}

std::optional<ProductVariant> VariantDialog::ask(QWidget* context,
                                                 const std::optional<ProductVariant>& variant,
                                                 const QList<VariantAttribute>& attributes) {
    VariantDialog dialog(context, variant, attributes);
    // The one `closeWith` in this class comes after `result_` has been filled, so an answer from
    // `run` means there is a variant to return.
    if (dialog.run())
        return dialog.result();
    return std::nullopt;
}

QWidget* VariantDialog::buildAttributes() {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kSpacing);
    grid->setVerticalSpacing(kSpacing);
    // One attribute takes the whole width; more go two to a row, except on
    // a phone, where two drop-downs do not fit side by side.
    const QWidget* host = parentWidget() ? parentWidget() : this;
    // Measured on the parent where there is one, because this runs inside the constructor, before
    // the dialog itself has been laid out.
    const bool phone = ScreenSizeContext::isPhone(host->width());
    // Three attributes on a wide window give 2 per row and the cells (0,0), (0,1) and (1,0); on a
    // phone they take rows 0, 1 and 2.
    const int perRow = attributes_.size() == 1 || phone ? 1 : 2;
    for (int i = 0; i < attributes_.size(); ++i) {
        const VariantAttribute& attribute = attributes_[i];
        auto* box = new AppComboBox;
        box->addItem(kNoValue);
        for (const VariantValue& value : attribute.values)
            box->addItem(value.value);
        // `activated` answers to the user's choice and not to changes made in code. The id is
        // copied into the lambda, since the loop's reference is gone when it runs. The dash is
        // passed on as an empty text, which `choose` takes as a removal.
        connect(box, &QComboBox::activated, this, [this, box, id = attribute.id](int index) {
            choose(id, index == 0 ? QString() : box->itemText(index));
        });
        boxes_ << box;
        grid->addWidget(appComboInput(box, attribute.name), i / perRow, i % perRow);
    }
    return area;
}

QWidget* VariantDialog::buildPriceAndStock() {
    price_ = new QLineEdit(edited_ ? decimalText(edited_->price) : QString());
    price_->setObjectName(QStringLiteral("VariantPrice"));
    priceInput_ = appMoneyInput(price_, QStringLiteral("Precio"), {.prefix = QStringLiteral("L ")});
    priceInput_->watch(TypedRule::amount().optional());
    // Kept as text in both cases, because a stored variant has no input from which `save` could
    // read its stock.
    stockText_ = edited_ ? decimalText(edited_->stock) : QStringLiteral("0");
    // Returning here leaves `stock_` and `stockInput_` null, and `save` relies on that null to
    // tell a locked stock from a typed one.
    if (edited_ && edited_->id)
        return new AppFieldsRow({priceInput_, lockedStock(stockText_)});
    stock_ = new QLineEdit(stockText_);
    stock_->setObjectName(QStringLiteral("VariantStock"));
    connect(stock_, &QLineEdit::textChanged, this,
            [this](const QString& text) { stockText_ = text; });
    stockInput_ = appInput(stock_, QStringLiteral("Existencia inicial"));
    stockInput_->watch(TypedRule::stock());
    return new AppFieldsRow({priceInput_, stockInput_});
}

void VariantDialog::choose(qint64 attributeId, const QString& value) {
    if (value.isEmpty())
        chosen_.remove(attributeId);
    else
        chosen_[attributeId] = value;
    composeName();
}

void VariantDialog::composeName() {
    QStringList parts;
    // Goes through the attributes and not the map, so the parts follow the order of the catalogue
    // and not that of the clicks: with size listed before colour, picking "Rojo" and then "M"
    // still gives "M · Rojo".
    for (const VariantAttribute& attribute : attributes_) {
        const QString value = chosen_.value(attribute.id);
        if (!value.isEmpty())
            parts << value;
    }
    // With nothing chosen the name stays as it was, typed or composed.
    if (!parts.isEmpty())
        name_->setText(parts.join(kNameJoint));
}

void VariantDialog::save() {
    // Each check that gives nothing ends the save with the dialog still open and `result_`
    // untouched.
    const std::optional<QString> name = nameInput_->checkedName();
    if (!name)
        return;
    const std::optional<double> price = priceInput_->checkedNumber();
    if (!price)
        return;
    // A stored variant's stock is not typed here: only purchases and adjustments move it.
    const std::optional<double> stock =
        stockInput_ ? stockInput_->checkedNumber() : std::optional(readTypedNumber(stockText_));
    if (!stock)
        return;
    // Built afresh, not copied from `edited_`: the id and product id are carried over below and
    // the rest comes from the form. A new field of the model has to be set here as well, or it
    // comes back with its default value.
    ProductVariant variant;
    if (edited_) {
        variant.id = edited_->id;
        variant.productId = edited_->productId;
    }
    variant.name = *name;
    variant.code = code_->text().trimmed();
    variant.price = *price;
    variant.stock = *stock;
    result_ = variant;
    closeWith(true);
}
