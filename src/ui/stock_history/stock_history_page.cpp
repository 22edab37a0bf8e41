/*
 * Shows the stock moves of one chosen product and lets its stock be adjusted. The catalogue is
 * loaded first and serves the search; picking a product, changing a filter or reloading the
 * catalogue then leads to loadMoves, which reads the history in a task and hands it to
 * takeHistory. showState draws the page from chosen_, history_ and filter_, so code that changes
 * what is shown calls it afterwards. chosen_ is a copy of the product, which lets it outlive the
 * catalogue it came from.
 */
#include "ui/stock_history/stock_history_page.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "core/signed_in_user.h"
#include "core/text_format.h"
#include "data/catalogue/product_repository.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/stock_history/product_search_dialog.h"
#include "ui/stock_history/stock_adjust_dialog.h"
#include "ui/stock_history/stock_adjustment.h"
#include "ui/stock_history/stock_product_card.h"

#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;

QString pickLabel(bool chosen) {
    return chosen ? QStringLiteral("Cambiar producto") : QStringLiteral("Elegir producto");
}

// The first moment a period of `days` days covers: today counts as one.
std::optional<QDateTime> periodStart(int days) {
    // Zero or fewer days means a period with no start.
    if (days <= 0)
        return std::nullopt;
    // With 7 days on the 10th this goes back 6 days, to the 4th at 00:00; with 1 day it is today's
    // midnight.
    return QDateTime(Clock::today().addDays(-(days - 1)), QTime(0, 0));
}

}  // namespace

StockHistoryPage::StockHistoryPage(QWidget* parent)
    : ModulePage(kModuleLabel, parent), historyLoads_(addLine()) {
    QVBoxLayout* column = scrollingColumn(this, kMargin, kGap);

    column->addWidget(header());
    // The bar stands for the first load only: later reloads keep the cards in place.
    column->addWidget(readsBar(BarFollows::firstRead), 0, Qt::AlignHCenter);
    column->addWidget(nothingChosenCard());
    productCard_ = new StockProductCard([this] { guarded(this, [this] { adjust(); }); });
    column->addWidget(productCard_);
    movesCard_ = new StockMovesCard({
        .period = [this](int days) { guarded(this, [&] { choosePeriod(days); }); },
        .kind = [this](const QString& kind) { guarded(this, [&] { chooseKind(kind); }); },
        .showAll = [this] { guarded(this, [this] { showAllMoves(); }); },
    });
    column->addWidget(movesCard_);
    column->addStretch();

    followModule();
    // Needs the button and the cards built above, since it sets the visibility or text of each.
    showState();
    load();
}

QWidget* StockHistoryPage::header() {
    pickButton_ = new AppPrimaryButton(QStringLiteral("search"), pickLabel(false),
                                       [this] { guarded(this, [this] { pickProduct(); }); });
    return new AppPageHeader(
        QStringLiteral("history"), QStringLiteral("Historial del producto"),
        QStringLiteral("Cada entrada y salida, con el saldo que quedó. Acá se ve por qué la "
                       "existencia está en el número en que está."),
        {pickButton_});
}

QWidget* StockHistoryPage::nothingChosenCard() {
    nothingChosen_ = new AppBox;
    auto* column = columnLayout(nothingChosen_, 14, QMargins(24, 32, 24, 32));
    column->addWidget(new AppEmptyState(
        QStringLiteral("manage_search"), QStringLiteral("Elegí un producto"),
        QStringLiteral("Buscalo por nombre o código para ver todos sus movimientos.")));
    column->addWidget(new AppPrimaryButton(QStringLiteral("search"), pickLabel(false),
                                           [this] { guarded(this, [this] { pickProduct(); }); }),
                      0, Qt::AlignHCenter);
    return nothingChosen_;
}

// True while fewer moves are held than the history counts, such as 100 held of 250.
bool StockHistoryPage::truncated() const {
    return history_.moves.size() < history_.total;
}

void StockHistoryPage::load() {
    loadWith<StockCatalogue>(
        &StockCatalogue::read,
        [this](StockCatalogue catalogue) { takeCatalogue(std::move(catalogue)); },
        // The page stays as it was until the next reload, the bar too.
        [this](const QString&) { busyBar()->setVisible(loading()); });
}

void StockHistoryPage::takeCatalogue(StockCatalogue catalogue) {
    // Pointers that byId gave into the old catalogue must not be used after this line.
    replaceFreeingOnWorker(catalogue_, std::move(catalogue));
    // Renews the chosen copy so that its card shows the stock just read. If the new catalogue no
    // longer has the product, the old copy stays chosen.
    if (chosen_ && chosen_->id) {
        if (const Product* fresh = catalogue_.byId(*chosen_->id))
            chosen_ = *fresh;
    }
    showState();
    if (chosen_)
        loadMoves();
}

