/*
 * Draws the cash register page from its state and routes what the cards ask for back into that
 * state. A card's signal reaches a slot, which runs the state's action inside guarded() and, if it
 * succeeds, calls reload(); the state then emits changed and rebuild() replaces the cards. Typed
 * texts live in the state, not in the widgets, so they survive each rebuild. Reloads are held back
 * while one is running or a dialog is open, and are then merged into one.
 */
#include "ui/caja/caja_page.h"

#include "core/clock.h"
#include "invoice/invoice_service.h"
#include "ui/caja/caja_close_card.h"
#include "ui/caja/caja_daily_close_card.h"
#include "ui/caja/caja_daily_close_text.h"
#include "ui/caja/caja_diffs_card.h"
#include "ui/caja/caja_history_card.h"
#include "ui/caja/caja_movements_card.h"
#include "ui/caja/caja_open_card.h"
#include "ui/caja/caja_summary_card.h"
#include "ui/caja/caja_text_sheet.h"
#include "ui/caja/movement_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_pill.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;

}  // namespace

CajaPage::CajaPage(QWidget* parent) : QWidget(parent) {
    // The order of insertion matters: rebuild() picks index 0 for the waiting view and index 1 for
    // the page.
    stack_ = new QStackedLayout(this);
    auto* waiting = new QWidget;
    auto* centred = new QVBoxLayout(waiting);
    centred->addWidget(appBusyBar(), 0, Qt::AlignCenter);
    stack_->addWidget(waiting);

    // page_ is filled in by this call; it is the layout that rebuild() empties and fills again.
    scroller_ = AppScroller::verticalPage(kMargin, kGap, page_);
    stack_->addWidget(scroller_);

    connect(&state_, &CajaPageState::changed, this, &CajaPage::rebuild);
    connect(&state_, &CajaPageState::busyChanged, this, &CajaPage::setCardsBusy);
    refresh_ = new ModuleRefresh(this, kModuleLabel, [this] { reload(); });
    // The first read runs once the page is on screen, behind the progress indicator.
    QTimer::singleShot(0, this, [this] { reload(); });
}

// The pending mark is a flag, not a count: three requests during one dialog lead to a single
// reload after it.
void CajaPage::reload() {
    if (reloading_ || dialogsOpen_ > 0) {
        reloadPending_ = true;
        return;
    }
    // load() emits changed before it returns, so rebuild() runs inside this section; a reload
    // asked for from there is only marked as pending.
    reloading_ = true;
    guarded(
        this, [this] { state_.load(); }, QStringLiteral("No se pudo actualizar la caja: "));
    reloading_ = false;
    runPendingReload();
}

void CajaPage::runPendingReload() {
    if (!reloadPending_ || reloading_ || dialogsOpen_ > 0)
        return;
    // Cleared before the call, since reload() ends by coming back here; left set, the two would
    // call each other without end.
    reloadPending_ = false;
    reload();
}

// Counts open dialogs instead of keeping a flag, so a nested one does not release the reloads too
// early. The pending reload is queued on the event loop, which lets the caller use the result
// before the page is rebuilt. The result is kept in a variable, so `run` must return a value.
template <typename Run>
auto CajaPage::underDialog(Run run) {
    ++dialogsOpen_;
    auto result = run();
    --dialogsOpen_;
    QTimer::singleShot(0, this, [this] { runPendingReload(); });
    return result;
}

void CajaPage::toast(const QString& message, bool error) {
    AppToast::show(this, message, {}, error ? ToastType::error : ToastType::success);
}

void CajaPage::openRegister() {
    if (guarded(this, [this] { state_.openRegister(); }))
        reload();
}

// An empty message means the state did nothing, for instance because it was busy; then there is
// neither a reload nor a toast.
void CajaPage::closeRegister() {
    QString message;
    if (!guarded(this, [&] { message = state_.closeRegister(); }) || message.isEmpty())
        return;
    reload();
    toast(message);
}

void CajaPage::postponeClosing() {
    if (guarded(this, [this] { state_.postponeClosing(); }))
        reload();
}

// The permission is checked before the dialog opens, so nobody fills in a form only to be refused.
// The state checks it again when it saves.
void CajaPage::addMovement(const QString& type) {
    if (!state_.currentRegister() || !guarded(this, [&] { state_.checkMovementAllowed(type); }))
        return;
    const QPointer<CajaPage> alive(this);
    const std::optional<MovementInput> input =
        underDialog([&] { return MovementDialog::ask(this, type); });
    if (!alive || !input)
        return;
    QString message;
    if (!guarded(this, [&] { message = state_.addMovement(type, *input); }))
        return;
    reload();
    toast(message);
}

