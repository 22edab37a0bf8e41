/*
 * Shows what to buy and the stock that does not sell as two tables sharing one place, with summary
 * cards above and a CSV save for the first. The constructor builds the widgets once and then calls
 * load, which reads both lists in one job. The result goes to take, which stores the rows and
 * refills tables and cards; an error goes to loadFailed, which puts its sentence above the retry
 * button. Both pass through showState, which settles what is visible from loading(), failed_ and
 * view_.
 */
#include "ui/restock/restock_page.h"

#include "core/cents_total.h"
#include "core/money.h"
#include "core/text_format.h"
#include "data/company/database_task.h"
#include "data/stock/restock_repository.h"
#include "ui/restock/restock_urgency.h"
#include "ui/restock/shopping_list.h"
#include "ui/shared/actions/csv_save.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/lists/app_data_list.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kGap = 16;
constexpr int kThreeInARowAbove = 820;

QString wholeUnits(double quantity) {
    // Rounds for display only: 2.6 shows as 3 and 0.4 as 0.
    return QString::number(quantity, 'f', 0);
}

// The first column of both tables: the product's name over its code and category.
template <typename Product>
AppColumn<Product> productColumn() {
    return {.header = QStringLiteral("Producto"),
            .cell =
                [](const Product& product) {
                    return AppCell{
                        .text = product.name,
                        .bold = true,
                        .subtitle = product.code + QStringLiteral(" · ") + product.category};
                },
            .flex = 5,
            .cardTitle = true};
}

// The stock on hand, in whole units, under `header`.
template <typename Product>
AppColumn<Product> stockColumn(const QString& header) {
    return {
        .header = header,
        .cell = [](const Product& product) { return AppCell{.text = wholeUnits(product.stock)}; },
        .flex = 2};
}

// What it sells a day, one decimal; a pace that shows as 0.0 reads as "Casi nada".
QString paceText(double soldPerDay) {
    const QString pace = QString::number(soldPerDay, 'f', 1);
    // The rounded text is tested as well as the number, so the words follow what would show: 0.04
    // becomes 0.0 and reads "Casi nada", while 0.06 gives "0.1 al día". Zero and negative paces
    // are caught by the first test.
    if (soldPerDay <= 0 || pace == QStringLiteral("0.0"))
        return QStringLiteral("Casi nada");
    return pace + QStringLiteral(" al día");
}

QString quietText(const IdleStock& idle) {
    if (!idle.lastSale)
        return QStringLiteral("Nunca se vendió");
    return QStringLiteral("Hace ") + QString::number(idle.daysQuiet) + QStringLiteral(" días");
}

}  // namespace

RestockPage::RestockPage(QWidget* parent) : ModulePage(kModuleLabel, parent) {
    QVBoxLayout* column = scrollingColumn(this);

    column->addWidget(readsBar(), 0, Qt::AlignHCenter);

    content_ = new QWidget;
    QVBoxLayout* body = columnLayout(content_, kGap);
    body->addWidget(new AppPageHeader(
        QStringLiteral("shopping_basket"), QStringLiteral("Qué comprar"),
        QStringLiteral("Calculado con lo que de verdad se vendió en los últimos 30 días, no con "
                       "el stock mínimo que alguien escribió una vez.")));
    tiles_ = new AppCardGrid(AppCardGrid::allInOneRowAbove(kThreeInARowAbove));
    body->addWidget(tiles_);

    // Each segment carries its View as an int and the callback casts it back, so the values passed
    // must be the enum's own.
    viewSwitch_ =
        new AppSegmented({{QStringLiteral("Qué comprar"), static_cast<int>(View::toBuy)},
                          {QStringLiteral("Plata dormida"), static_cast<int>(View::idle)}},
                         static_cast<int>(View::toBuy), [this](const QVariant& value) {
                             guarded(this, [&] { showView(static_cast<View>(value.toInt())); });
                         });
    // The selector takes the bar's stretch and keeps its own width.
    auto* switchArea = new QWidget;
    auto* switchRow = new QHBoxLayout(switchArea);
    switchRow->setContentsMargins(0, 0, 0, 0);
    switchRow->addWidget(viewSwitch_);
    switchRow->addStretch();
    saveButton_ = appOutlinedButton(
        QStringLiteral("Guardar la lista"), [this] { guarded(this, [this] { saveList(); }); },
        QStringLiteral("download"));
    body->addWidget(new AppFilterBar(switchArea, {saveButton_}));

    // Creates both tables, so it must run before they are added to the body below.
    buildLists();
    body->addWidget(buyList_);
    body->addWidget(idleList_);
    column->addWidget(content_);

    // Holds the retry button from the start; loadFailed inserts the message above it.
    failure_ = new QWidget;
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->setContentsMargins(0, 0, 0, 0);
    failureColumn->addWidget(
        appOutlinedButton(
            QStringLiteral("Volver a intentar"), [this] { guarded(this, [this] { load(); }); },
            QStringLiteral("refresh")),
        0, Qt::AlignHCenter);
    column->addWidget(failure_);
    column->addStretch();

    followModule();
    // Comes last because load calls showState, which uses content_, failure_, both tables and the
    // save button; an earlier call would meet null pointers.
    load();
}

