/*
 * Shows one inventory count with its figures and product lines, and lets an open one be counted,
 * zeroed and finished. The open method sets the audit, rebuilds the header, draws an empty list
 * and starts reading the lines. When they arrive in items_, refresh derives the visible rows and
 * the figures from them. A saved count or a zeroing reloads the lines from the database instead of
 * changing items_ in place. Finishing runs as a job of its own, and finishing_ blocks a second
 * finish or a zeroing until it ends.
 */
#include "ui/audits/audit_view.h"

#include "auth/auth_service.h"
#include "core/money.h"
#include "core/signed_in_user.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "core/typed_value.h"
#include "data/company/database_task.h"
#include "data/stock/audit_repository.h"
#include "ui/audits/audit_figure_row.h"
#include "ui/audits/count_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
// Above this width the four figure cards share one row; at or below it there are at most two per
// row.
constexpr int kFourInARowAbove = 1000;

QString products(int count) {
    return countOf(count, QStringLiteral("producto"));
}

// The order of the tests matters: an uncounted line has to leave first, as there is no count to
// compare, and what is left after balanced and surplus is a shortage. Only the surplus gets its
// sign added here.
AppCell differenceCell(const AuditItem& item) {
    if (!item.isCounted())
        return {.text = QStringLiteral("sin contar"), .ink = AppColorRole::muted};
    if (item.isBalanced())
        return {.text = QStringLiteral("Cuadra"),
                .ink = AppColorRole::teal,
                .pill = true,
                .icon = QStringLiteral("check")};
    if (item.isSurplus())
        return {.text = QStringLiteral("+") + formatQuantity(item.difference()),
                .ink = AppColorRole::warning,
                .pill = true,
                .icon = QStringLiteral("arrow_upward")};
    return {.text = formatQuantity(item.difference()),
            .ink = AppColorRole::danger,
            .pill = true,
            .icon = QStringLiteral("arrow_downward")};
}

}  // namespace

// Builds the fixed frame once, without an audit; open fills it. Loading lines and finishing have
// separate task lines, so each has its own busy state and its own bar.
AuditView::AuditView(Hooks hooks, QWidget* parent)
    : QWidget(parent),
      hooks_(std::move(hooks)),
      itemLoads_(new DatabaseTaskLine(this)),
      finishes_(new DatabaseTaskLine(this)) {
    QVBoxLayout* column = scrollingColumn(this, kMargin, kGap);

    back_ = appTextButton(QStringLiteral("Volver a la lista"), QStringLiteral("arrow_back"));
    back_->setToolTip(QStringLiteral("Volver a la lista"));
    connect(back_, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { hooks_.back(); }); });
    column->addWidget(back_, 0, Qt::AlignLeft);
    // An empty place for the header, which depends on the audit and is replaced by rebuildHeader
    // without moving what stands below.
    headerSlot_ = new QVBoxLayout;
    headerSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(headerSlot_);
    column->addWidget(appBusyBar(*finishes_), 0, Qt::AlignHCenter);
    figures_ = new AuditFigureRow(kFourInARowAbove, 2);
    column->addWidget(figures_);
    column->addWidget(linesCard());
    column->addStretch();
}

QWidget* AuditView::linesCard() {
    auto* card = new AppBox;
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = columnLayout(card, 14, QMargins(20, 18, 20, 18));
    shown_ = new AppLabel(QString(), {13, 600, AppColorRole::muted});
    shown_->setObjectName(QStringLiteral("shownLines"));
    layout->addWidget(new AppCardTitle(QStringLiteral("fact_check"), QStringLiteral("Conteo"),
                                       AppColorRole::accent, {shown_}));
    // The typed text is not passed on: refresh reads it from the field again, so typing and
    // changing the filter go through the same path.
    search_ =
        new AppSearchField(QStringLiteral("Buscar producto por nombre, código o categoría..."),
                           [this](const QString&) { guarded(this, [this] { refresh(); }); });
    layout->addWidget(search_);
    // Each option carries its LineFilter as an int, which the callback casts back. A new filter
    // needs an option here and a case in passes.
    segmented_ = new AppSegmented(
        {{QStringLiteral("Todos"), static_cast<int>(LineFilter::all)},
         {QStringLiteral("Sin contar"), static_cast<int>(LineFilter::pending)},
         {QStringLiteral("Faltantes"), static_cast<int>(LineFilter::shortages)},
         {QStringLiteral("Sobrantes"), static_cast<int>(LineFilter::surpluses)},
         {QStringLiteral("Con notas"), static_cast<int>(LineFilter::notes)}},
        static_cast<int>(LineFilter::all), [this](const QVariant& value) {
            guarded(this, [&] { setFilter(static_cast<LineFilter>(value.toInt())); });
        });
    // Five filters are wider than a phone: they scroll sideways there.
    layout->addWidget(AppScroller::sideways(segmented_));
    layout->addWidget(appBusyBar(*itemLoads_), 0, Qt::AlignHCenter);
    buildList();
    layout->addWidget(list_);
    return card;
}

