/*
 * Shows the expiry batches with a banner, count tiles, a filtered list and the actions on its
 * rows. load() reads everything into one Loaded, take() moves it into the page's fields, and
 * rebuild() draws banner, tiles and list from them. A change of filter or search skips the
 * database and runs showList() over the batches already held. Adding, changing a quantity and
 * deleting write through BatchRepository and then call load(), so the screen follows what was
 * stored and not a local edit.
 */
#include "ui/batches/batches_page.h"

#include "core/clock.h"
#include "core/money.h"
#include "core/text_format.h"
#include "data/catalogue/batch_repository.h"
#include "data/catalogue/product_repository.h"
#include "ui/batches/batch_banner.h"
#include "ui/batches/batch_figures.h"
#include "ui/batches/batch_quantity_dialog.h"
#include "ui/batches/batch_status_look.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/count_tile.h"
#include "ui/shared/layout/list_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/edit_delete_rows.h"
#include "ui/shared/lists/list_empty_states.h"
#include "ui/shared/text/app_label.h"

#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QVBoxLayout>

namespace {

constexpr int kFourTilesAbove = 1000;
// Two tiles side by side no longer fit their figures on a phone.
constexpr int kTwoTilesFrom = 520;
constexpr int kDaysToOpenOn = 90;
constexpr int kYearsAhead = 6;

// Stands for no status. It equals none of the three status strings, so statusOfFilter() turns it
// back into nullopt.
const QString kAll = QStringLiteral("all");

QString filterValue(std::optional<ExpiryStatus> status) {
    if (!status)
        return kAll;
    switch (*status) {
        case ExpiryStatus::expired:
            return QStringLiteral("expired");
        case ExpiryStatus::soon:
            return QStringLiteral("soon");
        // ok leaves the switch for the return below, which also gives the function a value on
        // every path.
        case ExpiryStatus::ok:
            break;
    }
    return QStringLiteral("ok");
}

// Inverts filterValue() by trying each status, so the strings are written in one place. A value
// that matches none yields nullopt, which setStatusFilter() takes as no filter. A new status has
// to be added to this list too.
std::optional<ExpiryStatus> statusOfFilter(const QString& value) {
    for (const ExpiryStatus status : {ExpiryStatus::expired, ExpiryStatus::soon, ExpiryStatus::ok})
        if (filterValue(status) == value)
            return status;
    return std::nullopt;
}

// An expiry that gives no valid date is shown as stored; formatting the invalid date would leave
// the cell blank.
QString dayText(const Batch& batch) {
    const QDate day = batch.expiryDate();
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : batch.expiry;
}

// The cost of each product a batch names, read for those codes alone.
QHash<QString, double> costsOf(const QList<Batch>& batches, AppDb& db) {
    // A set, because batches can share a product: three batches of one code ask for it once.
    // Batches without a code are left out and add no cost.
    QSet<QString> codes;
    for (const Batch& batch : batches)
        if (!batch.code.isEmpty())
            codes.insert(batch.code);
    QHash<QString, double> costs;
    const QHash<QString, Product> products =
        ProductRepository(&db).byCodes(QStringList(codes.cbegin(), codes.cend()));
    // Only the products that came back get an entry, so a code the repository does not find is
    // absent from the map.
    for (auto product = products.cbegin(); product != products.cend(); ++product)
        costs.insert(product.key(), product->cost);
    return costs;
}

}  // namespace

BatchesPage::BatchesPage(QWidget* parent)
    : NamedListPage(
          {.moduleLabel = kModuleLabel,
           .icon = QStringLiteral("event_busy"),
           .subtitle =
               QStringLiteral("Lo que está por caducar, avisado con tiempo. Un producto vencido es "
                              "plata que ya pagaste y se va a la basura."),
           .addText = QStringLiteral("Registrar lote"),
           .ink = AppColorRole::warning},
          [this] { add(); }, parent) {
    // filter_ is still null while the banner is built, so this handler may run only after
    // batchesCard(). Going through setStatusFilter() keeps the segmented control in step with the
    // list.
    banner_ = new BatchBanner([this](bool expired) {
        setStatusFilter(expired ? ExpiryStatus::expired : ExpiryStatus::soon);
    });
    // The first test is strict and the second is not: a width of 1001 gives a column per card,
    // 1000 and 520 give 2, 519 gives 1.
    QWidget* tileGrid = makeTiles([](int width, int cards) {
        if (width > kFourTilesAbove)
            return cards;
        return width >= kTwoTilesFrom ? 2 : 1;
    });
    addContent(
        {banner_, tileGrid, batchesCard(),
         new AppNoticeBox(
             QStringLiteral("lightbulb"), QString(),
             QStringLiteral(
                 "Al vender, el POS descuenta primero del lote que vence más pronto. Así "
                 "se va saliendo lo viejo antes de que se pierda. El aviso de \"por vencer\" "
                 "se configura en Config → \"Datos del negocio\"."),
             AppColorRole::warning)});
    // search_ is set inside batchesCard(), so this has to follow addContent(); earlier it would
    // hand over a null pointer.
    start({search_});
}

