/*
 * Keeps the whole catalogue in memory and shows it through lists of positions into it. A read
 * replaces the catalogue, and typing or choosing a category only filters it again, without
 * touching the database. A pause in typing starts a small check of the change log, which leads to
 * a new read only when needed. Positions mean something only for the catalogue they were computed
 * from, so each replacement must be followed by `filter()`.
 */
#include "ui/products/products_page.h"

#include "core/money.h"
#include "core/shop_terms.h"
#include "data/catalogue/product_change_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/company/database_task.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "ui/products/bulk_price_dialog.h"
#include "ui/products/product_form.h"
#include "ui/products/product_stock_cell.h"
#include "ui/products/serial_lookup_dialog.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/remove_confirmed.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/category_chips.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;

const ShopTerms& terms() {
    return BusinessKind::current().shop;
}

QString newItemLabel() {
    return QStringLiteral("Nuevo ") + terms().item;
}

}  // namespace

ProductsPage::ProductsPage(QWidget* parent)
    : ModulePage(kModuleLabel, parent), changeChecks_(addLine()) {
    QVBoxLayout* column = scrollingColumn(this, kMargin, kGap);

    search_ = new AppSearchField(QStringLiteral("Buscar por nombre, código o categoría..."),
                                 [this](const QString&) { guarded(this, [this] { typed(); }); });
    chips_ = new CategoryChips(
        [this](const std::optional<QString>& category) {
            guarded(this, [&] { chooseCategory(category); });
        },
        QStringLiteral("Todos"), CategoryChips::Overflow::scroll);
    column->addWidget(header());
    column->addWidget(search_);
    column->addWidget(chips_);
    column->addWidget(listCard());
    column->addStretch();

    // Single shot, so one pause gives one check.
    reloadTimer_.setSingleShot(true);
    reloadTimer_.setInterval(kReloadPauseMs);
    connect(&reloadTimer_, &QTimer::timeout, this,
            [this] { guarded(this, [this] { reloadIfChanged(); }); });
    // Set up after `header()` has run, because the callback uses `serialButton_`. It sets the
    // button's visibility again, as the optional module may have been switched since the page was
    // built.
    followModule({search_}, [this] {
        serialButton_->setVisible(OptionalModules::isOn(QStringLiteral("Series")));
        load();
    });
    // Needs the list, the empty state and the count line, which `listCard()` created above.
    showState();
    load();
}

QWidget* ProductsPage::header() {
    serialButton_ = appOutlinedButton(
        QStringLiteral("Buscar IMEI"), [this] { guarded(this, [this] { findSerial(); }); },
        QStringLiteral("qr_code"));
    serialButton_->setVisible(OptionalModules::isOn(QStringLiteral("Series")));
    bulkPriceButton_ = appOutlinedButton(
        QStringLiteral("Cambiar precios"), [this] { guarded(this, [this] { changePrices(); }); },
        QStringLiteral("trending_up"));
    auto* add = new AppPrimaryButton(QStringLiteral("add"), newItemLabel(),
                                     [this] { guarded(this, [this] { openForm(std::nullopt); }); });
    const QString subtitle =
        QStringLiteral("Gestioná ") +
        (terms().item == QStringLiteral("plato") ? QStringLiteral("el menú")
                                                 : QStringLiteral("el catálogo")) +
        QStringLiteral(" de tu negocio.");
    return new AppPageHeader(QStringLiteral("inventory_2"), terms().productsTitle, subtitle,
                             {serialButton_, bulkPriceButton_, add});
}

QWidget* ProductsPage::listCard() {
    auto* card = new QWidget;
    auto* column = columnLayout(card, 10);
    column->addWidget(readsBar(), 0, Qt::AlignHCenter);
    empty_ = new AppEmptyState(
        QStringLiteral("inventory_2"), QStringLiteral("No hay ") + terms().items(),
        QStringLiteral("Agregá tu primer ") + terms().item + QStringLiteral(" con el botón \"") +
            newItemLabel() + QStringLiteral("\"."));
    column->addWidget(empty_);
    buildList();
    column->addWidget(list_);
    countLine_ = new AppLabel(QString(), {13, 400, AppColorRole::muted});
    column->addWidget(countLine_);
    return card;
}