// Sets up the columns and the text for an empty list, but no tap or row action: those depend on
// whether the audit is open and are set in open.
void AuditView::buildList() {
    QList<AppColumn<AuditItem>> columns = {
        {.header = QStringLiteral("Producto"),
         .cell = [](const AuditItem& item) -> AppCell {
             QStringList facts{item.code, item.category};
             if (!item.location.isEmpty())
                 facts << item.location;
             return {
                 .text = item.name, .bold = true, .subtitle = facts.join(QStringLiteral("  ·  "))};
         },
         .flex = 5,
         .cardTitle = true},
        {.header = QStringLiteral("Sistema"),
         .cell = [](const AuditItem& item) -> AppCell {
             return {.text = formatQuantity(item.systemQty) + QLatin1Char(' ') + item.unit,
                     .ink = AppColorRole::muted};
         },
         .rightAligned = true,
         // The unit is a word of the shop's own ("Unidad", "Libra"): never cut.
         .whole = true},
        {.header = QStringLiteral("Contado"),
         .cell = [](const AuditItem& item) -> AppCell {
             // The count is optional and may be dereferenced only after this test. A dash marks a
             // line not counted yet, which differs from a counted 0.
             if (!item.isCounted())
                 return {.text = QStringLiteral("—"), .ink = AppColorRole::muted};
             return {.text = formatQuantity(*item.counted), .bold = true};
         },
         .width = 96,
         .rightAligned = true},
        {.header = QStringLiteral("Diferencia"),
         .cell = differenceCell,
         .width = 104,
         .rightAligned = true},
        {.header = QStringLiteral("Nota"),
         .cell = [](const AuditItem& item) -> AppCell {
             return {.text = item.note.isEmpty() ? QStringLiteral("—") : item.note,
                     .ink = AppColorRole::muted};
         },
         .flex = 3},
    };
    list_ = new AppDataList<AuditItem>(columns);
    list_->setObjectName(QStringLiteral("auditLines"));
    list_->setEmpty(new AppEmptyState(QStringLiteral("search_off"),
                                      QStringLiteral("Nada que mostrar"),
                                      QStringLiteral("Cambiá el filtro o la búsqueda.")));
}

// Shows another audit, or the same one again. With freshLook false the filter and the search text
// stay as the user left them.
void AuditView::open(const InventoryAudit& audit, bool freshLook) {
    audit_ = audit;
    // The old lines go first, so no refresh before the new ones arrive can show them under the new
    // audit.
    items_.clear();
    if (freshLook) {
        filter_ = LineFilter::all;
        segmented_->setCurrent(static_cast<int>(filter_));
        search_->clear();
    }
    // Copied into the list's callbacks, since this local is gone by the time a row is tapped. The
    // tap and the row action share it and so do the same thing.
    const auto act = [this](const AuditItem& item) { guarded(this, [&] { count(item); }); };
    if (audit.isOpen()) {
        list_->setOnTap(act);
        list_->setActions(
            [act](const AuditItem& item) {
                return QList<AppListAction>{{QStringLiteral("edit_note"), QStringLiteral("Contar"),
                                             AppColorRole::accent, [act, item] { act(item); }}};
            },
            48);
    } else {
        // A closed audit is read only. The view is reused, so the callbacks of an open audit shown
        // before must be taken off.
        list_->setOnTap({});
        list_->setActions({});
    }
    // The header and an empty list are drawn at once; loadItems then refreshes again when its
    // answer comes.
    rebuildHeader();
    refresh();
    loadItems();
}

