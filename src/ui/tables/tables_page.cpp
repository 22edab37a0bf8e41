/*
 * Draws the dining room from a list of table states and carries out what the cards ask for. load()
 * reads the list into floor_, and rebuild() draws the page from floor_, mergeSource_ and the
 * available width without reading the tables again. Moving an order takes two clicks: startMerge()
 * remembers the source table, and the next card opened goes through openTable() to mergeInto().
 * Actions that change a table's data end in another load(), so the cards show what was stored.
 * Dialogs and guarded calls may outlast the page, so a QPointer is tested before the page is used
 * again.
 */
#include "ui/tables/tables_page.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "core/money.h"
#include "selling/kitchen_round_sender.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/stat_tile_rows.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"
#include "ui/tables/round_dialog.h"
#include "ui/tables/split_bill_dialog.h"
#include "ui/tables/table_card.h"
#include "ui/tables/table_setup_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sets how many columns fit, not how wide a card ends up. At a width of 1000, 1000 / 190 gives 5
// columns, which share the room left by four gaps of 14, about 188 each.
constexpr int kCardWidth = 190;
constexpr int kMinColumns = 2;
constexpr int kMaxColumns = 8;

}  // namespace

// Nothing is read from the repository here: floor_ is still empty, and the tables come with the
// first load().
TablesPage::TablesPage(std::function<void(const QString&)> goTo, QWidget* parent)
    : CounterPage(kModuleLabel, parent), goTo_(std::move(goTo)) {
    rebuild();
}

QStringList TablesPage::zonesOf(const QList<TableState>& floor) {
    QStringList zones;
    for (const TableState& state : floor) {
        // addFloor() trims the same way when it picks the tables of a zone. If the two differed, a
        // table could match no zone and be missing from the page.
        const QString zone = state.table.zone.trimmed();
        if (!zones.contains(zone))
            zones << zone;
    }
    // An empty zone sorts before the named ones, so tables without a zone come first.
    std::sort(zones.begin(), zones.end());
    return zones;
}

// Whole minutes, cut and not rounded: 59 minutes 59 seconds gives "59 min", 120 minutes "2h" and
// 125 minutes "2h 5m". Anything under one minute, a negative time included, gives "recién".
QString TablesPage::elapsedText(std::chrono::milliseconds elapsed) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(elapsed).count();
    if (minutes < 1)
        return QStringLiteral("recién");
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    const auto hours = minutes / 60;
    const auto rest = minutes % 60;
    if (rest == 0)
        return QString::number(hours) + u'h';
    return QString::number(hours) + QStringLiteral("h ") + QString::number(rest) + u'm';
}

// The whole number of card widths that fit, kept between 2 and 8: 300 gives 1 and is raised to 2,
// 2000 gives 10 and is lowered to 8. The result is never 0, which grid() relies on when it divides
// by it.
int TablesPage::columnsFor(int width) {
    return std::clamp(width / kCardWidth, kMinColumns, kMaxColumns);
}

QString TablesPage::userName() const {
    return AuthService::instance().currentUserName();
}

void TablesPage::load() {
    const QPointer<TablesPage> alive(this);
    // The read goes into a local list, so a failed one leaves floor_ and the cards already drawn
    // as they were.
    QList<TableState> floor;
    if (!guarded(this, [&] { floor = tables_.floor(); }) || !alive)
        return;
    floor_ = std::move(floor);
    showContent();
    rebuild();
}

void TablesPage::openTable(const TableState& table) {
    // While a merge is under way a click on a card names the target table and opens nothing.
    if (mergeSource_) {
        mergeInto(table);
        return;
    }
    // The selling screen learns what to show through these notifiers, so they are set before goTo_
    // switches to it. A table with an order hands over only the order's id. A free table clears
    // that id, so no order opened earlier is left in it, and passes its own id and name for a new
    // order.
    if (table.orderId) {
        kOpenHeldOrder().set(table.orderId);
    } else {
        kOpenHeldOrder().set(std::nullopt);
        kPendingTableId().set(table.table.id);
        kNewOrderName().set(table.table.name);
    }
    // An empty std::function throws when called, so a page made without a way to switch modules
    // only sets the notifiers.
    if (goTo_)
        goTo_(QStringLiteral("POS"));
}

