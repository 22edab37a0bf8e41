/*
 * Shows the stock counts with their totals and switches between that list and the view of one
 * count, both kept in one stacked layout. A read brings counts and summaries back together, and
 * `take` stores them before it rebuilds the figures and the history. Creating, finishing and
 * deleting a count each start a new read when they succeed, so the rows come from the database and
 * are not patched in place. `creating_` holds from the start of a creation until its success or
 * failure handler, and keeps a second one from starting meanwhile.
 */
#include "ui/audits/audits_page.h"

#include "core/clock.h"
#include "core/signed_in_user.h"
#include "core/user_error.h"
#include "data/catalogue/category_repository.h"
#include "data/company/database_task.h"
#include "db/error_sentence.h"
#include "ui/audits/audit_figure_row.h"
#include "ui/audits/audit_tile.h"
#include "ui/audits/audit_view.h"
#include "ui/audits/new_audit_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/remove_confirmed.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"

#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kThreeInARowAbove = 820;

}  // namespace

AuditsPage::AuditsPage(QWidget* parent) : ModulePage(kModuleLabel, parent), creations_(addLine()) {
    // The list goes in first and so gets index 0, which `showList` relies on.
    views_ = new QStackedLayout(this);
    views_->addWidget(listView());
    // Going back shows the list at once with the rows it already has; the read after it picks up
    // what was counted in the view.
    view_ = new AuditView({.back =
                               [this] {
                                   showList();
                                   load();
                               },
                           .finished = [this](int applied) { finished(applied); },
                           .finishFailed = [this] { load(); }});
    views_->addWidget(view_);
    followModule({view_->searchField()});
    // Comes last because `take` fills the figure row and the history layout, which `listView` has
    // to build first.
    load();
}

QWidget* AuditsPage::listView() {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    newButton_ = new AppPrimaryButton(QStringLiteral("add"), QStringLiteral("Nueva auditoría"),
                                      [this] { guarded(this, [this] { newAudit(); }); });
    column->addWidget(new AppPageHeader(
        QStringLiteral("fact_check"), QStringLiteral("Auditoría de inventario"),
        QStringLiteral("Contá lo que hay en el estante y cuadralo con lo que dice el sistema. Las "
                       "diferencias se aplican al finalizar."),
        {newButton_}));
    column->addWidget(appBusyBar(*creations_), 0, Qt::AlignHCenter);

    figures_ = new AuditFigureRow(kThreeInARowAbove, 1);
    column->addWidget(figures_);

    auto* history = new AppBox;
    history->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = columnLayout(history, 8, QMargins(20, 18, 20, 18));
    layout->addWidget(
        new AppCardTitle(QStringLiteral("history"), QStringLiteral("Historial de auditorías")));
    historyRows_ = new QVBoxLayout;
    historyRows_->setSpacing(0);
    layout->addLayout(historyRows_);
    history_ = history;
    column->addWidget(history_);

    // Has to exist before the first read's bar is made, which takes it along with the figures and
    // the history. Inserting that bar at 1 moves the creation bar down to 2.
    tip_ = new AppNoticeBox(
        QStringLiteral("lightbulb"), QString(),
        QStringLiteral("Imprimí el conteo en papel, andá por los estantes anotando a mano y "
                       "después pasá los números acá. Es más rápido que andar con la laptop."),
        AppColorRole::accent);
    column->addWidget(tip_);
    // The first read's bar stands right under the header.
    column->insertWidget(1, firstReadBar({figures_, history_, tip_}), 0, Qt::AlignHCenter);
    column->addStretch();
    return scroller;
}

// The count view reads and finishes on task lines of its own, so the base class's answer has to be
// joined with the view's.
bool AuditsPage::settled() const {
    return ModulePage::settled() && !view_->loadingItems() && !view_->finishing();
}

bool AuditsPage::showsAudit() const {
    return views_->currentWidget() == view_;
}

// Picks the tiles out of the history layout, which also holds dividers: three counts make five
// entries, of which three pass the cast. The empty state and its button are skipped the same way,
// so no counts give an empty list.
QList<AuditTile*> AuditsPage::tiles() const {
    QList<AuditTile*> found;
    for (int i = 0; i < historyRows_->count(); ++i) {
        if (auto* tile = qobject_cast<AuditTile*>(historyRows_->itemAt(i)->widget()))
            found.append(tile);
    }
    return found;
}

void AuditsPage::load() {
    // The first function works away from the UI thread and so captures nothing of the page;
    // widgets are touched only in the second, which receives the finished result.
    loadWith<Loaded>(
        [](AppDb& db) {
            const AuditRepository audits(&db);
            return Loaded{audits.all(), audits.summaries()};
        },
        [this](Loaded loaded) { take(std::move(loaded)); });
}

// Both members are replaced before anything is rebuilt, since the history looks up each count's
// summary while it makes the tiles.
void AuditsPage::take(Loaded loaded) {
    audits_ = std::move(loaded.audits);
    summaries_ = std::move(loaded.summaries);
    rebuildFigures();
    rebuildHistory();
}