QWidget* BatchesPage::batchesCard() {
    shown_ = new AppLabel(QString(), {13, 500, AppColorRole::muted});
    search_ = new AppSearchField(QStringLiteral("Buscar producto o código..."),
                                 [this](const QString&) { showList(); });
    // The options use filterValue(), the same strings setStatusFilter() passes to setCurrent(), so
    // a filter set from the banner selects its matching segment.
    filter_ = new AppSegmented(
        {{QStringLiteral("Todos"), kAll},
         {QStringLiteral("Vencidos"), filterValue(ExpiryStatus::expired)},
         {QStringLiteral("Por vencer"), filterValue(ExpiryStatus::soon)},
         {QStringLiteral("Vigentes"), filterValue(ExpiryStatus::ok)}},
        kAll, [this](const QVariant& value) { setStatusFilter(statusOfFilter(value.toString())); });
    // Sets list_, which the ListCard below takes, so it must run first.
    buildList();
    return new ListCard({new AppCardTitle(QStringLiteral("list"), QStringLiteral("Lotes"),
                                          AppColorRole::warning, {shown_}),
                         new AppFilterBar(search_, {filter_}), list_});
}

// The status and value cells capture the page because they need its alert days and costs; the
// other cells work from the batch alone. take() must therefore store the new fields before
// showList() sets the rows.
void BatchesPage::buildList() {
    list_ = new AppDataList<Batch>({
        {.header = QStringLiteral("Producto"),
         .cell =
             [](const Batch& b) {
                 return AppCell{.text = b.name,
                                .bold = true,
                                .icon = QStringLiteral("inventory_2"),
                                .subtitle = b.code};
             },
         .flex = 5,
         .cardTitle = true},
        {.header = QStringLiteral("Cantidad"),
         .cell =
             [](const Batch& b) { return AppCell{.text = formatQuantity(b.qty), .bold = true}; },
         .width = 92,
         .rightAligned = true},
        {.header = QStringLiteral("Caduca"),
         .cell =
             [](const Batch& b) { return AppCell{.text = dayText(b), .ink = AppColorRole::muted}; },
         .whole = true},
        {.header = QStringLiteral("Estado"),
         .cell =
             [this](const Batch& b) {
                 const ExpiryStatus status = statusOf(b);
                 // ink() and icon() ask of() with 0 days, so their look carries no usable text;
                 // the words are taken from text() with the batch's real days.
                 return AppCell{.text = BatchStatusLook::text(b.daysLeft(Clock::today())),
                                .ink = BatchStatusLook::ink(status),
                                .pill = true,
                                .icon = BatchStatusLook::icon(status)};
             },
         .whole = true},
        {.header = QStringLiteral("Valor"),
         .cell =
             [this](const Batch& b) {
                 const double value = valueOf(b);
                 // Only a value above zero is formatted. The ink follows the status alone, so an
                 // expired batch without a value gets a dash in the danger colour.
                 return AppCell{.text = value > 0 ? Money::format(value) : QStringLiteral("—"),
                                .ink = statusOf(b) == ExpiryStatus::expired
                                           ? AppInk(AppColorRole::danger)
                                           : AppInk(AppColorRole::text),
                                .bold = true};
             },
         .rightAligned = true,
         // Never cut: "L 12,345.00" does not fit in 104.
         .whole = true},
    });
    setEditDeleteRows<Batch>(
        list_, this, {QStringLiteral("Cambiar cantidad"), [this](const Batch& b) { editQty(b); }},
        {QStringLiteral("Eliminar lote"), [this](const Batch& b) { remove(b); }});
    list_->setEmpty(emptyStates());
}