void ProductsPage::buildList() {
    // Looks the position up in `catalogue_` at each call, so the columns need no rebuilding when a
    // new catalogue arrives.
    const auto product = [this](int i) -> const Product& { return catalogue_.products.at(i); };
    QList<AppColumn<int>> columns = {
        {.header = terms().itemCap(),
         .cell = [product](int i) -> AppCell {
             const Product& p = product(i);
             return {.text = p.name,
                     .bold = true,
                     .subtitle = p.code + QStringLiteral(" · ") + p.unit,
                     .picture = p.imagePath};
         },
         .flex = 5,
         .cardTitle = true},
        {.header = QStringLiteral("Categoría"),
         .cell = [product](int i) -> AppCell {
             return {.text = product(i).category, .ink = AppColorRole::accent, .pill = true};
         },
         .flex = 3},
        {.header = QStringLiteral("Precio"),
         .cell = [product](int i) -> AppCell {
             return {.text = Money::format(product(i).price), .bold = true};
         },
         .flex = 2,
         .rightAligned = true},
        {.header = QStringLiteral("Existencia"),
         .cell = [this, product](int i) -> AppCell {
             const Product& p = product(i);
             // The servings and main presentations are keyed by product id, not by row position. A
             // product missing from either one is passed on as "no value" or a null pointer.
             const qint64 id = p.id.value_or(0);
             const auto servings = catalogue_.servings.constFind(id);
             const auto main = catalogue_.mainUnits.constFind(id);
             // The pointer to the main presentation goes straight into the catalogue's hash, so it
             // is good for this call only and must not be stored.
             return ProductStockCell::of(
                 p,
                 servings == catalogue_.servings.cend() ? std::nullopt
                                                        : std::optional<qint64>(*servings),
                 main == catalogue_.mainUnits.cend() ? nullptr : &*main, terms());
         },
         .whole = true},
    };
    list_ = new AppDataList<int>(columns);
    // The page writes its own count line: the matches before the category.
    list_->countLabel()->hide();
    list_->setOnTap([this, product](int i) { guarded(this, [&] { openForm(product(i)); }); });
    list_->setActions([this, product](int i) {
        // The actions hold a copy of the product, not its position: a reload between building them
        // and a click could put another product at that position, and "Eliminar" would then hit
        // the wrong one.
        const Product p = product(i);
        return QList<AppListAction>{
            {QStringLiteral("edit"), QStringLiteral("Editar"), AppColorRole::accent,
             [this, p] { guarded(this, [&] { openForm(p); }); }},
            {QStringLiteral("delete_outline"), QStringLiteral("Eliminar"), AppColorRole::danger,
             [this, p] { guarded(this, [&] { remove(p); }); }},
        };
    });
}

// A running pause counts as unsettled, since a check is still to come from it.
bool ProductsPage::settled() const {
    return !reloadTimer_.isActive() && ModulePage::settled();
}

void ProductsPage::load() {
    // The read about to start brings what the pending check would have looked for.
    reloadTimer_.stop();
    loadWith<ProductsCatalogue>(
        &ProductsCatalogue::read,
        [this](ProductsCatalogue catalogue) { takeCatalogue(std::move(catalogue)); },
        [this](const QString& sentence) { loadFailed(sentence); });
}

void ProductsPage::takeCatalogue(ProductsCatalogue catalogue) {
    // From here until `filter()` runs, `matches_` and the list's rows still hold positions of the
    // old catalogue. Nothing in between may look a product up by them.
    replaceFreeingOnWorker(catalogue_, std::move(catalogue));
    // The chosen category is handed on, so a reload keeps the user's filter.
    chips_->setCategories(catalogue_.categories, catalogue_.categoryIcons, category_);
    filter();
}

// `catalogue_` and the rows are left alone, so after a failed reload the products of the last good
// read are still listed.
void ProductsPage::loadFailed(const QString& sentence) {
    showContent();
    showState();
    toastReadFailed(sentence);
}

