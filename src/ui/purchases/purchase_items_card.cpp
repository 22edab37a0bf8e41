/*
 * Draws the lines of the purchase being entered and turns clicks on them into changes of the
 * `PurchaseEntry` given to the constructor, which holds the figures and rules. A change to the
 * lines ends in `linesChanged`, which rebuilds the rows from the entry and then emits `changed`.
 * Adding products first reads the catalogue through `catalogueLoads_`; its result opens the
 * picker, and the picked rows become lines of the entry. The card may be destroyed while a dialog
 * is open, so each handler tests a `QPointer` to itself after the dialog and before touching
 * members.
 */
#include "ui/purchases/purchase_items_card.h"

#include "data/catalogue/product_defaults.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/company/database_task.h"
#include "data/models/product.h"
#include "ui/purchases/purchase_entry.h"
#include "ui/purchases/purchase_line_number_dialog.h"
#include "ui/purchases/purchase_line_view.h"
#include "ui/purchases/purchase_margin_panel.h"
#include "ui/purchases/purchase_raise_dialog.h"
#include "ui/purchases/purchase_unit_dialog.h"
#include "ui/purchases/purchase_variant_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_label.h"

#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr int kPadding = 20;
constexpr int kGap = 12;

// Only the lines read the catalogue's prices and costs, so only theirs are
// remembered: two maps of the whole catalogue would be filled on the UI
// thread at each pick.
QList<PickerProduct> productsOf(const QList<PickerProduct>& catalogue, const QSet<QString>& codes) {
    // One pass over the catalogue with a set lookup per product, so the cost does not grow with
    // the number of lines and the catalogue's order is kept.
    QList<PickerProduct> found;
    for (const PickerProduct& product : catalogue) {
        if (codes.contains(product.code))
            found << product;
    }
    return found;
}

// The base unit of a picked product, as the catalogue listed it.
QString unitOf(const QList<PickerProduct>& products, qint64 productId) {
    for (const PickerProduct& product : products)
        if (product.id == productId)
            return product.unit;
    // A product id that the catalogue does not list gives an empty unit.
    return {};
}

}  // namespace