// Needs audit_ to be set, as it dereferences it unchecked.
void AuditView::rebuildHeader() {
    clearLayout(headerSlot_);
    // Both buttons belonged to the header just cleared. They stay null for a closed audit, and
    // setWorking tests for that.
    zero_ = nullptr;
    finish_ = nullptr;
    const InventoryAudit& audit = *audit_;
    QList<QWidget*> actions;
    if (audit.isOpen()) {
        zero_ = appOutlinedButton(
            QStringLiteral("Lo no contado en 0"), [this] { guarded(this, [this] { zeroRest(); }); },
            QStringLiteral("exposure_zero"));
        finish_ = new AppPrimaryButton(
            QStringLiteral("done_all"), QStringLiteral("Finalizar y aplicar"),
            [this] { guarded(this, [this] { finish(); }); }, AppColorRole::teal);
        actions = {zero_, finish_};
    }
    const QString subtitle =
        audit.reference +
        (audit.isOpen()
             ? QStringLiteral("  ·  contá y anotá; nada se aplica al inventario hasta finalizar.")
             : QStringLiteral("  ·  auditoría cerrada, solo lectura."));
    headerSlot_->addWidget(new AppPageHeader(
        QStringLiteral("fact_check"), audit.name.isEmpty() ? audit.reference : audit.name, subtitle,
        actions, audit.isOpen() ? AppColorRole::warning : AppColorRole::teal));
    // New buttons start out enabled, so the current working state has to be applied to them; a
    // header rebuilt during a finish would otherwise offer both actions again.
    setWorking(finishing_);
}

bool AuditView::loadingItems() const {
    return itemLoads_->busy();
}

// Does nothing for an audit without an id, as there is nothing to look its lines up by.
void AuditView::loadItems() {
    if (!audit_ || !audit_->id)
        return;
    const qint64 id = *audit_->id;
    // The read takes only the id along and uses the database handed to the job, so it touches
    // nothing of the view.
    itemLoads_->run<QList<AuditItem>>(
        [id](AppDb& db, TaskProgress&) { return AuditRepository(&db).itemsOf(id); },
        [this, id](QList<AuditItem> items) {
            // The view may have moved on while the read ran. If audit 4 was asked for and 7 is
            // open when the answer comes, the lines of 4 are dropped.
            if (!audit_ || audit_->id != id)
                return;
            items_ = std::move(items);
            guarded(this, [this] { refresh(); });
        },
        [this](const QString& sentence) { AppToast::error(this, sentence); });
}

void AuditView::setFilter(LineFilter filter) {
    filter_ = filter;
    // Keeps the control in step when the filter is set from code and not by a tap on it.
    segmented_->setCurrent(static_cast<int>(filter));
    refresh();
}

// A line has to pass the filter and then the search. The search must arrive in lower case, since
// only the item's own texts are lowered here; visibleItems sees to that. An empty search lets
// every line that passed the filter through.
bool AuditView::passes(const AuditItem& item, const QString& search) const {
    switch (filter_) {
        case LineFilter::all:
            break;
        case LineFilter::pending:
            if (item.isCounted())
                return false;
            break;
        case LineFilter::shortages:
            if (!item.isShortage())
                return false;
            break;
        case LineFilter::surpluses:
            if (!item.isSurplus())
                return false;
            break;
        case LineFilter::notes:
            if (item.note.isEmpty())
                return false;
            break;
    }
    return search.isEmpty() || item.name.toLower().contains(search) ||
           item.code.toLower().contains(search) || item.category.toLower().contains(search);
}

QList<AuditItem> AuditView::visibleItems() const {
    const QString search = search_->text().trimmed().toLower();
    QList<AuditItem> shown;
    for (const AuditItem& item : items_) {
        if (passes(item, search))
            shown.append(item);
    }
    return shown;
}

void AuditView::refresh() {
    QList<AuditItem> shown = visibleItems();
    // The size is read before the next line moves the rows away.
    shown_->setText(QString::number(shown.size()) + QStringLiteral(" en pantalla"));
    list_->setRows(std::move(shown));
    refreshFigures();
}