void TablesPage::startMerge(const TableState& table) {
    // Asking again from the same card ends the merge. Asking from another card falls through and
    // makes that one the source instead.
    if (mergeSource_ == table.table.id) {
        cancelMerge();
        return;
    }
    mergeSource_ = table.table.id;
    // Redrawn so that the source card is marked and the banner with the cancel button appears.
    rebuild();
    AppToast::info(this, QStringLiteral("Tocá la mesa a la que se pasan. Para cancelar, tocá "
                                        "\"Juntar\" otra vez."));
}

void TablesPage::cancelMerge() {
    mergeSource_.reset();
    rebuild();
}

void TablesPage::mergeInto(const TableState& target) {
    // Copied first, because cancelMerge() empties mergeSource_. Leaving merge mode before anything
    // else means that a refused target or a failed merge does not keep the page waiting for
    // another click.
    const std::optional<qint64> source = mergeSource_;
    cancelMerge();
    // Choosing the source itself as the target only ends the merge.
    if (!source || !target.table.id || *source == *target.table.id)
        return;
    const QPointer<TablesPage> alive(this);
    if (!guarded(this, [&] { tables_.mergeTables(*source, *target.table.id); }) || !alive)
        return;
    AppToast::success(this, QStringLiteral("Se pasaron a ") + target.table.name + u'.');
    load();
}

// Drops a table's order without charging it, after a confirmation that names the amount to be
// lost. A dialog closed without an answer counts as a no, and a table without an order has nothing
// to release.
void TablesPage::freeTable(const TableState& table) {
    const QPointer<TablesPage> alive(this);
    const std::optional<bool> yes =
        confirmDialog(this, QStringLiteral("¿Liberar ") + table.table.name +
                                QStringLiteral(" sin cobrar? Se borra el pedido de ") +
                                Money::format(table.total) + QStringLiteral(" que tiene anotado."));
    // alive is tested first: the page may have been destroyed while the dialog was open.
    if (!alive || !yes || !table.orderId)
        return;
    if (!guarded(this, [&] { tables_.release(*table.orderId, table.table.name, userName()); }) ||
        !alive)
        return;
    AppToast::success(this, table.table.name + QStringLiteral(" quedó libre."));
    load();
}

// The floor is read again only when the dialog reports a charge. Closing it without one leaves the
// page as it is.
void TablesPage::splitBill(const TableState& table) {
    if (!table.orderId)
        return;
    const QPointer<TablesPage> alive(this);
    const std::optional<bool> charged = showSplitBillDialog(this, table);
    if (alive && charged && *charged)
        load();
}

// Reads the floor again however the dialog ended, because it hands back no result here that would
// tell whether the tables changed.
void TablesPage::setUpRoom() {
    const QPointer<TablesPage> alive(this);
    showTableSetupDialog(this);
    if (alive)
        load();
}

// Sends the order's new lines and says so when there were none. The reload is not done here: it
// belongs to showKitchenTicket(), which send() receives as its callback.
void TablesPage::sendKitchenTicket(const TableState& table) {
    if (!table.orderId)
        return;
    const QPointer<TablesPage> alive(this);
    const KitchenRoundSender::Ticket ticket{table.table.name, table.userName, {}};
    const auto show = [this](const KitchenRound& round) { showKitchenTicket(round); };
    bool sent = false;
    if (!guarded(this,
                 [&] { sent = KitchenRoundSender::send(*table.orderId, ticket, this, show); }) ||
        !alive)
        return;
    if (!sent)
        AppToast::info(this, QStringLiteral("No hay nada nuevo para la cocina."));
}

void TablesPage::showKitchenTicket(const KitchenRound& round) {
    const QPointer<TablesPage> alive(this);
    RoundDialog::show(this, round);
    // The round just sent changes what is still unsent, so the cards and the figures are read
    // again once the dialog returns.
    if (alive)
        load();
}