PurchaseItemsCard::PurchaseItemsCard(PurchaseEntry& entry, QWidget* parent)
    : AppResponsiveWidget(parent), entry_(entry), catalogueLoads_(new DatabaseTaskLine(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppBox;
    outer->addWidget(card);
    auto* column = columnLayout(card, kGap, kPadding);
    count_ = new AppLabel(QString(), {13, 600, AppColorRole::muted});
    column->addWidget(new AppCardTitle(QStringLiteral("inventory"), QStringLiteral("Productos"),
                                       AppColorRole::accent, {count_}));
    busyBar_ = appBusyBar(*catalogueLoads_);
    column->addWidget(busyBar_, 0, Qt::AlignHCenter);
    empty_ = emptyStateWidget();
    column->addWidget(empty_);
    // The rows get a layout of their own, so `refresh` can clear it without touching the title,
    // the busy bar or the empty state.
    list_ = new QVBoxLayout;
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(0);
    column->addLayout(list_);
    // Comes last because `refresh` uses `count_`, `empty_` and `list_`, which must exist by then.
    refresh();
}

QWidget* PurchaseItemsCard::emptyStateWidget() {
    auto* widget = new QWidget;
    auto* column = columnLayout(widget, kGap, QMargins(0, 8, 0, 8));
    column->addWidget(new AppEmptyState(
        QStringLiteral("inventory_2"), QStringLiteral("Todavía no agregaste productos"),
        QStringLiteral("Podés agregar varios de una sola vez y ajustar el costo de cada uno.")));
    column->addWidget(
        new AppPrimaryButton(QStringLiteral("shopping_cart"), QStringLiteral("Agregar productos"),
                             [this] { addProducts(); }),
        0, Qt::AlignHCenter);
    return widget;
}

void PurchaseItemsCard::phoneChanged(bool) {
    // The phone and wide layouts differ in header, dividers and spacing, so the rows are rebuilt.
    // The entry is the same, so `changed` is not emitted.
    refresh();
}

void PurchaseItemsCard::refresh() {
    clearLayout(list_);
    // `lines_` and `panel_` point at widgets that sat in `list_`, so they are reset together with
    // it.
    lines_.clear();
    panel_ = nullptr;
    count_->setText(entry_.countText());
    empty_->setVisible(entry_.isEmpty());
    if (entry_.isEmpty())
        return;
    // Rows and warning panel get the same value within one refresh, so a line and the panel are
    // judged against one margin.
    const double target = ProductDefaults::margin;
    const bool phone = isPhone();
    const PurchaseLineView::Actions actions{
        .less =
            [this](int index) {
                entry_.stepQty(index, -1);
                linesChanged();
            },
        .more =
            [this](int index) {
                entry_.stepQty(index, 1);
                linesChanged();
            },
        .editQty = [this](int index) { editQty(index); },
        .editCost = [this](int index) { editCost(index); },
        .pickUnit = [this](int index) { pickUnit(index); },
        .pickSerials = [this](int index) { Q_EMIT serialsRequested(index); },
        .remove =
            [this](int index) {
                entry_.remove(index);
                linesChanged();
            },
    };
    if (!phone) {
        list_->addWidget(PurchaseLineView::tableHeader());
        list_->addSpacing(8);
    }
    // On a wide card a divider precedes each row, the first included, since the header sits above
    // it. On a phone the gap only goes between rows: three lines give three dividers or two gaps.
    for (int index = 0; index < entry_.items().size(); ++index) {
        if (!phone)
            list_->addWidget(new AppDivider);
        else if (index > 0)
            list_->addSpacing(10);
        auto* view = new PurchaseLineView(entry_, index, target, phone, actions);
        lines_.append(view);
        list_->addWidget(view);
    }
    if (const std::optional<PurchaseEntry::MarginWarning> warning = entry_.marginWarning(target)) {
        list_->addSpacing(kGap);
        panel_ = new PurchaseMarginPanel(*warning, [this] { raisePrices(); });
        list_->addWidget(panel_);
    }
}

void PurchaseItemsCard::linesChanged() {
    // The card is redrawn before the signal, so a listener finds it already showing the new lines.
    refresh();
    Q_EMIT changed();
}

void PurchaseItemsCard::addProducts() {
    // The first function works only from the `AppDb` it is handed and returns its result by value.
    // It captures nothing, so it cannot reach the card, its widgets or the entry; keep it that
    // way.
    catalogueLoads_->run<Catalogue>(
        [](AppDb& db, TaskProgress&) {
            Catalogue catalogue;
            const QList<Product> products = ProductRepository(&db).all();
            catalogue.products.reserve(products.size());
            for (const Product& product : products) {
                catalogue.products.append(PickerProduct::of(product));
                // The id is optional, and a product without one cannot be entered in a set of ids.
                if (product.hasSerials && product.id)
                    catalogue.serialProductIds.insert(*product.id);
            }
            catalogue.unitProductIds = ProductUnitRepository(&db).idsWithUnits();
            catalogue.variantsByProduct = ProductRepository(&db).variantsByProduct();
            return catalogue;
        },
        [this](Catalogue catalogue) { guarded(this, [&] { pick(catalogue); }); },
        [this](const QString& sentence) {
            AppToast::error(this, sentence, QStringLiteral("No se pudieron leer los productos"));
        });
}

void PurchaseItemsCard::pick(const Catalogue& catalogue) {
    const QPointer<PurchaseItemsCard> self(this);
    entry_.setCatalogueIds(catalogue.unitProductIds, catalogue.serialProductIds);
    const std::optional<QList<PickedRow>> rows = MultiItemPicker::pick(
        this, catalogue.products, entry_.codes(),
        {QStringLiteral("Agregar productos a la compra"),
         QStringLiteral("Marcá todos los que te llegaron y ajustá cantidad y costo."),
         QStringLiteral("Costo compra"), QStringLiteral("Costo actual")},
        [](const PickerProduct& product) { return product.cost; });
    // `self` is tested first, since everything below uses members. A cancelled or empty pick
    // leaves the lines as they were.
    if (!self || !rows || rows->isEmpty())
        return;
    const int added = addPicked(*rows, catalogue);
    if (!self)
        return;
    // Must follow `addPicked`, because only then do the entry's codes include the new lines, and
    // precede `linesChanged`, because the margins drawn there need the sale prices.
    entry_.rememberCatalogue(productsOf(catalogue.products, entry_.codes()));
    linesChanged();
    if (added > 0)
        AppToast::success(this, PurchaseEntry::addedMessage(added));
}

// A product with variants asks how many of each arrived; one asked and
// cancelled is left out, the other rows still come in.
int PurchaseItemsCard::addPicked(const QList<PickedRow>& rows, const Catalogue& catalogue) {
    const QPointer<PurchaseItemsCard> self(this);
    int added = 0;
    for (const PickedRow& row : rows) {
        const auto variants = catalogue.variantsByProduct.constFind(row.productId);
        if (variants == catalogue.variantsByProduct.cend()) {
            // A product absent from the variants map becomes a line without a question. `append`
            // returns 0 for a row without a quantity above 0, so the count stays true.
            added += entry_.append({row});
            continue;
        }
        const std::optional<QList<PurchaseVariantDialog::Count>> counts =
            PurchaseVariantDialog::ask(this, row.name, unitOf(catalogue.products, row.productId),
                                       *variants, row.qty);
        // The caller makes its own check after this return, so the count handed back does no harm
        // when the card is gone.
        if (!self)
            return added;
        if (counts)
            added += entry_.appendVariants(row, *counts);
    }
    return added;
}

void PurchaseItemsCard::editQty(int index) {
    const PurchaseItem item = entry_.items().at(index);
    // An empty `unitName` means the base unit and adds nothing. A line "Clavos" bought by "Caja"
    // reads "Clavos  ·  por caja".
    QString subtitle = item.name;
    if (!item.unitName.isEmpty())
        subtitle += QStringLiteral("  ·  por ") + item.unitName.toLower();
    // Zero takes the line out, as the minus button does.
    editNumber({QStringLiteral("Cantidad"), subtitle, QStringLiteral("Cuánto entró"), QString(),
                PurchaseEntry::qtyEditText(item.qty), TypedRule::quantity().orZero()},
               [this, index](const QString& text) { entry_.setQtyFromText(index, text); });
}

void PurchaseItemsCard::editCost(int index) {
    const PurchaseItem item = entry_.items().at(index);
    // `QString::number` writes a decimal point and no thousands separators, so 1234.5 is prefilled
    // as "1234.50", a form `setCostFromText` can read back.
    editNumber({QStringLiteral("Costo de compra"), item.name, QStringLiteral("Costo unitario"),
                QStringLiteral("L "), QString::number(item.cost, 'f', 2)},
               [this, index](const QString& text) { entry_.setCostFromText(index, text); });
}

void PurchaseItemsCard::editNumber(const PurchaseLineNumberDialog::Texts& texts,
                                   const std::function<void(const QString&)>& take) {
    const QPointer<PurchaseItemsCard> self(this);
    const std::optional<QString> text = PurchaseLineNumberDialog::ask(this, texts);
    if (!self || !text)
        return;
    // Runs only for an accepted dialog. A text the entry refuses changes nothing there, yet the
    // card is still redrawn and `changed` emitted.
    take(*text);
    linesChanged();
}

void PurchaseItemsCard::pickUnit(int index) {
    const PurchaseItem item = entry_.items().at(index);
    if (!item.productId)
        return;
    QList<ProductUnit> units;
    // Stops without a dialog both when the read fails and when the product has no presentations.
    if (!guarded(this, [&] { units = ProductUnitRepository().of(*item.productId); }) ||
        units.isEmpty())
        return;
    // Position 0 is reserved for the base unit and is the current choice when the line has no unit
    // name; the presentations follow in the order of `units`.
    QList<PurchaseUnitDialog::Choice> choices{
        {QStringLiteral("Por unidad"), QStringLiteral("1 unidad"), item.unitName.isEmpty()}};
    for (const ProductUnit& unit : units)
        choices.append({unit.name,
                        PurchaseEntry::numberText(unit.factor) + QStringLiteral(" unidades"),
                        item.unitName == unit.name});
    const QPointer<PurchaseItemsCard> self(this);
    const std::optional<int> chosen = PurchaseUnitDialog::ask(this, item.name, choices);
    // Closing without a choice keeps the line as it came, box and all.
    if (!self || !chosen)
        return;
    // Choices are shifted by one against `units`: with "Caja" and "Docena" listed, choice 2 is
    // `units.at(1)`, "Docena", and choice 0 returns the line to the base unit.
    entry_.choosePresentation(
        index, *chosen == 0 ? std::nullopt : std::optional<ProductUnit>(units.at(*chosen - 1)));
    linesChanged();
}

void PurchaseItemsCard::raisePrices() {
    const double target = ProductDefaults::margin;
    // Worked out again at the click, so the flagged indexes fit the lines and the target as they
    // are now.
    const std::optional<PurchaseEntry::MarginWarning> warning = entry_.marginWarning(target);
    if (!warning)
        return;
    // The same `Raise` is shown and then accepted, so the prices confirmed are the ones kept. With
    // a cost of 60 and a target of 40, the new price is 60 ÷ (1 − 0.40) = 100.
    const PurchaseEntry::Raise raise = entry_.raise(warning->flagged, target);
    const QPointer<PurchaseItemsCard> self(this);
    if (!PurchaseRaiseDialog::ask(this, raise) || !self)
        return;
    entry_.acceptRaise(raise);
    linesChanged();
    AppToast::success(this, PurchaseEntry::kRaisedMessage);
}
