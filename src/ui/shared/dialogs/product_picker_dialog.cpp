/*
 * Picks a product in two steps that share one dialog body: a search list, then a quantity with an
 * optional unit price. `chosen_` decides which step shows: `select` sets it, `backToSearch` clears
 * it, and both call `showStep` to bring the widgets, subtitle and main button in line. `confirm`
 * checks the typed figures, stores them in `picked_` and closes the dialog, after which `pick`
 * hands the result to its caller.
 */
#include "ui/shared/dialogs/product_picker_dialog.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/lists/match_rows.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kListHeight = 300;
const QString kDot = QStringLiteral("  ·  ");

// Writes up to four decimals without trailing zeros: 12.5 goes from "12.5000" to "12.5", and 100
// from "100.0000" through "100." to "100". The decimal point stops the loop, so the zeros of the
// whole part survive.
QString plainDecimal(double value) {
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

}  // namespace

ProductPickerDialog::ProductPickerDialog(QWidget* context, ProductLookup lookup,
                                         const QString& priceLabel,
                                         std::function<double(const PickerProduct&)> price,
                                         bool showPrice)
    : AppDialog(context, QStringLiteral("add_shopping_cart"), QStringLiteral("Agregar producto"),
                QString(), new QWidget, 520),
      lookup_(std::move(lookup)),
      priceLabel_(priceLabel),
      price_(std::move(price)),
      showPrice_(showPrice) {
    // The handler starts empty; `showStep` installs the real one when the quantity step opens.
    setAction(QStringLiteral("Agregar"), QStringLiteral("check"), {});
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    buildSearchStep();
    buildQuantityStep();
    column->addWidget(searchStep_);
    column->addWidget(quantityStep_);
    // Needs the search field and the list, just as `showStep` needs both step widgets, so these
    // calls come after the build methods.
    redrawMatches();
    showStep();
}

std::optional<PickedItem> ProductPickerDialog::pick(
    QWidget* context, ProductLookup lookup, const QString& priceLabel,
    std::function<double(const PickerProduct&)> price, bool showPrice) {
    // The dialog lives on the stack and `run` returns once it is closed, so the result is copied
    // out before the dialog is destroyed.
    ProductPickerDialog dialog(context, std::move(lookup), priceLabel, std::move(price), showPrice);
    if (dialog.run())
        return dialog.picked();
    return std::nullopt;
}

void ProductPickerDialog::buildSearchStep() {
    searchStep_ = new QWidget(body());
    auto* column = columnLayout(searchStep_, 10);
    search_ = new AppSearchField(
        QStringLiteral("Nombre, código o marca..."), [this](const QString&) { redrawMatches(); },
        true, searchStep_);
    column->addWidget(search_);
    matches_ = new MatchRows({{14, 700}}, 12);
    auto* scroller = new AppScroller(matches_, Qt::Vertical, searchStep_);
    scroller->setFixedHeight(kListHeight);
    column->addWidget(scroller);
}

void ProductPickerDialog::buildQuantityStep() {
    quantityStep_ = new QWidget(body());
    auto* column = columnLayout(quantityStep_, 14);

    auto* chosenBox = new AppBox(quantityStep_, {AppColorRole::surface, std::nullopt, 14});
    AppTheme::follow(chosenBox, [chosenBox] {
        chosenBox->setDecoration({AppTheme::colors().softSurface, std::nullopt, 14});
    });
    auto* chosenRow = rowLayout(chosenBox, 12, QMargins(14, 12, 12, 12));
    chosenRow->addWidget(
        new AppIconLabel(QStringLiteral("inventory_2"), AppColorRole::accent, 24, chosenBox));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    chosenName_ = new AppLabel(QString(), {14.5, 700}, chosenBox);
    chosenName_->setMaxLines(1);
    chosenLine_ = new AppLabel(QString(), {12.5, 400, AppColorRole::muted}, chosenBox);
    texts->addWidget(chosenName_);
    texts->addWidget(chosenLine_);
    chosenRow->addLayout(texts, 1);
    chooseAnother_ = new AppRowAction(
        QStringLiteral("close"), QStringLiteral("Elegir otro"), AppColorRole::muted,
        [this] { backToSearch(); }, chosenBox);
    chosenRow->addWidget(chooseAnother_);
    column->addWidget(chosenBox);

    auto* fields = new QHBoxLayout;
    fields->setSpacing(12);
    quantity_ = new QLineEdit(QStringLiteral("1"));
    quantity_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    quantityField_ = appInput(quantity_, QStringLiteral("Cantidad"));
    quantityField_->watch(TypedRule::quantity());
    // Kept so that `select` can add the product's unit to the text. The cast is unchecked and
    // holds only while `label()` returns an AppLabel.
    quantityLabel_ = static_cast<AppLabel*>(quantityField_->label());
    // Enter in the quantity field does the same as the main button.
    connect(quantity_, &QLineEdit::returnPressed, this, &ProductPickerDialog::confirm);
    fields->addWidget(quantityField_, 1);
    unitPrice_ = new QLineEdit;
    unitPriceField_ = appMoneyInput(unitPrice_, priceLabel_ + QStringLiteral(" unitario"),
                                    {.prefix = QStringLiteral("L ")});
    unitPriceField_->watch(TypedRule::amount().optional());
    // A hidden field is still filled by `select`, but `confirm` doesn't read it.
    unitPriceField_->setVisible(showPrice_);
    fields->addWidget(unitPriceField_, 1);
    column->addLayout(fields);
    column->addStretch();
}

