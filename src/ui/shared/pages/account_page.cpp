/*
 * Builds a page of documents on credit, with tiles of totals over a searchable, filtered list, and
 * runs its statement, payment and charge dialogs. A successful read comes in through showRead,
 * which fills the tiles and calls showRows; a failed one sets failed_. Typing or changing the
 * filter only calls showRows, without reading again. The dialog methods take the reading or
 * storing as callbacks, and check that the page still exists once the dialog closes.
 */
#include "ui/shared/pages/account_page.h"

#include "core/money.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "data/company/database_task.h"
#include "db/error_sentence.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr int kGap = 16;
constexpr int kFourInARowAbove = 1000;
const QString kLoadFailed = QStringLiteral("No se pudo cargar: ");

// A dialog's subtitle: the document's reference and its party, in that order or the other.
QString subtitleOf(const QString& first, const QString& second) {
    return first + QStringLiteral("  ·  ") + second;
}

}  // namespace

// `words` is moved from here, so everything after this reads words_.
AccountPage::AccountPage(const QString& moduleLabel, AccountWords words, QWidget* parent)
    : ModulePage(moduleLabel, parent), words_(std::move(words)) {
    QVBoxLayout* column = scrollingColumn(this);

    column->addWidget(new AppPageHeader(
        words_.icon, words_.title, words_.subtitle,
        {appOutlinedButton(
            QStringLiteral("Actualizar"), [this] { guarded(this, [this] { load(); }); },
            QStringLiteral("refresh"))}));
    column->addWidget(readsBar(), 0, Qt::AlignHCenter);

    content_ = new QWidget;
    QVBoxLayout* body = columnLayout(content_, kGap);
    // Four tiles in a row need more than 1000 of width; at exactly 1000 there are two, in two
    // rows.
    tiles_ = new AppCardGrid([](int width, int) { return width > kFourInARowAbove ? 4 : 2; });
    body->addWidget(tiles_);
    body->addWidget(buildListCard());
    column->addWidget(content_);
    column->addStretch();

    // search_ exists only after buildListCard, so this must come after the card is built.
    followModule({search_});
    // The tiles and list stay hidden until showRead has figures to put in them.
    content_->setVisible(false);
}

QWidget* AccountPage::buildListCard() {
    auto* card = new QWidget;
    card_ = columnLayout(card, 12);
    shownCount_ = new AppLabel({}, {13, 600, AppColorRole::muted});
    card_->addWidget(
        new AppCardTitle(words_.listIcon, words_.listTitle, AppColorRole::accent, {shownCount_}));

    search_ = new AppSearchField(words_.searchHint,
                                 [this](const QString&) { guarded(this, [this] { showRows(); }); });
    filterSwitch_ =
        accountFilterSwitch([this](Filter filter) { guarded(this, [&] { setFilter(filter); }); });
    card_->addWidget(new AppFilterBar(search_, {filterSwitch_}));

    nothingOwed_ =
        new AppEmptyState(QStringLiteral("task_alt"), words_.nothingOwed, words_.nothingOwedDetail);
    card_->addWidget(nothingOwed_);

    totalBar_ = new QWidget;
    auto* total = new QHBoxLayout(totalBar_);
    total->setContentsMargins(4, 0, 4, 0);
    total->addWidget(new AppLabel(QStringLiteral("Total en pantalla"), {14, 600}), 1);
    shownTotal_ = new AppLabel({}, {16, 800});
    total->addWidget(shownTotal_);
    card_->addWidget(totalBar_);
    return card;
}

// Inserts the list at the total bar's position, which pushes the bar below it. A second list would
// land between the first and the bar.
void AccountPage::placeList(QWidget* list) {
    card_->insertWidget(card_->indexOf(totalBar_), list);
}

// Uses the statement dialog's format, so a date reads the same on the page and in the dialog. The
// day is taken in the moment's own time zone.
QString AccountPage::dayOf(const QDateTime& moment) {
    return moment.date().toString(AccountStatementDialog::kDateFormat);
}

// The subtitle has three cases. An overdue document shows its days late in the danger colour; one
// with daysLate of zero or less shows the days left, so -5 counts 5; one past its day but not
// overdue gets no subtitle.
AppCell AccountPage::dueCell(const QDateTime& due, qint64 daysLate, bool overdue) {
    AppCell cell{.text = dayOf(due),
                 .ink = overdue ? AppInk(AppColorRole::danger) : AppColorRole::text};
    if (overdue) {
        cell.subtitle = countOf(daysLate, QStringLiteral("día")) + QStringLiteral(" de atraso");
        cell.subtitleInk = AppColorRole::danger;
    } else if (daysLate <= 0) {
        cell.subtitle = QStringLiteral("faltan ") + countOf(-daysLate, QStringLiteral("día"));
    }
    return cell;
}

