/*
 * Shows the promotions with their status, and lets the user create, edit, switch and delete them.
 * Data takes one path: load() reads the database, take() stores the result and fills the list, and
 * showState() decides what is visible and redoes the tiles. Changes do not touch the stored rows;
 * they write to the repository or go through the editor and then call load() again. User actions
 * run inside guarded().
 */
#include "ui/promotions/promotions_page.h"

#include "core/clock.h"
#include "core/money.h"
#include "core/text_format.h"
#include "data/catalogue/promotion_repository.h"
#include "data/catalogue/promotions.h"
#include "data/settings/business_repository.h"
#include "ui/promotions/promotion_dialog.h"
#include "ui/promotions/promotion_status.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/lists/app_data_list.h"

#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kTwoTilesFrom = 520;
constexpr int kActionsWidth = 108;
const QString kDot = QStringLiteral("  ·  ");

// Reads the clock at each call, so a status belongs to the moment its cell is asked for.
PromotionStatus::Kind statusNow(const Promotion& promotion) {
    return PromotionStatus::of(promotion, Clock::now());
}

// Takes the time once, so the whole list is judged at the same moment even if a minute ends during
// the count.
int countIn(const QList<Promotion>& promotions, PromotionStatus::Kind kind) {
    const QDateTime now = Clock::now();
    return static_cast<int>(
        std::count_if(promotions.cbegin(), promotions.cend(),
                      [&](const Promotion& p) { return PromotionStatus::of(p, now) == kind; }));
}

}  // namespace

PromotionsPage::PromotionsPage(QWidget* parent) : QWidget(parent) {
    QVBoxLayout* column = scrollingColumn(this, kMargin, kGap);

    newButton_ = new AppPrimaryButton(QStringLiteral("add"), QStringLiteral("Nueva promoción"),
                                      [this] { guarded(this, [this] { create(); }); });
    column->addWidget(new AppPageHeader(
        QStringLiteral("local_offer"), QStringLiteral("Promociones"),
        QStringLiteral("Precios que valen sólo mientras dura la promoción."), {newButton_}));
    // From 520 px up all cards share one row; at 519 they stack in a single column.
    tiles_ =
        new AppCardGrid([](int width, int cards) { return width >= kTwoTilesFrom ? cards : 1; });
    column->addWidget(tiles_);
    busyBar_ = appBusyBar();
    column->addWidget(busyBar_, 0, Qt::AlignHCenter);
    buildList();
    column->addWidget(list_);
    column->addStretch();

    refresh_ = new ModuleRefresh(this, kModuleLabel, [this] { load(); });
    // showState() uses the bar, the tiles and the list, so it must follow their creation. Calling
    // it before load() gives the page a proper state even if the first load fails.
    showState();
    load();
}