// Redraws only when the new width changes the arrangement. Going from 1000 to 1100 keeps 5 columns
// but puts the figures in one row, so it redraws; going from 1100 to 1130 changes neither and
// leaves the stretching to the layouts.
void TablesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // columns_ stays 0 until addFloor() has laid out a floor, so before that there is no grid to
    // rearrange.
    if (loading() || columns_ == 0)
        return;
    const int width = availableWidth();
    // Redrawing replaces child widgets, so it waits until this event has been handled. With the
    // page as the timer's context, the call is dropped if the page is destroyed first.
    if (columnsFor(width) != columns_ || (width > kStatsInRowAbove) != statsInRow_)
        QTimer::singleShot(0, this, [this] { rebuild(); });
}

// Puts the page together from the top down: header, figures, the banner while a merge is under
// way, then the floor or the empty state. When drawHeader() returns false nothing is added below
// it. The stretch at the end takes the spare height and keeps the rest at the top.
void TablesPage::rebuild() {
    if (!drawHeader(header()))
        return;
    column()->addWidget(stats());
    if (mergeSource_)
        column()->addWidget(joiningBanner());
    if (floor_.isEmpty())
        column()->addWidget(emptyState());
    else
        addFloor();
    column()->addStretch();
}

QWidget* TablesPage::header() {
    QPushButton* setup = appOutlinedButton(
        QStringLiteral("Mesas"), [this] { guarded(this, [this] { setUpRoom(); }); },
        QStringLiteral("settings"));
    setup->setObjectName(QStringLiteral("setupButton"));
    return new AppPageHeader(QStringLiteral("table_restaurant"), QStringLiteral("Salón"),
                             QStringLiteral("Tocá una mesa para tomarle el pedido o cobrarle."),
                             {setup});
}

// Only tables with an open order count, and "Sin mandar" counts tables, not lines. With one free
// table, one owing 200 with 2 lines pending and one owing 150 with none, the cards show "2 de 3",
// 1 and the sum of 350.
QWidget* TablesPage::stats() {
    int occupied = 0;
    int unsent = 0;
    double owed = 0;
    for (const TableState& state : std::as_const(floor_)) {
        if (!state.orderId)
            continue;
        ++occupied;
        owed += state.total;
        if (state.pendientes > 0)
            ++unsent;
    }
    const QList<AppStatCard*> cards{
        new AppStatCard(
            QStringLiteral("table_restaurant"), QStringLiteral("Mesas ocupadas"),
            QString::number(occupied) + QStringLiteral(" de ") + QString::number(floor_.size()),
            occupied > 0 ? QStringLiteral("Con pedido abierto") : QStringLiteral("Salón vacío"),
            AppColorRole::accent),
        new AppStatCard(QStringLiteral("soup_kitchen"), QStringLiteral("Sin mandar"),
                        QString::number(unsent),
                        unsent > 0 ? QStringLiteral("Hay pedido sin mandar")
                                   : QStringLiteral("Cocina y barra al día"),
                        unsent > 0 ? AppInk(AppColorRole::danger) : AppInk(AppColorRole::teal)),
        new AppStatCard(QStringLiteral("receipt_long"), QStringLiteral("Anotado en mesas"),
                        Money::format(owed), QStringLiteral("Todavía no cobrado"),
                        AppTheme::colors().navy),
    };
    // Remembered so that resizeEvent() can tell when the width crosses the limit. At exactly 1000
    // the figures are still stacked one to a row.
    statsInRow_ = availableWidth() > kStatsInRowAbove;
    return statTileRows(cards, statsInRow_ ? static_cast<int>(cards.size()) : 1, kGap,
                        QStringLiteral("stats"), QStringLiteral("stat:"));
}

QWidget* TablesPage::joiningBanner() {
    auto* banner =
        new AppBox(nullptr, {AppColorRole::warning, AppInk(AppColorRole::warning), 14, 0.12, 0.5});
    banner->setObjectName(QStringLiteral("joiningBanner"));
    auto* row = rowLayout(banner, 10, {14, 8, 8, 8});
    row->addWidget(new AppIconLabel(QStringLiteral("merge_type"), AppColorRole::warning, 20));
    auto* text =
        new AppLabel(QStringLiteral("Tocá la mesa a la que se pasa el pedido."), {14, 600});
    text->setWordWrap(true);
    text->setKeepsEveryLine(true);
    row->addWidget(text, 1);
    QPushButton* cancel = appTextButton(QStringLiteral("Cancelar"));
    // cancelMerge() redraws the page, and the banner goes with it, since rebuild() adds it only
    // while mergeSource_ is set.
    connect(cancel, &QPushButton::clicked, this, [this] { cancelMerge(); });
    row->addWidget(cancel);
    return banner;
}