void AccountPage::setFilter(Filter filter) {
    filter_ = filter;
    // The enum's value doubles as the switch's position, so the two orders must stay in step.
    filterSwitch_->setCurrent(static_cast<int>(filter));
    showRows();
}

// Runs `read` guarded, and returns false after marking the load as failed, so the caller can stop
// there.
bool AccountPage::readBeforeLoad(const std::function<void()>& read) {
    if (guarded(this, read, kLoadFailed))
        return true;
    failed_ = true;
    return false;
}

void AccountPage::showRead(int termDays, const AccountTotals& totals) {
    // Set before showTiles, which prints the term in the last tile.
    termDays_ = termDays;
    showContent();
    failed_ = false;
    content_->setVisible(true);
    showTiles(totals);
    showRows();
}

// The content's visibility is left as it was: after an earlier good read its figures remain, and
// before the first one the page stays without them.
void AccountPage::loadFailed(const QString& sentence) {
    failed_ = true;
    AppToast::error(this, kLoadFailed + sentence);
}

// `anyDocument` tells a page with no documents from a search or filter that leaves none. In the
// second case both the nothing-owed state and the total bar are hidden.
void AccountPage::showFigures(qsizetype shown, double owed, bool anyDocument) {
    shownCount_->setText(QString::number(shown) + QStringLiteral(" en pantalla"));
    shownTotal_->setText(Money::format(owed));
    nothingOwed_->setVisible(!anyDocument);
    totalBar_->setVisible(shown > 0);
}

// Builds new cards at each read. The late tile's text follows the number of late documents, with
// its own wording for none and for one, while its colour follows the amount owed late.
void AccountPage::showTiles(const AccountTotals& totals) {
    const AccountTileTexts& words = words_.tiles;
    tiles_->setCards({
        new AppStatCard(QStringLiteral("account_balance_wallet"), moduleLabel(),
                        Money::format(totals.all.owed),
                        countOf(totals.all.documents, words.document), AppColorRole::accent),
        new AppStatCard(QStringLiteral("schedule"), QStringLiteral("Vencido"),
                        Money::format(totals.late.owed),
                        totals.late.documents == 0
                            ? words.nobodyLate
                            : countOf(totals.late.documents, words.document) +
                                  (totals.late.documents == 1 ? QStringLiteral(" atrasada")
                                                              : QStringLiteral(" atrasadas")),
                        totals.late.owed > 0 ? AppInk(AppColorRole::danger) : AppColorRole::teal),
        new AppStatCard(QStringLiteral("gavel"), QStringLiteral("Recargos"),
                        Money::format(totals.charges), words.chargesNote, AppColorRole::warning),
        new AppStatCard(words.partyIcon, words.parties, QString::number(totals.parties),
                        QStringLiteral("Plazo general: ") + QString::number(termDays_) +
                            QStringLiteral(" días"),
                        AppColorRole::teal),
    });
}

AccountFigures AccountPage::figuresOf(const AccountDocument& document, double charges,
                                      double owed) {
    return {document.total, charges, document.paid, owed};
}

// Reads the payments and charges, then shows them in a dialog. Gives the dialog's answer, or
// nothing when the read fails, the page is gone by the time the dialog closes, or a charge was
// removed, in which case the page has been reloaded instead.
std::optional<QVariant> AccountPage::showStatement(
    const AccountDocument& document, const AccountStatementFigures& figures,
    const std::function<void(QList<AccountPayment>&, QList<AccountCharge>&)>& read,
    const std::function<void(qint64)>& removeCharge,
    const std::function<QWidget*(std::function<void(const QVariant&)>)>& extra) {
    const AccountStatementTexts texts{.title = words_.statementTitle,
                                      .icon = words_.listIcon,
                                      .subtitle = subtitleOf(document.reference, document.party),
                                      .date = words_.documentDate,
                                      .total = words_.documentTotal,
                                      .paid = words_.paid,
                                      .payments = words_.payments,
                                      .noPayments = words_.noPayments};
    QList<AccountPayment> payments;
    QList<AccountCharge> charges;
    if (!guarded(
            this, [&] { read(payments, charges); }, kLoadFailed))
        return std::nullopt;
    // The dialog runs while other events are handled, so the page may be deleted before run
    // returns; the pointer then turns null.
    const QPointer<AccountPage> self(this);
    bool removed = false;
    AccountStatementDialog* shown = nullptr;
    // The action widget is needed to build the dialog, yet must be able to close it, so the
    // callback reads `shown` by reference. It stays null until the dialog exists, so `extra` may
    // keep the callback but must not call it at once.
    QWidget* action = extra([&shown](const QVariant& answer) { shown->closeWith(answer); });
    AccountStatementDialog dialog(
        this, texts, figures, payments, charges,
        [&](const AccountCharge& charge) {
            if (!confirmDialog(shown, QStringLiteral("¿Quitar este recargo?")) || !charge.id)
                return;
            if (!guarded(
                    this, [&] { removeCharge(*charge.id); },
                    QStringLiteral("No se pudo quitar el recargo: ")))
                return;
            // The dialog closes with an empty answer, so this flag is what tells a removal from an
            // ordinary close.
            removed = true;
            shown->closeWith({});
        },
        action);
    shown = &dialog;
    const std::optional<QVariant> answer = dialog.run();
    if (!self)
        return std::nullopt;
    // The statement's figures no longer hold after a removal, so the page loads again and the
    // caller gets no answer to act on.
    if (removed) {
        load();
        return std::nullopt;
    }
    return answer;
}