// Builds two views: one for a page without batches, with its own button to register the first, and
// one for a filter or search that lets nothing through. showList() tells ListEmptyStates which
// case holds.
QWidget* BatchesPage::emptyStates() {
    auto* noBatches = new QWidget;
    auto* none = columnLayout(noBatches, 8, QMargins(0, 0, 0, 12));
    none->addWidget(new AppEmptyState(
        QStringLiteral("event_available"), QStringLiteral("No hay lotes registrados"),
        QStringLiteral("Registrá los lotes de lo que caduca (lácteos, medicina, embutidos) y te "
                       "avisamos antes.")));
    auto* start = new AppPrimaryButton(QStringLiteral("add"), QStringLiteral("Registrar lote"),
                                       [this] { guarded(this, [this] { add(); }); });
    start->setObjectName(QStringLiteral("emptyAddBatch"));
    none->addWidget(start, 0, Qt::AlignHCenter);
    emptyStates_ = new ListEmptyStates(
        noBatches, new AppEmptyState(QStringLiteral("search_off"), QStringLiteral("Nada coincide"),
                                     QStringLiteral("Cambiá el filtro o la búsqueda.")));
    return emptyStates_;
}

QWidget* BatchesPage::noBatches() const {
    return emptyStates_->none();
}

QWidget* BatchesPage::noMatches() const {
    return emptyStates_->noMatches();
}

void BatchesPage::load() {
    // Runs off the UI thread, so it captures nothing of the page, uses only the AppDb it is given
    // and returns its result by value. The second function receives that result and is the one
    // that touches the page.
    loadWith<Loaded>(
        [](AppDb& db) {
            const BatchRepository repository(&db);
            Loaded loaded;
            loaded.batches = repository.all();
            loaded.alertDays = repository.alertDays();
            // Comes after the batches are read, since their codes decide which products are looked
            // up.
            loaded.costByCode = costsOf(loaded.batches, db);
            return loaded;
        },
        [this](Loaded loaded) { take(std::move(loaded)); });
}

// Replaces all three fields before rebuild(), because the figures combine them: new batches beside
// old costs would give wrong values.
void BatchesPage::take(Loaded loaded) {
    batches_ = std::move(loaded.batches);
    alertDays_ = loaded.alertDays;
    costByCode_ = std::move(loaded.costByCode);
    rebuild();
}

// Worked out on each call and not stored, so a batch can pass from one status to the next at
// midnight without a new load.
ExpiryStatus BatchesPage::statusOf(const Batch& batch) const {
    return batch.status(alertDays_, Clock::today());
}

// Uses the costs of the last load; one changed elsewhere since then counts only after the next
// load.
double BatchesPage::valueOf(const Batch& batch) const {
    return BatchFigures::valueOf(batch, costByCode_);
}

// A batch must pass both tests. The search text is trimmed, lowercased and looked for anywhere in
// the name or the code, so " LEC " finds "Leche entera"; blank text lets every batch through to
// the list that the status allows.
QList<Batch> BatchesPage::visibleBatches() const {
    const QString text = search_->text().trimmed().toLower();
    QList<Batch> shown;
    for (const Batch& batch : batches_) {
        if (statusFilter_ && statusOf(batch) != *statusFilter_)
            continue;
        if (!text.isEmpty() && !batch.name.toLower().contains(text) &&
            !batch.code.toLower().contains(text))
            continue;
        shown.append(batch);
    }
    return shown;
}

void BatchesPage::setStatusFilter(std::optional<ExpiryStatus> status) {
    // Stored before showList(), which reads it through visibleBatches().
    statusFilter_ = status;
    filter_->setCurrent(filterValue(status));
    showList();
}

void BatchesPage::rebuild() {
    // Banner and tiles share one set of figures, taken over all the batches and not the visible
    // ones, so their numbers agree and do not move with the filter or the search.
    const BatchFigures figures =
        BatchFigures::of(batches_, costByCode_, alertDays_, Clock::today());
    banner_->setFigures(figures);
    rebuildTiles(figures);
    showList();
}