// Counts over all of items_, not the visible rows, so neither filter nor search changes the
// figures.
void AuditView::refreshFigures() {
    int counted = 0;
    int shortages = 0;
    int surpluses = 0;
    double shortValue = 0;
    double surplusValue = 0;
    for (const AuditItem& item : std::as_const(items_)) {
        counted += item.isCounted() ? 1 : 0;
        if (item.isShortage()) {
            ++shortages;
            // Subtracted so that shortages, whose value is below zero, add up to a positive
            // amount. Values of -30 and -20 give 50; with surpluses worth 80 the net is 80 - 50 =
            // 30.
            shortValue -= item.diffValue();
        } else if (item.isSurplus()) {
            ++surpluses;
            surplusValue += item.diffValue();
        }
    }
    const int total = static_cast<int>(items_.size());
    const double net = surplusValue - shortValue;
    // A net of exactly zero counts as good and is teal.
    netRole_ = net >= 0 ? AppColorRole::teal : AppColorRole::danger;
    const auto card = [](const QString& icon, const QString& label, const QString& value,
                         const QString& caption, AppColorRole role, const QString& name) {
        auto* stat = new AppStatCard(icon, label, value, caption, role);
        stat->setObjectName(name);
        return stat;
    };
    // The cards are made anew on each refresh; their object names stay the same, so they can still
    // be found by name.
    figures_->setCards({
        card(QStringLiteral("checklist"), QStringLiteral("Contados"),
             QStringLiteral("%1 de %2").arg(counted).arg(total),
             QString::number(total - counted) + QStringLiteral(" pendientes"), AppColorRole::accent,
             QStringLiteral("countedCard")),
        card(QStringLiteral("trending_down"), QStringLiteral("Faltantes"),
             QString::number(shortages),
             shortValue > 0 ? QStringLiteral("Valen ") + Money::format(shortValue)
                            : QStringLiteral("Nada falta"),
             AppColorRole::danger, QStringLiteral("shortagesCard")),
        card(QStringLiteral("trending_up"), QStringLiteral("Sobrantes"), QString::number(surpluses),
             surplusValue > 0 ? QStringLiteral("Valen ") + Money::format(surplusValue)
                              : QStringLiteral("Nada sobra"),
             AppColorRole::teal, QStringLiteral("surplusesCard")),
        card(QStringLiteral("balance"), QStringLiteral("Diferencia neta"), Money::format(net),
             QStringLiteral("Al costo del producto"), netRole_, QStringLiteral("netCard")),
    });
}

// The view can be destroyed while the dialog is open, so alive is tested before any member is used
// again. A cancelled dialog or a line without an id saves nothing.
void AuditView::count(const AuditItem& item) {
    const QPointer<AuditView> alive(this);
    const std::optional<CountEntry> entry = CountDialog::ask(this, item);
    if (!alive || !entry || !item.id)
        return;
    saveCount(item, *entry);
}

void AuditView::saveCount(const AuditItem& item, const CountEntry& entry) {
    // An empty quantity leaves this without a value, so the line is saved with no count at all. A
    // typed 0 is a real count of zero. The note is saved either way.
    std::optional<double> counted;
    if (!entry.quantity.isEmpty()) {
        counted = parseTypedNumber(entry.quantity);
        // Text that is no number must stop here. Passed on, it would look just like an empty
        // quantity and save the line without a count.
        if (!counted) {
            AppToast::error(this, QStringLiteral("La cantidad no es un número"));
            return;
        }
        // A count may fall short of zero (goods owed back), never past what a stock holds.
        if (const std::optional<QString> refusal =
                TypedValue::refusalOf(entry.quantity, TypedRule::stock().signedValue())) {
            AppToast::error(this, *refusal);
            return;
        }
    }
    // The lines are read again only when the write succeeded, so list and figures show what the
    // database holds.
    if (guarded(this, [&] { AuditRepository().setCount(*item.id, counted, entry.note); }))
        loadItems();
}

// Puts a count of 0 on the lines not counted yet, after asking. It is refused while a finish is
// running.
void AuditView::zeroRest() {
    if (!audit_ || !audit_->id || finishing_)
        return;
    // Counted from the loaded lines, for the question alone. The number in the closing message
    // comes from the write itself and can differ if the lines changed meanwhile.
    const int pending = static_cast<int>(std::count_if(
        items_.cbegin(), items_.cend(), [](const AuditItem& item) { return !item.isCounted(); }));
    if (pending == 0) {
        AppToast::info(this, QStringLiteral("Ya contaste todo"));
        return;
    }
    const QPointer<AuditView> alive(this);
    // Copied before the dialog, so the answer applies to the audit the question was about.
    const qint64 id = *audit_->id;
    const std::optional<bool> sure = confirmActionDialog(
        this,
        QStringLiteral("Quedan ") + products(pending) +
            QStringLiteral(" sin contar. ¿Ponerlos en 0? Usá esto solo si ya revisaste toda la "
                           "tienda y esos productos de verdad no están."),
        QStringLiteral("Poner en 0"));
    // Closing the dialog without an answer counts as a no.
    if (!alive || !sure.value_or(false))
        return;
    int changed = 0;
    if (!guarded(this, [&] { changed = AuditRepository().zeroUncounted(id); }))
        return;
    loadItems();
    AppToast::success(this, products(changed) + QStringLiteral(" en 0"));
}