void RestockPage::buildLists() {
    // The cell functions capture nothing and work from the row alone, so the columns are set once
    // and take only has to hand over new rows.
    buyList_ = new AppDataList<BuySuggestion>({
        productColumn<BuySuggestion>(),
        {.header = QStringLiteral("Se vende"),
         .cell = [](const BuySuggestion& s) { return AppCell{.text = paceText(s.soldPerDay)}; }},
        stockColumn<BuySuggestion>(QStringLiteral("Queda")),
        {.header = QStringLiteral("Comprar"),
         .cell =
             [](const BuySuggestion& s) {
                 return AppCell{
                     .text = wholeUnits(s.suggestedQty), .ink = AppColorRole::accent, .bold = true};
             },
         .flex = 2},
        {.header = QStringLiteral("Urgencia"),
         .cell =
             [](const BuySuggestion& s) {
                 return AppCell{
                     .text = RestockUrgency::text(s), .ink = RestockUrgency::role(s), .pill = true};
             },
         .rightAligned = true,
         // As wide as its widest pill: 132 px would cut "Aguanta 10 días".
         .whole = true},
    });
    buyList_->setEmpty(
        new AppEmptyState(QStringLiteral("task_alt"), QStringLiteral("No hay nada urgente"),
                          QStringLiteral("Al ritmo al que vendés, no se te acaba nada pronto.")));

    idleList_ = new AppDataList<IdleStock>({
        productColumn<IdleStock>(),
        stockColumn<IdleStock>(QStringLiteral("Existencia")),
        {.header = QStringLiteral("Plata parada"),
         .cell =
             [](const IdleStock& s) {
                 return AppCell{
                     .text = Money::format(s.value), .ink = AppColorRole::danger, .bold = true};
             }},
        {.header = QStringLiteral("Sin vender"),
         .cell = [](const IdleStock& s) { return AppCell{.text = quietText(s)}; },
         .rightAligned = true,
         .whole = true},
    });
    idleList_->setEmpty(
        new AppEmptyState(QStringLiteral("autorenew"), QStringLiteral("Todo se mueve"),
                          QStringLiteral("No tenés existencia parada sin venderse.")));
}

void RestockPage::load() {
    loadingAgain();
    // Cleared before showState runs, so a retry takes the old failure message off the page at
    // once.
    failed_ = false;
    showState();
    loadWith<Loaded>(
        [](AppDb& db) {
            // Built inside the job on the handle the job is given. Both lists travel back
            // together, so tables and cards are filled from the same read.
            const RestockRepository restock(&db);
            Loaded loaded;
            loaded.toBuy = restock.whatToBuy();
            loaded.idle = restock.deadStock();
            return loaded;
        },
        [this](Loaded loaded) { take(std::move(loaded)); },
        [this](const QString& sentence) { loadFailed(sentence); });
}

void RestockPage::take(Loaded loaded) {
    // Stored first, since rebuildTiles and showState read the members, not the argument.
    toBuy_ = std::move(loaded.toBuy);
    idle_ = std::move(loaded.idle);
    buyList_->setRows(toBuy_);
    idleList_->setRows(idle_);
    rebuildTiles();
    showState();
}

void RestockPage::loadFailed(const QString& sentence) {
    showContent();
    failed_ = true;
    // The reason stays on the page after its toast has gone.
    delete failureState_;
    // Deleting the old state also takes it out of the layout, and on the first failure the pointer
    // is null, which delete ignores, so one message at most stands above the button. Rows of an
    // earlier read are kept, hidden with content_.
    failureState_ = new AppEmptyState(QStringLiteral("error_outline"),
                                      QStringLiteral("No se pudo leer lo vendido"), sentence);
    // The cast fits because the constructor gave failure_ a QVBoxLayout. Index 0 is above the
    // retry button, and adding the widget makes failure_ its owner.
    static_cast<QVBoxLayout*>(failure_->layout())->insertWidget(0, failureState_);
    showState();
    toastReadFailed(sentence);
}

void RestockPage::showView(View view) {
    view_ = view;
    // Keeps the switch in step when the view is changed by code and not by a click.
    viewSwitch_->setCurrent(static_cast<int>(view));
    showState();
}

void RestockPage::showState() {
    // While loading neither part shows, after a failure only failure_, otherwise only content_.
    // The lists' own flags can be set while content_ is hidden and take effect once it shows.
    content_->setVisible(!loading() && !failed_);
    failure_->setVisible(!loading() && failed_);
    buyList_->setVisible(view_ == View::toBuy);
    idleList_->setVisible(view_ == View::idle);
    saveButton_->setVisible(view_ == View::toBuy);
    // An empty list has nothing to save; this also covers the time before the first read.
    saveButton_->setEnabled(!toBuy_.isEmpty());
}

void RestockPage::rebuildTiles() {
    // The cards sum up both lists whichever view is chosen. The purchase cost comes from
    // ShoppingList::total, which prices rows as the saved file does.
    tiles_->setCards({
        new AppStatCard(QStringLiteral("shopping_cart"), QStringLiteral("Por reponer"),
                        QString::number(toBuy_.size()),
                        QStringLiteral("Productos que se van a acabar"), AppColorRole::warning),
        new AppStatCard(QStringLiteral("payments"), QStringLiteral("Costo de la compra"),
                        Money::format(ShoppingList::total(toBuy_)),
                        QStringLiteral("Lo que cuesta surtir la lista"), AppColorRole::accent),
        new AppStatCard(QStringLiteral("hotel"), QStringLiteral("Plata dormida"),
                        Money::format(CentsTotal::of(idle_, &IdleStock::value)),
                        QStringLiteral("En ") + countOf(idle_.size(), QStringLiteral("producto")) +
                            QStringLiteral(" sin venta"),
                        AppColorRole::danger),
    });
}

void RestockPage::saveList() {
    if (toBuy_.isEmpty())
        return;
    // The text is built from toBuy_ before the dialog opens, so a reload meanwhile does not change
    // what is written.
    saveCsvFile(this,
                {QStringLiteral("Guardar la lista de compra"), ShoppingList::kFileName,
                 QStringLiteral("Lista guardada.")},
                ShoppingList::text(toBuy_));
}
