/*
 * Shows the workshop's repairs as a list with figures, filters and a search, all fed from one set
 * of loaded entries. A load reads the repairs and the business record in a job, stores them, and
 * then rebuilds the figures and the rows. Changing the filter or the search only sifts the entries
 * already in memory, while saving a new repair or leaving a repair's sheet starts another load.
 * The clock is read once per load, so all entries of one list are reckoned against the same
 * moment.
 */
#include "ui/repairs/repairs_page.h"

#include "core/clock.h"
#include "core/money.h"
#include "core/whatsapp.h"
#include "core/whatsapp_messages.h"
#include "data/company/database_task.h"
#include "data/sales/repair_repository.h"
#include "data/settings/business_kind.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "ui/repairs/new_repair_dialog.h"
#include "ui/repairs/repair_detail_page.h"
#include "ui/repairs/repair_status_look.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/whatsapp_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/page_stack.h"
#include "ui/shared/theme/app_icon.h"

#include <QPointer>

namespace {

constexpr int kPhoneMargin = 14;
// Wide enough for "Listo para entregar" with its icon.
constexpr int kStatusWidth = 184;
const QString kIcon = QStringLiteral("build");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Asks the business kind on each call; the receive button and the column header take the word
// once, while the page is being built.
QString deviceWord() {
    return BusinessKind::current().repair.device;
}

QString receiveLabel() {
    return QStringLiteral("Recibir ") + deviceWord().toLower();
}

// Below one whole day the text is "hoy"; 1 gives "hace 1 día" and 16 gives "hace 16 días".
QString stayText(qint64 days) {
    if (days < 1)
        return QStringLiteral("hoy");
    return QStringLiteral("hace ") + QString::number(days) +
           (days == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
}

AppCell deviceCell(const RepairListEntry& entry) {
    const Repair& repair = entry.repair;
    AppCell cell{.text = entry.deviceLabel,
                 .bold = true,
                 .subtitle = repair.reference + QStringLiteral("  ·  ") +
                             (repair.customerName.isEmpty() ? QStringLiteral("Sin cliente")
                                                            : repair.customerName)};
    if (entry.late)
        cell.tags = {
            {QStringLiteral("Atrasado"), AppColorRole::danger, QStringLiteral("priority_high")}};
    return cell;
}

// The stay is counted only while the repair is open; a closed one shows just its date. With the
// limit at 16, day 15 is still muted and day 16 takes the warning ink.
AppCell receivedCell(const RepairListEntry& entry) {
    AppCell cell{.text = entry.repair.receivedAt.toString(kDateFormat)};
    if (entry.repair.isOpen()) {
        cell.subtitle = stayText(entry.daysInShop);
        cell.subtitleInk = entry.daysInShop >= RepairsPage::kLongStayDays
                               ? AppInk(AppColorRole::warning)
                               : AppInk(AppColorRole::muted);
    }
    return cell;
}

// The pill's text and its look both come from the same status, and the days left appear only while
// the entry is under warranty.
AppCell statusCell(const RepairListEntry& entry) {
    const RepairStatusLook look = RepairStatusLook::of(entry.repair.status);
    AppCell cell{.text = Repair::label(entry.repair.status),
                 .ink = look.ink,
                 .pill = true,
                 .icon = look.icon};
    if (entry.underWarranty) {
        cell.subtitle = QStringLiteral("garantía: ") + QString::number(entry.warrantyDaysLeft) +
                        QStringLiteral(" días");
        cell.subtitleInk = AppColorRole::teal;
    }
    return cell;
}

// Delivery is tested first, so a repair quoted at 500 and delivered with labour of 450 shows 450
// and no "cotizado". Before delivery a quote counts only above zero; without one the cell is a
// muted dash.
AppCell chargedCell(const RepairListEntry& entry) {
    const Repair& repair = entry.repair;
    if (repair.isDelivered())
        return {.text = Money::format(repair.labor), .bold = true};
    if (repair.quoted > 0)
        return {.text = Money::format(repair.quoted),
                .bold = true,
                .subtitle = QStringLiteral("cotizado")};
    return {.text = QStringLiteral("—"), .ink = AppColorRole::muted};
}

}  // namespace

// The base receives a lambda on `this` before the page's own members exist, so it may only be
// called later, on a click. The clock starts as the real one, and the first load comes last, once
// the row actions, the tap and the page stack are in place.
RepairsPage::RepairsPage(QWidget* parent)
    : DocumentListModule(
          receiveLabel(), [this] { addNew(); }, columns(), parent),
      clock_([] { return Clock::now(); }) {
    list()->setActions([this](const RepairListEntry& entry) { return actionsFor(entry); });
    list()->setOnTap([this](const RepairListEntry& entry) {
        // An entry without an id has no sheet to open, so the tap does nothing.
        if (entry.repair.id)
            guarded(this, [&] { open(*entry.repair.id); });
    });
    // The list's frame is the bottom page of the stack; repair sheets are pushed over it.
    pages_ = new PageStack(this, frame(documentsSetup()));
    followModule(kModuleLabel, [this] { load(); });
    load();
}

// Describes the list's frame to the base. Four figures share a row only above 1000 pixels: 1001
// gives four, 1000 gives two. The filter keys are the `RepairListEntry` constants that `visible`
// is later given through `filter()`, so they have to stay the same on both sides. Filter and
// search both end in `showRows`, which does not touch the database.
DocumentListPage::Setup RepairsPage::documentsSetup() {
    return {
        .icon = kIcon,
        .title = QStringLiteral("Reparaciones"),
        .subtitle = QStringLiteral(
            "Lo que está en el taller: qué tiene, en qué va el trabajo y con qué garantía salió."),
        .figuresPerRow = [](int width, int) { return width > kTilesInARowAbove ? 4 : 2; },
        .statuses = {{QStringLiteral("En el taller"), RepairListEntry::kOpen},
                     {QStringLiteral("Listos"), RepairListEntry::kReady},
                     {QStringLiteral("Entregados"), RepairListEntry::kDelivered},
                     {QStringLiteral("En garantía"), RepairListEntry::kWarranty}},
        .status = RepairListEntry::kOpen,
        .statusChanged = [this] { showRows(); },
        .searchHint = QStringLiteral("Buscar por número, cliente, equipo o serie..."),
        .onSearch = [this] { showRows(); },
        .nothingYet =
            [] {
                return new AppEmptyState(
                    kIcon, QStringLiteral("Todavía no hay nada en el taller"),
                    QStringLiteral("Con \"") + receiveLabel() +
                        QStringLiteral("\" anotás qué trajo el cliente y en qué estado venía. Eso "
                                       "es lo que evita discusiones después."));
            },
        .nothingMatches =
            [] {
                return new AppEmptyState(kIcon, QStringLiteral("Nada coincide"),
                                         QStringLiteral("Cambiá el filtro o la búsqueda."));
            },
        // On a phone the page keeps narrower margins, so the four filters fit.
        .phoneMargin = kPhoneMargin};
}

// Static because it is called while the base is still being constructed, when no member of the
// page can be used.
QList<AppColumn<RepairListEntry>> RepairsPage::columns() {
    return {
        {.header = deviceWord(), .cell = deviceCell, .flex = 5, .width = {}, .cardTitle = true},
        {.header = QStringLiteral("Falla"),
         .cell =
             [](const RepairListEntry& entry) {
                 return AppCell{.text = entry.repair.reportedFault};
             },
         .flex = 4,
         .width = {},
         .hiddenOnCard = true},
        {.header = QStringLiteral("Recibido"), .cell = receivedCell, .width = 120},
        {.header = QStringLiteral("Estado"), .cell = statusCell, .width = kStatusWidth},
        {.header = QStringLiteral("Cobrado"),
         .cell = chargedCell,
         .width = 112,
         .rightAligned = true},
    };
}

// The buttons can be pressed long after this returns, so each lambda keeps its own copy of the
// repair or the id instead of a reference to the entry.
QList<AppListAction> RepairsPage::actionsFor(const RepairListEntry& entry) {
    QList<AppListAction> actions;
    const Repair& repair = entry.repair;
    if (repair.status == Repair::kReady && WhatsApp::sePuede(repair.customerPhone))
        actions.append({AppIcon::kWhatsApp, QStringLiteral("Avisarle que está listo"),
                        AppColorRole::teal,
                        [this, repair] { guarded(this, [&] { notifyReady(repair); }); }});
    if (repair.id)
        actions.append({QStringLiteral("chevron_right"), QStringLiteral("Abrir"),
                        AppColorRole::accent,
                        [this, id = *repair.id] { guarded(this, [&] { open(id); }); }});
    return actions;
}

// Takes effect from the next load or the next sheet opened. The constructor has already started a
// load by the real clock, so a caller that wants the list reckoned by the new one must call
// `load()` afterwards.
void RepairsPage::setClock(std::function<QDateTime()> clock) {
    clock_ = std::move(clock);
}

QWidget* RepairsPage::pushedPage() const {
    return pages_->pushed();
}

// Uses no member of the page, since it runs on a job's executor; all it finds goes back in
// `Loaded`.
RepairsPage::Loaded RepairsPage::read(AppDb& db, const QDateTime& now) {
    Loaded loaded;
    loaded.entries = RepairListEntry::sorted(RepairRepository(&db).all(), now);
    loaded.business = BusinessRepository(&db).get();
    return loaded;
}

// The moment is taken here, before the job starts, and copied into it, so the job never calls
// `clock_`. If the read fails, only a toast appears and the entries of the previous load stay on
// screen.
void RepairsPage::load() {
    const QDateTime now = clock_();
    documents()->read<Loaded>(
        [now](AppDb& db) { return read(db, now); },
        [this](Loaded loaded) { take(std::move(loaded)); },
        [this](const QString& sentence) {
            AppToast::error(this, sentence, QStringLiteral("No se pudieron leer las reparaciones"));
        });
}

// Both fields are stored before anything is drawn, because the figures and the rows are built from
// `entries_`.
void RepairsPage::take(Loaded loaded) {
    entries_ = std::move(loaded.entries);
    business_ = std::move(loaded.business);
    rebuildFigures();
    showRows();
}

// The empty state depends on whether there are entries at all, not on whether the filter hid them:
// with 20 repairs and a search that finds none, `fitEmpty` still receives false.
void RepairsPage::showRows() {
    documents()->fitEmpty(entries_.isEmpty());
    list()->setRows(RepairListEntry::visible(entries_, filter(), searchField()->text()));
}

// The counts cover all loaded entries, whatever the filter or the search. `tally` is unpacked by
// position, so the four names must keep its order. At zero, "Listos" turns muted because nothing
// waits, while "Atrasados" turns teal because that is good news.
void RepairsPage::rebuildFigures() {
    const auto [open, ready, late, warranties] = RepairListEntry::tally(entries_);
    figures()->setCards({
        new AppStatCard(kIcon, QStringLiteral("En el taller"), QString::number(open),
                        QStringLiteral("Sin entregar"), AppColorRole::accent),
        new AppStatCard(
            QStringLiteral("notifications"), QStringLiteral("Listos para entregar"),
            QString::number(ready),
            ready > 0 ? QStringLiteral("Avisale al cliente") : QStringLiteral("Nada esperando"),
            ready > 0 ? AppInk(AppColorRole::teal) : AppInk(AppColorRole::muted)),
        new AppStatCard(
            QStringLiteral("running_with_errors"), QStringLiteral("Atrasados"),
            QString::number(late),
            late > 0 ? QStringLiteral("Pasó la fecha prometida") : QStringLiteral("Todo en fecha"),
            late > 0 ? AppInk(AppColorRole::danger) : AppInk(AppColorRole::teal)),
        new AppStatCard(QStringLiteral("verified_user"), QStringLiteral("Garantías vivas"),
                        QString::number(warranties), QStringLiteral("Pueden volver a reclamar"),
                        AppInk(AppTheme::colors().navy)),
    });
}

// The page keeps no filter of its own; the documents page holds it and `filter()` reads it back.
void RepairsPage::setFilter(const QString& filter) {
    documents()->setStatus(filter);
}

void RepairsPage::addNew() {
    // The page may be destroyed while the dialog is up. The pointer is then null, and it is
    // checked before any member is touched.
    const QPointer<RepairsPage> alive(this);
    const std::optional<bool> saved = showNewRepairDialog(this);
    // A dialog closed without an answer and one that answers false end the same way, with no
    // reload.
    if (!alive || !saved.value_or(false))
        return;
    // Brings the list back to the open repairs, for example from "Entregados", before the new one
    // is read.
    setFilter(RepairListEntry::kOpen);
    load();
}

// The sheet's callback removes it from the stack and reloads, so changes made there reach the
// list. It gets the page's clock before it is shown, so both reckon days by the same time.
void RepairsPage::open(qint64 repairId) {
    auto* detail = new RepairDetailPage(repairId, [this] {
        pages_->pop();
        load();
    });
    detail->setClock(clock_);
    pages_->push(detail);
}

void RepairsPage::notifyReady(const Repair& repair) {
    if (!repair.id)
        return;
    // The balance and the total are read at this moment, not taken from the loaded list; the
    // business name comes from the last load.
    const RepairTotals totals = RepairRepository().totals(*repair.id);
    const QString text =
        WhatsAppMessages::reparacionLista(repair.customerName, repair.deviceLabel(), business_.name,
                                          repair.reference, totals.balance, totals.total);
    // "Cliente" stands in for a missing name only in the dialog; the message itself was given the
    // name as stored.
    showWhatsAppDialog(
        this, repair.customerName.isEmpty() ? QStringLiteral("Cliente") : repair.customerName, text,
        repair.customerPhone, QStringLiteral("Avisarle que su equipo está listo"));
}