// With 3 differing and 1 uncounted the question says that three products will be adjusted and that
// one stays uncounted and untouched. With 0 differing it only asks whether to close, and uncounted
// plays no part. Verbs and pronouns follow the singular or plural of each number.
QString AuditView::finishQuestion(const QString& reference, int differing, int uncounted) {
    if (differing == 0)
        return QStringLiteral("No hay diferencias que aplicar. ¿Cerrar la auditoría ") + reference +
               QStringLiteral("?");
    QString question =
        QStringLiteral("Se ") + (differing == 1 ? QStringLiteral("va") : QStringLiteral("van")) +
        QStringLiteral(" a ajustar ") + products(differing) + QStringLiteral(" en el inventario");
    if (uncounted >= 1)
        question += QStringLiteral(" (y ") + QString::number(uncounted) +
                    (uncounted == 1 ? QStringLiteral(" queda sin contar, ese no se toca)")
                                    : QStringLiteral(" quedan sin contar, esos no se tocan)"));
    return question + QStringLiteral(". Después ya no se puede editar. ¿Finalizar ") + reference +
           QStringLiteral("?");
}

// The participle is put in the plural by the same number that stands before it.
QString AuditView::finishedToast(int applied) {
    if (applied == 0)
        return QStringLiteral("Auditoría cerrada sin cambios");
    return QStringLiteral("Auditoría cerrada · ") + products(applied) + u' ' +
           plural(QStringLiteral("ajustado"), applied);
}

// Applies the differences to the stock and closes the audit. Permission is checked before the
// question, so a user who may only count is told so without having to confirm first.
void AuditView::finish() {
    if (!audit_ || !audit_->id || finishing_)
        return;
    if (!AuthService::instance().can(QStringLiteral("adjust_stock"))) {
        AppToast::warning(this, QStringLiteral("Podés contar, pero aplicar las diferencias al "
                                               "inventario necesita autorización."));
        return;
    }
    int differing = 0;
    int uncounted = 0;
    for (const AuditItem& item : std::as_const(items_)) {
        // Adds one only when the line is counted and its count is off: a system quantity of 10
        // counted as 8 does, 10 counted as 10 does not. Uncounted lines are kept apart, as the
        // question names them separately.
        differing += item.isCounted() && item.difference() != 0 ? 1 : 0;
        uncounted += item.isCounted() ? 0 : 1;
    }
    const QPointer<AuditView> alive(this);
    // The question and the job both use this copy, so they concern the same audit even if the
    // view's own changes meanwhile.
    const InventoryAudit audit = *audit_;
    const std::optional<bool> sure =
        confirmActionDialog(this, finishQuestion(audit.reference, differing, uncounted),
                            QStringLiteral("Finalizar y aplicar"));
    // Tested again because finishing_ may have been set while the dialog was open; a second job
    // must not start.
    if (!alive || !sure.value_or(false) || finishing_)
        return;
    // Set before the job starts, so there is no moment in which the buttons could start another.
    setWorking(true);
    // The user's name is read here, when the job is created, and travels with it; the job itself
    // does not ask who is signed in.
    finishes_->run<int>(
        [audit, user = kSignedInUserName().value()](AppDb& db, TaskProgress&) {
            return AuditRepository(&db).finish(audit, user);
        },
        [this](int applied) {
            // The view is released before the hook runs, so whatever the hook does finds the
            // buttons usable again.
            setWorking(false);
            guarded(this, [&] { hooks_.finished(applied); });
        },
        [this](const QString& sentence) {
            setWorking(false);
            AppToast::error(this, sentence);
            // After a failure the lines are read again, so the screen shows the state the database
            // is in now, and then the owner is told through its hook.
            loadItems();
            guarded(this, [this] { hooks_.finishFailed(); });
        });
}

// The one place where finishing_ changes, so flag and controls cannot drift apart. While working,
// the way back, the zeroing and the list are disabled and the finish button shows itself busy.
void AuditView::setWorking(bool working) {
    finishing_ = working;
    back_->setEnabled(!working);
    if (zero_)
        zero_->setEnabled(!working);
    if (finish_)
        finish_->setBusy(working);
    list_->setEnabled(!working);
}