// Both optionals are dereferenced below, so the cut needs an open register and its summary.
// Nothing is read again: movements recorded elsewhere since the last load are not in it.
void CajaPage::printCut() {
    if (!state_.currentRegister() || !state_.registerSummary())
        return;
    generateCut(CajaCuts::xCut(*state_.currentRegister(), *state_.registerSummary(),
                               state_.isBlind(), Clock::now()));
}

void CajaPage::printClosedCut(const CashRegister& closed) {
    generateCut(CajaCuts::zCut(closed, state_.isBlind()));
}

// Building, saving and opening share one guard, so an exception in any of them gives the same
// error prefix and no success toast. A viewer that does not start is no failure: the file is
// already saved, and the message names its path.
void CajaPage::generateCut(const CajaCut& cut) {
    QString path;
    bool opened = false;
    const bool made = guarded(
        this,
        [&] {
            const InvoiceService& service = InvoiceService::instance();
            const Business& business = state_.business();
            path =
                service.saveBytes(service.buildReport(business.name, cut.date, cut.note, cut.rows,
                                                      business.rtn, cut.subtitle, cut.title),
                                  cut.fileName);
            opened = service.open(path);
        },
        QStringLiteral("No se pudo generar el corte: "));
    if (!made)
        return;
    // Said only when a viewer really started; otherwise where to find the file.
    toast(opened ? QStringLiteral("Corte generado y abierto")
                 : QStringLiteral("Corte guardado en ") + path +
                       QStringLiteral(". No se pudo abrir solo."));
}

void CajaPage::pickCloseDay() {
    const QDate today = Clock::today();
    const std::optional<QDate> day = underDialog([&] {
        return pickDate(this, state_.closeDay().date(), QDate(2020, 1, 1), today,
                        QStringLiteral("Día del cierre general"));
    });
    if (!day)
        return;
    // The day is stored at 00:00. setCloseDay() neither reads nor signals, so the general close
    // changes only through the reload that follows.
    state_.setCloseDay(QDateTime(*day, QTime(0, 0)));
    reload();
}

void CajaPage::printDailyClose() {
    if (const std::optional<DailyClose>& day = state_.dailyClose()) {
        // The text is made before the sheet opens and does not depend on the state while the sheet
        // is shown.
        const QString text = dailyCloseText(*day);
        underDialog([&] {
            showTextSheet(this, text);
            return true;
        });
    }
}

// Each rebuild leaves either the opening card or the closing card, so one of the two pointers is
// null here.
void CajaPage::refreshLive() {
    if (openCard_)
        openCard_->refresh(state_.openingJudgement());
    if (closeCard_)
        closeCard_->refresh(state_.closingWarning(), state_.closingJudgement(),
                            state_.difference());
}

void CajaPage::setCardsBusy(bool busy) {
    if (openCard_)
        openCard_->setBusy(busy);
    if (closeCard_)
        closeCard_->setBusy(busy);
}

// Takes the page margins off the viewport: a viewport of 1028 leaves 980, which is not above the
// limit and keeps the cards stacked, while 1029 puts them side by side.
int CajaPage::availableWidth() const {
    return scroller_->viewport()->width() - 2 * kMargin;
}

// Rebuilds only when the width crosses the limit, not on each resize. The work is queued so that
// no widgets are replaced in the middle of the event, and the width is compared again because
// several resizes may have queued the same call or the width may have gone back.
void CajaPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!state_.loading() && state_.currentRegister() &&
        sideBySide(availableWidth()) != sideBySide_)
        QTimer::singleShot(0, this, [this] {
            if (sideBySide(availableWidth()) != sideBySide_)
                rebuild();
        });
}

void CajaPage::buildHeader() {
    QList<QWidget*> actions;
    QString subtitle;
    if (const std::optional<CashRegister>& open = state_.currentRegister()) {
        subtitle = QStringLiteral("Abierta: ") + CajaCuts::dateTimeText(open->openedAt);
        actions << new AppPill(QStringLiteral("CAJA ABIERTA"), AppColorRole::success,
                               QStringLiteral("circle"))
                << new AppPrimaryButton(QStringLiteral("print"), QStringLiteral("Imprimir corte"),
                                        [this] { printCut(); });
    } else {
        subtitle = QStringLiteral("Control de efectivo y movimientos");
        actions << new AppPill(QStringLiteral("CAJA CERRADA"), AppColorRole::warning,
                               QStringLiteral("lock"));
    }
    header_ = new AppPageHeader(QStringLiteral("point_of_sale"), QStringLiteral("Caja"), subtitle,
                                actions);
    page_->addWidget(header_);
}

// The returned function keeps a reference to `text`, so the string must outlive the connection.
// Members of state_ do, as the page owns the state and is the context object of the connections.
std::function<void(const QString&)> CajaPage::typedInto(QString& text, bool live) {
    return [this, &text, live](const QString& typed) {
        text = typed;
        if (live)
            refreshLive();
    };
}