QList<QWidget*> ProductPickerDialog::matchRows() const {
    QList<QWidget*> rows;
    for (AppTappable* row : matches_->shownRows())
        rows << row;
    return rows;
}

void ProductPickerDialog::redrawMatches() {
    // An empty `std::function` throws when called, so without a lookup the list simply has no
    // rows.
    const QList<PickerProduct> matches =
        lookup_ ? lookup_(search_->text()) : QList<PickerProduct>();
    matches_->showRows(static_cast<int>(matches.size()),
                       [&](MatchRows::Row& row, int i) { fill(row, matches.at(i)); });
}

void ProductPickerDialog::fill(MatchRows::Row& row, const PickerProduct& product) {
    row.name->setText(product.name);
    QString line = product.code;
    if (!product.brand.isEmpty())
        line += kDot + product.brand;
    line += kDot + QStringLiteral("stock ") + formatQuantity(product.stock);
    row.details->setText(line);
    // Without a price function the sale price stands in; `select` and `confirm` fall back the same
    // way, so the row, the field and the result agree.
    row.trailing.at(0)->setText(Money::format(price_ ? price_(product) : product.price));
    // Captures the product by value, because the list it comes from is local to `redrawMatches`
    // and gone by the time of a tap.
    row.tap->setOnTap([this, product] { select(product); });
}

void ProductPickerDialog::select(const PickerProduct& product) {
    // Must be set before `showStep`, which reads it to decide the step. The quantity isn't reset
    // here, so a figure typed for an earlier choice stays, while the price is overwritten.
    chosen_ = product;
    unitPrice_->setText(plainDecimal(price_ ? price_(product) : product.price));
    chosenName_->setText(product.name);
    chosenLine_->setText(product.code + kDot + product.unit);
    quantityLabel_->setText(QStringLiteral("Cantidad (") + product.unit + QStringLiteral(")"));
    showStep();
    // Focus waits for the event loop, after the step has been made visible. Selecting the text
    // lets the first key replace the old quantity.
    QTimer::singleShot(0, quantity_, [this] {
        quantity_->setFocus(Qt::OtherFocusReason);
        quantity_->selectAll();
    });
}

void ProductPickerDialog::backToSearch() {
    chosen_.reset();
    showStep();
    QTimer::singleShot(0, search_, [this] { search_->setFocus(Qt::OtherFocusReason); });
}

void ProductPickerDialog::showStep() {
    const bool quantityStep = chosen_.has_value();
    searchStep_->setVisible(!quantityStep);
    quantityStep_->setVisible(quantityStep);
    setSubtitle(quantityStep ? QStringLiteral("Poné la cantidad y confirmá.")
                             : QStringLiteral("Buscá por nombre, código o marca. Podés poner "
                                              "varios términos separados por coma."));
    // The search step has no action to run. The explicit `std::function` gives both branches a
    // common type, which a lambda and `nullptr` lack.
    setOnAction(quantityStep ? std::function<void()>([this] { confirm(); }) : nullptr);
    // The two steps can differ in size, so the card is placed again; the call from the constructor
    // comes before the dialog is shown and skips this.
    if (isVisible())
        placeCard();
}

void ProductPickerDialog::confirm() {
    if (!chosen_)
        return;
    const std::optional<double> qty = quantityField_->checkedNumber();
    if (!qty)
        return;
    std::optional<double> typedPrice;
    // The price is checked only when its field is shown. A failed check leaves the dialog open at
    // this step.
    if (showPrice_ && !(typedPrice = unitPriceField_->checkedNumber()))
        return;
    // A shown price is taken as typed. A hidden one is computed again from the product, without
    // the rounding of the field's text: 12.345678 stays whole instead of becoming 12.3457.
    const double price = showPrice_ ? *typedPrice : (price_ ? price_(*chosen_) : chosen_->price);
    // Stored before closing, since `pick` reads it as soon as `run` returns.
    picked_ = PickedItem{*chosen_, *qty, price};
    closeWith(true);
}