// Creates the list with its columns, actions, tap and empty text, but without rows; those come
// from take(). Must run before the constructor adds list_ to the column.
void PromotionsPage::buildList() {
    list_ = new AppDataList<Promotion>({
        {.header = QStringLiteral("Promoción"),
         .cell =
             [this](const Promotion& p) {
                 // Goes through this to read priceLabels_ when the cell is made, so new labels
                 // show without building the columns again.
                 return AppCell{
                     .text = p.name(), .bold = true, .subtitle = scopeLine(p, priceLabels_)};
             },
         .flex = 4,
         .cardTitle = true},
        {.header = QStringLiteral("Descuento"),
         .cell = [](const Promotion& p) { return AppCell{.text = discountText(p), .bold = true}; },
         .width = 110},
        {.header = QStringLiteral("Vigencia"),
         .cell = [](const Promotion& p) { return AppCell{.text = p.vigencia()}; }},
        {.header = QStringLiteral("Estado"),
         .cell =
             [](const Promotion& p) {
                 // Worked out once for both text and ink; two separate calls could fall on either
                 // side of a change and pair one state's word with another's colour.
                 const PromotionStatus::Kind kind = statusNow(p);
                 return AppCell{.text = PromotionStatus::text(kind),
                                .ink = PromotionStatus::ink(kind),
                                .pill = true};
             },
         // As wide as its widest pill: "Programada" does not fit in 112.
         .whole = true},
    });
    list_->setActions(
        [this](const Promotion& p) {
            // The callbacks run later, when p may no longer exist, so each one captures this copy
            // by value.
            const Promotion promotion = p;
            return QList<AppListAction>{
                p.active() ? AppListAction{QStringLiteral("pause"), QStringLiteral("Apagar"),
                                           AppColorRole::warning,
                                           [this, promotion] {
                                               guarded(this, [&] { toggle(promotion); });
                                           }}
                           : AppListAction{QStringLiteral("play_arrow"), QStringLiteral("Prender"),
                                           AppColorRole::teal,
                                           [this, promotion] {
                                               guarded(this, [&] { toggle(promotion); });
                                           }},
                AppListAction{QStringLiteral("delete"), QStringLiteral("Eliminar"),
                              AppColorRole::danger,
                              [this, promotion] { guarded(this, [&] { remove(promotion); }); }},
            };
        },
        kActionsWidth);
    list_->setOnTap([this](const Promotion& p) {
        // A copy again: saving in the editor leads to load(), which replaces the list's rows while
        // edit() is still running.
        const Promotion promotion = p;
        guarded(this, [&] { edit(promotion); });
    });
    empty_ = new AppEmptyState(
        QStringLiteral("local_offer"), QStringLiteral("No hay promociones"),
        QStringLiteral(
            "Una promoción es un precio más bajo con fecha de vencimiento: se apaga sola "
            "y no se queda de precio nuevo."));
    list_->setEmpty(empty_);
}

// All reads end before take() is called. If one of them throws, the page keeps its earlier rows
// and labels instead of a mix of old and new.
void PromotionsPage::load() {
    guarded(
        this,
        [this] {
            QList<Promotion> promotions = PromotionRepository().all();
            QStringList labels = BusinessRepository().get().priceLabels();
            // Reloaded along with the page, so each change made here, which ends in load(), also
            // reaches Promotions.
            Promotions::load();
            take(std::move(promotions), std::move(labels));
        },
        QStringLiteral("No se pudo cargar: "));
}

void PromotionsPage::take(QList<Promotion> promotions, QStringList priceLabels) {
    promotions_ = std::move(promotions);
    // Has to be set before setRows(), because the cells look up the price labels.
    priceLabels_ = std::move(priceLabels);
    // No method here sets it back to true, so later reloads leave the current list on screen
    // instead of showing the busy bar.
    loading_ = false;
    list_->setRows(promotions_);
    showState();
}

void PromotionsPage::showState() {
    busyBar_->setVisible(loading_);
    list_->setVisible(!loading_);
    // Without promotions the tiles would only show zeros, so the list's empty text stands alone.
    tiles_->setVisible(!loading_ && !promotions_.isEmpty());
    // isVisible() would be false while the page itself is not on screen, as during construction.
    // isVisibleTo(this) asks only whether the tiles would show along with the page.
    if (tiles_->isVisibleTo(this))
        rebuildTiles();
}

// The counts are those of this moment; a promotion that starts or expires later is counted at the
// next load(). Each call hands the grid new cards instead of updating the old ones.
void PromotionsPage::rebuildTiles() {
    const int running = countIn(promotions_, PromotionStatus::Kind::running);
    const int expired = countIn(promotions_, PromotionStatus::Kind::expired);
    tiles_->setCards({
        new AppStatCard(QStringLiteral("bolt"), QStringLiteral("Corriendo ahora"),
                        QString::number(running),
                        running > 0 ? QStringLiteral("Se están cobrando con descuento")
                                    : QStringLiteral("Nadie tiene descuento en este momento"),
                        running > 0 ? AppColorRole::teal : AppColorRole::muted),
        new AppStatCard(
            QStringLiteral("event"), QStringLiteral("Vencidas"), QString::number(expired),
            expired > 0 ? QStringLiteral("Ya no aplican; borralas si no las vas a repetir")
                        : QStringLiteral("Ninguna quedó colgando"),
            AppColorRole::muted),
    });
}