// The card starts from the state's texts and writes back into the same ones. The amount is not
// live because the opening judgement does not depend on it.
CajaOpenCard* CajaPage::makeOpenCard() {
    auto* card = new CajaOpenCard(state_.openingCash, state_.openingReason);
    connect(card, &CajaOpenCard::openingCashEdited, this, typedInto(state_.openingCash, false));
    connect(card, &CajaOpenCard::reasonEdited, this, typedInto(state_.openingReason, true));
    connect(card, &CajaOpenCard::openRequested, this, &CajaPage::openRegister);
    return card;
}

// The count is live because the difference follows it; the note changes no figure, so it is only
// stored.
CajaCloseCard* CajaPage::makeCloseCard() {
    auto* card =
        new CajaCloseCard({state_.counted, state_.note, state_.closingReason}, state_.isBlind());
    connect(card, &CajaCloseCard::countEdited, this, typedInto(state_.counted, true));
    connect(card, &CajaCloseCard::noteEdited, this, typedInto(state_.note, false));
    connect(card, &CajaCloseCard::reasonEdited, this, typedInto(state_.closingReason, true));
    connect(card, &CajaCloseCard::closeRequested, this, &CajaPage::closeRegister);
    connect(card, &CajaCloseCard::postponeRequested, this, &CajaPage::postponeClosing);
    return card;
}

// Needs a loaded register summary, which rebuild() checks first. sideBySide_ records the
// arrangement actually built, and resizeEvent() compares against it.
QWidget* CajaPage::registerCards() {
    summaryCard_ =
        new CajaSummaryCard(*state_.registerSummary(), state_.movementCounts(), state_.isBlind());
    connect(summaryCard_, &CajaSummaryCard::movementRequested, this, &CajaPage::addMovement);
    closeCard_ = makeCloseCard();
    sideBySide_ = sideBySide(availableWidth());
    auto* holder = new QWidget;
    // The casts give both branches the same pointer type, which the conditional operator needs.
    QBoxLayout* layout = sideBySide_ ? static_cast<QBoxLayout*>(new QHBoxLayout(holder))
                                     : static_cast<QBoxLayout*>(new QVBoxLayout(holder));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    if (sideBySide_) {
        // The widths are shared 3 to 2, and the top alignment keeps the shorter card from being
        // stretched to the height of the other.
        layout->addWidget(summaryCard_, 3, Qt::AlignTop);
        layout->addWidget(closeCard_, 2, Qt::AlignTop);
    } else {
        layout->addWidget(summaryCard_);
        layout->addWidget(closeCard_);
    }
    return holder;
}

void CajaPage::rebuild() {
    stack_->setCurrentIndex(state_.loading() ? 0 : 1);
    if (state_.loading())
        return;
    clearLayout(page_);
    // The old cards went with the cleared layout, so the pointers are reset before anything can
    // reach them; refreshLive() and setCardsBusy() rely on null meaning "not shown".
    openCard_ = nullptr;
    closeCard_ = nullptr;
    summaryCard_ = nullptr;
    dailyCloseCard_ = nullptr;
    diffsCard_ = nullptr;
    historyCard_ = nullptr;
    buildHeader();
    if (state_.currentRegister() && state_.registerSummary()) {
        page_->addWidget(registerCards());
        page_->addWidget(new CajaMovementsCard(state_.movements()));
    } else {
        openCard_ = makeOpenCard();
        page_->addWidget(openCard_);
    }
    // New cards know only their texts, so judgements, difference and busy flag are applied once
    // they exist. Moved above the creation of the cards, both calls would find null pointers and
    // do nothing.
    refreshLive();
    setCardsBusy(state_.busy());
    addLookBackCards();
    page_->addStretch();
}

// The general close is withheld in blind mode because it would show figures the cashier must not
// see. The differences need no check of the role here: the state loads them for administrators
// only and an empty list gives no card. The history is added in either case.
void CajaPage::addLookBackCards() {
    if (state_.dailyClose() && !state_.isBlind()) {
        dailyCloseCard_ =
            new CajaDailyCloseCard(*state_.dailyClose(), state_.closeDay().date(), Clock::today());
        connect(dailyCloseCard_, &CajaDailyCloseCard::pickDayRequested, this,
                &CajaPage::pickCloseDay);
        connect(dailyCloseCard_, &CajaDailyCloseCard::printRequested, this,
                &CajaPage::printDailyClose);
        page_->addWidget(dailyCloseCard_);
    }
    if (!state_.cashierDiffs().isEmpty()) {
        diffsCard_ = new CajaDiffsCard(state_.cashierDiffs());
        page_->addWidget(diffsCard_);
    }
    historyCard_ = new CajaHistoryCard(state_.recentClosed(), state_.isBlind());
    connect(historyCard_, &CajaHistoryCard::cutRequested, this, &CajaPage::printClosedCut);
    page_->addWidget(historyCard_);
}