void StockHistoryPage::loadMoves() {
    // Without a product or an id there is nothing to query, so the history is emptied at once and
    // no task starts.
    if (!chosen_ || !chosen_->id) {
        takeHistory({});
        return;
    }
    // The query's values are copied into locals so that the task captures them and not the page,
    // whose filter and limit may change while it runs.
    const qint64 id = *chosen_->id;
    const std::optional<QDateTime> since = periodStart(filter_.period);
    const QString kind = filter_.kind;
    const int limit = rowLimit_;
    // Runs on its own line, apart from the catalogue load. The failure callback does nothing, so
    // the moves already on show stay there.
    historyLoads_->run<StockMoveRepository::History>(
        [id, since, kind, limit](AppDb& db, TaskProgress&) {
            return StockMoveRepository(&db).historyOf(id, since, kind, limit);
        },
        [this](StockMoveRepository::History history) {
            guarded(this, [&] { takeHistory(std::move(history)); });
        },
        [](const QString&) {});
}

void StockHistoryPage::takeHistory(StockMoveRepository::History history) {
    history_ = std::move(history);
    showState();
}

void StockHistoryPage::pickProduct() {
    // The dialog runs an event loop of its own, during which the page can be destroyed. `alive` is
    // then null, and it has to be checked before any member is touched.
    const QPointer<StockHistoryPage> alive(this);
    const std::optional<qint64> id = ProductSearchDialog::pick(this, catalogue_.search);
    if (!alive || !id)
        return;
    // Looked up only after the dialog closes, because a reload may have replaced the catalogue
    // meanwhile and the picked id may be gone from it.
    const Product* product = catalogue_.byId(*id);
    if (!product)
        return;
    chosen_ = *product;
    showState();
    loadMoves();
}

void StockHistoryPage::choosePeriod(int days) {
    filter_.period = days;
    filterChanged();
}

void StockHistoryPage::chooseKind(const QString& kind) {
    filter_.kind = kind;
    filterChanged();
}

void StockHistoryPage::filterChanged() {
    // A new filter starts again from the short list, undoing an earlier showAllMoves.
    rowLimit_ = kRowLimit;
    loadMoves();
}

void StockHistoryPage::showAllMoves() {
    // Takes the total of the last read as the new limit: with 250 moves in all, the next read asks
    // for up to 250. The raised limit also holds for later reloads, until a filter changes.
    rowLimit_ = static_cast<int>(history_.total);
    loadMoves();
}

void StockHistoryPage::adjust() {
    if (!chosen_ || !chosen_->id)
        return;
    // Asked before the dialog opens, so nobody fills in an adjustment only to have it refused.
    if (!AuthService::instance().can(QStringLiteral("adjust_stock"))) {
        AppToast::warning(this, QStringLiteral("No tenés permiso para ajustar existencias. Un "
                                               "ajuste a mano tapa faltantes, por eso va con "
                                               "autorización."));
        return;
    }
    const QPointer<StockHistoryPage> alive(this);
    // Read from the database at this moment and not taken from the catalogue. An empty list makes
    // the dialog leave out its variant choice.
    const QList<ProductVariant> variants =
        ProductRepository(&LocalDb::instance().database()).variants(*chosen_->id);
    const std::optional<StockAdjustEntry> entry = StockAdjustDialog::ask(this, *chosen_, variants);
    if (!alive || !entry)
        return;
    // A reload while the dialog was open may have renewed chosen_, but takeCatalogue looks it up
    // by the same id, so this is still the product the dialog was opened for.
    const StockAdjustment done =
        adjustStockTo(LocalDb::instance().database(), *chosen_->id, entry->counted, entry->reason,
                      kSignedInUserName().value(), entry->variantId);
    switch (done.outcome) {
        case StockAdjustment::Outcome::alreadyThere:
            AppToast::info(this, QStringLiteral("La existencia ya estaba en ese número"));
            return;
        case StockAdjustment::Outcome::service:
            AppToast::info(this, QStringLiteral("Un servicio no lleva existencia."));
            return;
        case StockAdjustment::Outcome::variants:
            AppToast::info(this, QStringLiteral("Esa variante ya no existe. Abrí el ajuste de "
                                                "nuevo y elegí otra."));
            return;
        // The one outcome where a move was written, and so the one that reloads.
        case StockAdjustment::Outcome::adjusted:
            showAdjustment(entry->counted, done.delta);
            loadProducts();
            return;
    }
}

void StockHistoryPage::showAdjustment(double counted, double delta) {
    // Only a positive delta gets a sign added here: 12 counted over a stock of 10 puts a plus
    // before the 2.
    AppToast::success(this, QStringLiteral("Existencia ajustada a ") + formatQuantity(counted) +
                                QStringLiteral(" (") +
                                (delta > 0 ? QStringLiteral("+") : QString()) +
                                formatQuantity(delta) + QStringLiteral(")"));
}

// While loading() holds, the bar stands alone. Afterwards either the empty card shows or the
// product and moves cards do, never both.
void StockHistoryPage::showState() {
    const bool chosen = chosen_.has_value();
    busyBar()->setVisible(loading());
    pickButton_->setText(pickLabel(chosen));
    nothingChosen_->setVisible(!loading() && !chosen);
    productCard_->setVisible(!loading() && chosen);
    movesCard_->setVisible(!loading() && chosen);
    // Past this point chosen_ is dereferenced, which an empty optional does not allow.
    if (!chosen)
        return;
    productCard_->showProduct(*chosen_, history_.totalIn, history_.totalOut);
    movesCard_->showHistory(history_, filter_);
}