// The expired and soon counts also choose their tile's colour: with 3 expired the first tile turns
// to danger and gives their value, with 0 it is teal and says that nothing is expired.
void BatchesPage::rebuildTiles(const BatchFigures& f) {
    tiles()->setCards({
        countTile(QStringLiteral("dangerous"), QStringLiteral("Vencidos"), f.expired,
                  f.expired > 0 ? QStringLiteral("Valen ") + Money::format(f.expiredValue)
                                : QStringLiteral("Nada vencido"),
                  f.expired > 0 ? AppColorRole::danger : AppColorRole::teal),
        countTile(QStringLiteral("schedule"), QStringLiteral("Por vencer"), f.soon,
                  QStringLiteral("En los próximos ") + QString::number(alertDays_) +
                      QStringLiteral(" días"),
                  f.soon > 0 ? AppColorRole::warning : AppColorRole::teal),
        countTile(QStringLiteral("check_circle"), QStringLiteral("Vigentes"), f.ok,
                  QStringLiteral("Con plazo de sobra"), AppColorRole::teal),
        countTile(QStringLiteral("inventory_2"), QStringLiteral("Lotes registrados"), f.total(),
                  QStringLiteral("Total con vencimiento"), AppColorRole::accent),
    });
}

void BatchesPage::showList() {
    QList<Batch> shown = visibleBatches();
    // The size is read before the rows are moved out below; after the move it could no longer be
    // relied on.
    shown_->setText(QString::number(shown.size()) + QStringLiteral(" en pantalla"));
    // Receives whether the page has no batches at all, not whether none passed. A search without
    // hits must not show the invitation to register a first batch.
    emptyStates_->showFor(batches_.isEmpty());
    list_->setRows(std::move(shown));
}

void BatchesPage::add() {
    // The page can be destroyed while a dialog is open. The pointer then turns null, and the
    // checks after each dialog leave before anything uses the page again.
    const QPointer<BatchesPage> alive(this);
    const std::optional<PickedItem> picked = ProductPickerDialog::pick(
        this, productLookupFromRepository(), QStringLiteral("Precio"),
        [](const PickerProduct& product) { return product.price; }, false);
    if (!alive || !picked)
        return;
    const QDate today = Clock::today();
    // The calendar opens 90 days ahead and runs from 1 January of last year to 1 January six years
    // on, so a batch that has already expired can still be registered.
    const std::optional<QDate> day = pickDate(
        this, today.addDays(kDaysToOpenOn), QDate(today.year() - 1, 1, 1),
        QDate(today.year() + kYearsAhead, 1, 1), QStringLiteral("Fecha de caducidad del lote"));
    if (!alive || !day)
        return;
    const PickerProduct& product = picked->product;
    // The day is handed over as yyyy-MM-dd; dd/MM/yyyy is only how dayText() shows it. Should this
    // call throw, neither the reload nor the success message runs.
    BatchRepository().create(product.code, day->toString(QStringLiteral("yyyy-MM-dd")),
                             product.name, product.id, picked->qty);
    load();
    AppToast::success(
        this, QStringLiteral("Lote de \"") + product.name + QStringLiteral("\" registrado"));
}

void BatchesPage::editQty(const Batch& batch) {
    const QPointer<BatchesPage> alive(this);
    const std::optional<double> qty = BatchQuantityDialog::ask(this, batch);
    // alive is tested first, so the batch's id is read only while the page still stands. Closing
    // the dialog without saving, or a batch without an id, also ends here with nothing written.
    if (!alive || !qty || !batch.id)
        return;
    // The dialog has already refused negatives and anything above kMaxStock, so no range is
    // checked here. 0 is accepted and leaves the batch registered with nothing in it.
    BatchRepository().updateQty(*batch.id, *qty);
    load();
}

void BatchesPage::remove(const Batch& batch) {
    // A refused question and a batch without an id end in the same silent return; the id is
    // dereferenced below and must hold a value.
    if (!confirmed(QStringLiteral("¿Eliminar el lote de \"") + batch.name +
                   QStringLiteral("\"? Esto solo borra el aviso de vencimiento, no toca la "
                                  "existencia del producto.")) ||
        !batch.id)
        return;
    BatchRepository().remove(*batch.id);
    load();
    AppToast::success(this, QStringLiteral("Lote eliminado"));
}