// `store` runs from inside the dialog, and what it returns is kept in `applied`. A Payment comes
// back only if the page still exists, the dialog gave a result and the store succeeded.
std::optional<AccountPage::Payment> AccountPage::takePayment(
    const AccountDocument& document, const AccountFigures& figures, const QString& overpaid,
    const std::function<AppliedPayment(const AccountPaymentResult&)>& store) {
    const AccountPaymentTexts texts{.title = words_.payTitle,
                                    .icon = QStringLiteral("payments"),
                                    .subtitle = subtitleOf(document.party, document.reference),
                                    .total = words_.documentTotal,
                                    .paid = words_.paidBefore,
                                    .owedNow = words_.owedNow,
                                    .rest = words_.rest,
                                    .amount = words_.amount,
                                    .overpaid = overpaid,
                                    .tooMuch = words_.tooMuch,
                                    .pay = words_.payAction + QLatin1Char(' '),
                                    .methods = words_.methods};
    std::optional<AppliedPayment> applied;
    const QPointer<AccountPage> self(this);
    const std::optional<AccountPaymentResult> payment =
        AccountPaymentDialog::ask(this, texts, figures, [&](const AccountPaymentResult& paying) {
            try {
                applied = store(paying);
            } catch (...) {
                // An empty refusal text means no toast from here. Either way the exception goes on
                // to the dialog, and `applied` stays empty.
                if (!words_.toasts.paymentRefused.isEmpty())
                    AppToast::error(this, words_.toasts.paymentRefused +
                                              errorSentence(std::current_exception()));
                throw;
            }
        });
    if (!self || !payment || !applied)
        return std::nullopt;
    // The payment is stored: its toast stands whatever the reload does.
    AppToast::success(
        this,
        applied->balance > Money::kPaidTolerance
            ? QString(words_.toasts.paymentStored + QStringLiteral(" · queda ") +
                      Money::format(applied->balance))
            : words_.toasts.settled + document.reference + QStringLiteral(" pagada por completo"));
    // There is no load() here, unlike after a charge is added or removed, so reloading is left to
    // the caller.
    return Payment{*payment, *applied};
}

// Asks for an amount and a reason, stores them as a charge and loads the page again. Cancelling, a
// refused amount or a failed store ends it before the reload.
void AccountPage::addChargeTo(
    const AccountDocument& document, double owed, qint64 daysLate,
    const std::function<void(double amount, const QString& reason)>& store) {
    const QPointer<AccountPage> self(this);
    const std::optional<AccountChargeDialog::Typed> typed =
        AccountChargeDialog::ask(this,
                                 {.title = words_.chargeTitle,
                                  .subtitle = words_.chargeSubtitle,
                                  .action = words_.chargeButton,
                                  .reasonHint = words_.reasonHint,
                                  .documentLabel = words_.document,
                                  .ownerLabel = words_.party},
                                 {document.reference, document.party, owed, daysLate});
    if (!self || !typed)
        return;
    const double amount = readTypedNumber(typed->amount);
    // Written as a negation so that NaN is refused too; `amount <= 0` would let it through.
    if (!(amount > 0)) {
        AppToast::error(this, QStringLiteral("Escribí un monto mayor que cero"));
        return;
    }
    if (!guarded(
            this, [&] { store(amount, typed->reason); }, words_.toasts.chargeRefused))
        return;
    // Shown before the reload, so the user learns that the charge was stored even if reading the
    // page then fails.
    AppToast::success(
        this, QStringLiteral("Recargo de ") + Money::format(amount) + words_.toasts.chargeStored);
    load();
}