QWidget* TablesPage::emptyState() {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("emptyState"));
    auto* layout = columnLayout(holder, 16, {0, 24, 0, 0});
    layout->addWidget(new AppEmptyState(
        QStringLiteral("table_restaurant"), QStringLiteral("Todavía no hay mesas"),
        QStringLiteral("Creálas de corrido: \"Mesa 1\" hasta la que tengas. Después podés "
                       "ponerles zona y cambiarles el nombre.")));
    // Opens the same dialog as the header's button. setUpRoom() then loads again, which puts the
    // grid in place of this panel once there are tables.
    auto* create = new AppPrimaryButton(QStringLiteral("add"), QStringLiteral("Crear las mesas"),
                                        [this] { guarded(this, [this] { setUpRoom(); }); });
    layout->addWidget(create, 0, Qt::AlignHCenter);
    return holder;
}

void TablesPage::addFloor() {
    // Must be set before grid() runs, which takes its rows and columns from it. All zones share
    // the one number, so their cards line up.
    columns_ = columnsFor(availableWidth());
    const QStringList zones = zonesOf(floor_);
    // Titles appear only with two or more named zones. "Patio" plus tables without a zone gets
    // none; "Patio" and "Terraza" get theirs, and tables without a zone are then headed "Sin
    // zona".
    const bool headers = std::count_if(zones.cbegin(), zones.cend(),
                                       [](const QString& z) { return !z.isEmpty(); }) > 1;
    for (const QString& zone : zones) {
        QList<TableState> tables;
        // Going through floor_ once per zone keeps the tables of a zone in the order in which they
        // were read.
        for (const TableState& state : std::as_const(floor_))
            if (state.table.zone.trimmed() == zone)
                tables << state;
        if (headers) {
            auto* title = new AppLabel(zone.isEmpty() ? QStringLiteral("Sin zona") : zone,
                                       {15, 800, AppColorRole::muted});
            title->setObjectName(QStringLiteral("zone"));
            column()->addWidget(title);
        }
        column()->addWidget(grid(tables));
    }
}

QWidget* TablesPage::grid(const QList<TableState>& tables) {
    auto* area = new QWidget;
    // Keeps a zone from growing taller than its cards; spare height goes to the stretch at the end
    // of the page.
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QGridLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kCardGap);
    for (int i = 0; i < tables.size(); ++i) {
        const TableState& state = tables.at(i);
        // The comparison marks the card whose order is being moved. The elapsed time is worked out
        // at the moment of drawing.
        auto* card =
            new TableCard(state, mergeSource_ == state.table.id, elapsedText(state.elapsed()));
        // Nothing a card starts may throw out of its click.
        const auto on = [this, card, state](void (TableCard::*request)(),
                                            void (TablesPage::*action)(const TableState&)) {
            // The slot holds its own copy of the state: load() replaces floor_, and a reference
            // into the old list would dangle.
            connect(card, request, this,
                    [this, state, action] { guarded(this, [&] { (this->*action)(state); }); });
        };
        on(&TableCard::openRequested, &TablesPage::openTable);
        on(&TableCard::kitchenTicketRequested, &TablesPage::sendKitchenTicket);
        on(&TableCard::splitRequested, &TablesPage::splitBill);
        on(&TableCard::mergeRequested, &TablesPage::startMerge);
        on(&TableCard::freeRequested, &TablesPage::freeTable);
        // Fills row by row: with 5 columns, the card at index 7 goes to row 1, column 2.
        layout->addWidget(card, i / columns_, i % columns_, Qt::AlignTop);
    }
    // Fillers keep the columns of a short zone as wide as those of a full one.
    for (qsizetype i = tables.size(); i < columns_; ++i) {
        // Two tables in 5 columns get fillers in columns 2 to 4; a zone with 5 or more tables gets
        // none.
        auto* filler = new QWidget;
        filler->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(filler, 0, static_cast<int>(i));
    }
    for (int c = 0; c < columns_; ++c)
        layout->setColumnStretch(c, 1);
    return area;
}