// A percentage of 15 reads "-15%", an N-for-M deal uses its own short label, and any other kind
// shows its value as money.
QString PromotionsPage::discountText(const Promotion& promotion) {
    if (promotion.isPercent())
        return QStringLiteral("-") + formatQuantity(promotion.value()) + QStringLiteral("%");
    if (promotion.isNxM())
        return promotion.shortLabel();
    return Money::format(promotion.value());
}

// A combo is tested first, so its scope is not looked at. A scope that is neither category nor
// product reads as the whole inventory.
QString PromotionsPage::scopeLine(const Promotion& promotion, const QStringList& priceLabels) {
    QString line;
    if (promotion.isCombo())
        line = QStringLiteral("Paquete de productos");
    else if (promotion.scope() == Promotion::kScopeCategory)
        line = QStringLiteral("Categoría: ") + promotion.target();
    else if (promotion.scope() == Promotion::kScopeProduct)
        line = QStringLiteral("Un producto");
    else
        line = QStringLiteral("Todo el inventario");
    const int level = promotion.priceLevel();
    // Levels count from 1 and the labels from 0: level 2 takes the label at index 1. Zero adds
    // nothing, and a level beyond the labels, such as 4 with three of them, reads "nivel 4".
    if (level > 0)
        line += kDot + QStringLiteral("sólo ") +
                (level <= priceLabels.size() ? priceLabels.at(level - 1)
                                             : QStringLiteral("nivel ") + QString::number(level));
    return line;
}

void PromotionsPage::create() {
    // The page can be destroyed while the dialog is open, so the pointer is checked before any
    // member is used. edit() and remove() do the same.
    const QPointer<PromotionsPage> alive(this);
    const std::optional<bool> saved = showPromotionDialog(this);
    if (alive)
        editorClosed(saved);
}

void PromotionsPage::edit(const Promotion& promotion) {
    const QPointer<PromotionsPage> alive(this);
    const std::optional<bool> saved = showPromotionDialog(this, promotion);
    if (alive)
        editorClosed(saved);
}

// No value and false are treated alike: nothing was saved, so nothing is reloaded.
void PromotionsPage::editorClosed(std::optional<bool> saved) {
    if (saved.value_or(false))
        load();
}

void PromotionsPage::toggle(const Promotion& promotion) {
    // A promotion without an id has no stored row to change, and the dereference below needs one.
    if (!promotion.id())
        return;
    PromotionRepository().setActive(*promotion.id(), !promotion.active());
    load();
    // The object still holds the state from before the change, so active() being true here means
    // it has just been switched off.
    if (promotion.active())
        AppToast::info(this, QStringLiteral("Promoción apagada"));
    else
        AppToast::info(this, QStringLiteral("Promoción \"") + promotion.name() +
                                 QStringLiteral("\" prendida"));
}

void PromotionsPage::remove(const Promotion& promotion) {
    const QPointer<PromotionsPage> alive(this);
    const std::optional<bool> sure = confirmDialog(
        this, QStringLiteral("¿Eliminar la promoción \"") + promotion.name() +
                  QStringLiteral("\"?\n\nLas ventas que ya se hicieron con ella no cambian, pero "
                                 "el informe de promociones va a seguir mostrándola por nombre."));
    // alive is tested first, so a destroyed page leaves at once. A dialog closed without an answer
    // counts as no, and the id test protects the dereference below.
    if (!alive || !sure.value_or(false) || !promotion.id())
        return;
    PromotionRepository().remove(*promotion.id());
    load();
    AppToast::success(this, QStringLiteral("Promoción eliminada"));
}