// The list answers each key at once from memory. Starting the timer again pushes the check back:
// with keys at 0, 150 and 300 ms it fires once, at 700 ms.
void ProductsPage::typed() {
    filter();
    reloadTimer_.start();
}

void ProductsPage::reloadIfChanged() {
    // A read already out brings the changes with it.
    if (loads().busy())
        return;
    // Without a log number there is nothing to compare, so each pause reads the whole catalogue.
    if (!catalogue_.changeSeq) {
        load();
        return;
    }
    // `seq` is copied when the check starts, so the answer is compared with the catalogue held at
    // that moment. Any difference counts, not just a higher number, and that includes a log that
    // no longer gives one.
    changeChecks_->run<std::optional<qint64>>(
        [](AppDb& db, TaskProgress&) { return ProductChangeRepository(&db).latest(); },
        [this, seq = catalogue_.changeSeq](const std::optional<qint64>& latest) {
            if (latest != seq)
                guarded(this, [this] { load(); });
        },
        // The list held stays; the next pause asks again.
        [](const QString&) {});
}

void ProductsPage::chooseCategory(const std::optional<QString>& category) {
    category_ = category;
    // The chips are set again with the new choice, so that they mark the same category the list is
    // filtered by.
    chips_->setCategories(catalogue_.categories, catalogue_.categoryIcons, category_);
    filter();
}

// Works in two steps because the count line needs both results. If the search matches positions 2,
// 5 and 9 and only 5 is in the chosen category, `matches_` keeps three, the list gets one, and the
// line reads "Mostrando 1 de 3". The order of the matches is kept.
void ProductsPage::filter() {
    matches_ = catalogue_.index.matching(search_->text());
    QList<int> visible;
    if (category_) {
        for (int i : std::as_const(matches_)) {
            if (catalogue_.products.at(i).category == *category_)
                visible.append(i);
        }
    } else {
        visible = matches_;
    }
    list_->setRows(std::move(visible));
    showState();
}

// Shows one of three things: the busy bar, the empty state, or the list with its count line. Call
// it after the rows or the loading state change.
void ProductsPage::showState() {
    const bool firstLoad = loading();
    // Goes by the rows left after filtering, so a search without results brings up the empty state
    // too.
    const bool empty = !firstLoad && list_->rows().isEmpty();
    busyBar()->setVisible(firstLoad);
    empty_->setVisible(empty);
    list_->setVisible(!firstLoad && !empty);
    countLine_->setVisible(!firstLoad && !empty);
    const qsizetype loaded = matches_.size();
    // Singular or plural follows the total, not the number of rows shown.
    countLine_->setText(
        QStringLiteral("Mostrando %1 de %2 ").arg(list_->rows().size()).arg(loaded) +
        (loaded == 1 ? terms().item : terms().items()));
}

QList<Product> ProductsPage::visibleProducts() const {
    QList<Product> shown;
    for (int i : list_->rows())
        shown.append(catalogue_.products.at(i));
    return shown;
}

void ProductsPage::openForm(const std::optional<Product>& product) {
    // The form may report back after this page is gone; the guarded pointer turns that late call
    // into nothing.
    const QPointer<ProductsPage> alive(this);
    ProductForm::open(this, product, [alive] {
        if (alive)
            alive->load();
    });
}

void ProductsPage::remove(const Product& product) {
    // Without an id there is no stored row to delete.
    if (!product.id)
        return;
    // The deletion runs inside the helper. When it returns false, the list is not read again and
    // no success message appears.
    if (!removeConfirmed(this,
                         QStringLiteral("¿Eliminar \"") + product.name + QStringLiteral("\"?"),
                         [&] { ProductRepository().remove(*product.id); }))
        return;
    load();
    AppToast::success(this, QStringLiteral("Producto eliminado"));
}

void ProductsPage::changePrices() {
    // The page could be destroyed while the dialog is open, so it is checked before `load()`
    // touches it. A dialog that returns no value counts as nothing applied.
    const QPointer<ProductsPage> alive(this);
    const std::optional<bool> applied = showBulkPriceDialog(this);
    if (alive && applied.value_or(false))
        load();
}

void ProductsPage::findSerial() {
    SerialLookupDialog dialog(this);
    dialog.run();
}