void AuditsPage::rebuildFigures() {
    const int total = static_cast<int>(audits_.size());
    // Only open counts are tallied and the rest pass as completed: 5 counts with 2 open show 3
    // completed, so the two cards add up to the first.
    const int open = static_cast<int>(std::count_if(
        audits_.cbegin(), audits_.cend(), [](const InventoryAudit& a) { return a.isOpen(); }));
    figures_->setCards({
        new AppStatCard(QStringLiteral("fact_check"), QStringLiteral("Auditorías"),
                        QString::number(total), QStringLiteral("Historial completo"),
                        AppColorRole::accent),
        new AppStatCard(
            QStringLiteral("pending_actions"), QStringLiteral("En proceso"), QString::number(open),
            open > 0 ? QStringLiteral("Falta finalizar") : QStringLiteral("Todo cerrado"),
            AppColorRole::warning),
        new AppStatCard(QStringLiteral("task_alt"), QStringLiteral("Completadas"),
                        QString::number(total - open), QStringLiteral("Ya aplicadas al inventario"),
                        AppColorRole::teal),
    });
}

void AuditsPage::rebuildHistory() {
    clearLayout(historyRows_);
    if (audits_.isEmpty()) {
        historyRows_->addWidget(new AppEmptyState(
            QStringLiteral("fact_check"), QStringLiteral("Nunca has auditado el inventario"),
            QStringLiteral("Una auditoría te dice cuánto se te está perdiendo y en qué.")));
        auto* start = new AppPrimaryButton(QStringLiteral("add"), QStringLiteral("Nueva auditoría"),
                                           [this] { guarded(this, [this] { newAudit(); }); });
        start->setObjectName(QStringLiteral("emptyNewAudit"));
        historyRows_->addWidget(start, 0, Qt::AlignHCenter);
        return;
    }
    for (int i = 0; i < audits_.size(); ++i) {
        const InventoryAudit& audit = audits_.at(i);
        // The divider goes before each row but the first, so none hangs below the last one.
        if (i > 0)
            historyRows_->addWidget(new AppDivider);
        // `cend()` stands for "no summary" both when the count has no id and when the hash lacks
        // it; the tile then gets `nullopt`.
        const auto summary = audit.id ? summaries_.constFind(*audit.id) : summaries_.cend();
        // The handlers hold their own copy of the count, because a later read replaces `audits_`
        // and would leave a reference dangling.
        historyRows_->addWidget(new AuditTile(
            audit,
            summary == summaries_.cend() ? std::nullopt : std::optional<AuditSummary>(*summary),
            [this, audit] { guarded(this, [&] { openAudit(audit); }); },
            [this, audit] { guarded(this, [&] { remove(audit); }); }));
    }
}

void AuditsPage::showList() {
    views_->setCurrentIndex(0);
}

void AuditsPage::openAudit(const InventoryAudit& audit) {
    view_->open(audit, true);
    views_->setCurrentWidget(view_);
}

void AuditsPage::newAudit() {
    if (creating_)
        return;
    QStringList categories;
    for (const Category& category : CategoryRepository().all())
        categories << category.name;
    // The page can be destroyed while the dialog is open. `alive` is therefore tested before
    // `creating_`, which is a member and could not be read any more.
    const QPointer<AuditsPage> alive(this);
    // The suggested name carries day and month: on 7 March it is "Auditoría 07/03".
    const std::optional<NewAuditChoice> choice = NewAuditDialog::ask(
        this, categories,
        QStringLiteral("Auditoría ") + Clock::now().toString(QStringLiteral("dd/MM")));
    if (!alive || !choice || creating_)
        return;
    create(choice->categories, choice->name);
}

void AuditsPage::create(const QStringList& categories, const QString& name) {
    // Set before the task starts; `created` and the failure handler each undo both the flag and
    // the busy button.
    creating_ = true;
    newButton_->setBusy(true);
    // The task gets copies of the choice, and the user's name is read here, before the work is
    // handed over, not inside the task.
    creations_->run<InventoryAudit>(
        [categories, name, user = kSignedInUserName().value()](AppDb& db, TaskProgress&) {
            try {
                // A `UserError` already carries a sentence for the user and passes unchanged. Its
                // handler must stand before the catch-all, which would otherwise put the "No se
                // pudo crear" prefix on it too.
                return AuditRepository(&db).create(categories, name, user);
            } catch (const UserError&) {
                throw;
            } catch (...) {
                // A failure of the database, not of the choice: said as such.
                throw UserError(QStringLiteral("No se pudo crear: ") +
                                errorSentence(std::current_exception()));
            }
        },
        [this](InventoryAudit audit) { guarded(this, [&] { created(audit); }); },
        [this](const QString& sentence) {
            creating_ = false;
            newButton_->setBusy(false);
            AppToast::error(this, sentence);
        });
}

void AuditsPage::created(const InventoryAudit& audit) {
    // Released first, so that a later step that throws does not leave the button busy and creation
    // blocked.
    creating_ = false;
    newButton_->setBusy(false);
    // The list is read again behind the count view, which opens without waiting for it.
    load();
    view_->open(audit, false);
    views_->setCurrentWidget(view_);
    AppToast::success(this,
                      QStringLiteral("Auditoría ") + audit.reference + QStringLiteral(" creada"));
}

void AuditsPage::finished(int applied) {
    load();
    showList();
    AppToast::success(this, AuditView::finishedToast(applied));
}

void AuditsPage::remove(const InventoryAudit& audit) {
    // Without an id there is no stored count to delete, so not even the question is asked.
    if (!audit.id)
        return;
    // The deletion is handed over as a function, to run as part of the confirmed removal. A false
    // result ends here, with no new read and no success message.
    if (!removeConfirmed(this,
                         QStringLiteral("¿Eliminar la auditoría ") + audit.reference +
                             QStringLiteral("? Se pierde el conteo registrado."),
                         [&] { AuditRepository().remove(*audit.id); }))
        return;
    load();
    AppToast::success(this, QStringLiteral("Auditoría eliminada"));
}
