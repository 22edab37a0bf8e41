/*
 * Shows one repair and runs what can be done with it. load() reads everything on a worker through
 * loads_, take() keeps the result in loaded_, and rebuild() draws the cards from that copy. The
 * actions that change the repair hand a function to write(), which applies it through writes_ and
 * loads again on success, so widgets are replaced rather than patched. The next-steps card sits in
 * a holder that survives rebuild(), because a resize redraws the page without a new load. Moments
 * are compared with clock_, which can be replaced.
 */
#include "ui/repairs/repair_detail_page.h"

#include "auth/auth_service.h"
#include "auth/permission_refusal.h"
#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/money.h"
#include "core/text_format.h"
#include "core/whatsapp.h"
#include "core/whatsapp_messages.h"
#include "data/company/database_task.h"
#include "data/sales/repair_repository.h"
#include "data/settings/business_kind.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "ui/repairs/intake_slip_print.h"
#include "ui/repairs/repair_close_dialog.h"
#include "ui/repairs/repair_delivery_dialog.h"
#include "ui/repairs/repair_diagnosis_dialog.h"
#include "ui/repairs/repair_loose_part_dialog.h"
#include "ui/repairs/repair_next_steps_card.h"
#include "ui/repairs/repair_status_bar.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/ask_fields.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/picker_product.h"
#include "ui/shared/dialogs/priced_line.h"
#include "ui/shared/dialogs/priced_pick.h"
#include "ui/shared/dialogs/whatsapp_dialog.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kColumnGap = 18;
constexpr int kCardPadding = 18;
constexpr int kFactLabelWidth = 128;
constexpr int kDotSide = 10;
const QString kMomentFormat = QStringLiteral("dd/MM/yyyy HH:mm");
const QString kDayFormat = QStringLiteral("dd/MM/yyyy");
// Doubles as state: the button in unlockValue() compares the shown text with this one to know
// whether the code is hidden. Its fixed length also gives away nothing about the length of the
// code.
const QString kMasked = QStringLiteral("••••••");
const QString kMinus = QStringLiteral("\u2212 ");
// The permission deliver() checks when part of the bill stays owed.
const QString kSellCredit = QStringLiteral("sell_credit");

AppInk navy() {
    return AppInk(AppTheme::colors().navy);
}

// One label/value line of a card; `strong` for totals.
QWidget* fact(const QString& label, const QString& value, std::optional<AppInk> ink = {},
              bool strong = false) {
    // Two object names are set below: the row carries its label and the value is "factValue".
    // unlockValue() finds the value by that second name to mask it, so renaming it leaves that
    // lookup with null.
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 10, QMargins(0, 2, 0, 2));
    auto* name = new AppLabel(label, {12.5, 400, AppColorRole::muted});
    name->setFixedWidth(kFactLabelWidth);
    name->setWordWrap(true);
    layout->addWidget(name, 0, Qt::AlignTop);
    auto* shown = new AppLabel(value, {strong ? 15.0 : 13.0, strong ? 900 : 700,
                                       ink.value_or(AppInk(AppColorRole::text))});
    shown->setObjectName(QStringLiteral("factValue"));
    shown->setWordWrap(true);
    shown->setKeepsEveryLine(true);
    layout->addWidget(shown, 1);
    row->setObjectName(label);
    return row;
}

// A tinted box of text under a caption: the fault, the state, the diagnosis.
QWidget* block(const QString& caption, const QString& icon, const AppInk& ink,
               const QString& text) {
    // The ink is resolved to a plain colour once, and the fill and the border are both derived
    // from it.
    const QColor colour = ink.color();
    auto* box = new AppBox(nullptr, {colour, AppInk(colour), 12, 0.07, 0.25});
    auto* layout = columnLayout(box, 4, QMargins(12, 10, 12, 10));
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new AppIconLabel(icon, ink, 15));
    head->addWidget(new AppLabel(caption, {11.5, 800, ink}), 1);
    layout->addLayout(head);
    auto* body = everyLineLabel(text, {13, 400});
    layout->addWidget(body);
    return box;
}

// The box to place on the page and the column inside it to fill. The box owns the column, so only
// the box is handed on.
struct Card {
    AppBox* box;
    QVBoxLayout* column;
};

Card card(const QString& icon, const QString& title, QList<QWidget*> trailing = {}) {
    auto* box = new AppBox;
    // cardOrder() reports the cards by this name, so the title is also the card's identity.
    box->setObjectName(title);
    auto* column = columnLayout(box, 8, kCardPadding);
    column->addWidget(new AppCardTitle(icon, title, AppColorRole::accent, std::move(trailing)));
    return {box, column};
}

// `remove`, when given, stands at the end of the row.
QWidget* partRow(const RepairPart& part, QWidget* remove) {
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 10, QMargins(0, 4, 0, 4));
    // `taken` tells stock from loose parts: it picks the icon here and, when false, adds the
    // "comprado suelto" remark to the detail line.
    layout->addWidget(new AppIconLabel(part.taken ? QStringLiteral("inventory_2")
                                                  : QStringLiteral("shopping_bag"),
                                       AppColorRole::muted, 16),
                      0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new AppLabel(part.name, {13, 700});
    name->setMaxLines(1);
    texts->addWidget(name);
    // Quantity and unit price stand here and their product at the right: 2 at 150 gives 300 there,
    // computed from the part and not read from the totals.
    QString line = formatQuantity(part.qty) + QStringLiteral(" × ") + Money::format(part.price);
    if (!part.taken)
        line += QStringLiteral("  ·  comprado suelto");
    auto* detail = new AppLabel(line, {12, 400, AppColorRole::muted});
    detail->setObjectName(QStringLiteral("partLine"));
    detail->setWordWrap(true);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    auto* total = new AppLabel(Money::format(part.qty * part.price), {13, 700});
    total->setObjectName(QStringLiteral("partTotal"));
    layout->addWidget(total, 0, Qt::AlignTop);
    if (remove)
        layout->addWidget(remove, 0, Qt::AlignTop);
    return row;
}

QWidget* eventRow(const RepairEvent& event, bool last) {
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 12);
    auto* rail = new QVBoxLayout;
    rail->setContentsMargins(0, 4, 0, 0);
    rail->setSpacing(0);
    // The radius is half the side, 5 of 10, which turns the square box into a round dot.
    auto* dot = new AppBox(nullptr, {AppColorRole::accent, std::nullopt, kDotSide / 2.0});
    dot->setFixedSize(kDotSide, kDotSide);
    rail->addWidget(dot, 0, Qt::AlignHCenter);
    // The line stretches to the bottom of the row and so meets the next dot. The last event has
    // nothing below it, hence no line and no bottom margin either.
    if (!last) {
        auto* line = new AppBox(nullptr, {AppColorRole::line, std::nullopt, 0});
        line->setFixedWidth(2);
        line->setMinimumHeight(12);
        rail->addWidget(line, 1, Qt::AlignHCenter);
    }
    layout->addLayout(rail);
    auto* texts = new QVBoxLayout;
    // The gap between events is a margin inside the row and not spacing between rows, so the rail
    // beside it runs on through the gap.
    texts->setContentsMargins(0, 0, 0, last ? 0 : 10);
    texts->setSpacing(2);
    auto* description = new AppLabel(event.description, {13, 600});
    description->setObjectName(QStringLiteral("eventText"));
    description->setWordWrap(true);
    description->setKeepsEveryLine(true);
    texts->addWidget(description);
    QString when = event.date.toString(kMomentFormat);
    // An event without a user name shows the moment alone, with no dangling separator.
    if (!event.userName.isEmpty())
        when += QStringLiteral("  ·  ") + event.userName;
    texts->addWidget(new AppLabel(when, {11.5, 400, AppColorRole::muted}));
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace

// Builds the empty frame and starts the first load; the cards appear when take() runs. Reads and
// writes get a task line each, so that idle() can refuse a second change during a write without
// also refusing one during a mere reload.
RepairDetailPage::RepairDetailPage(qint64 repairId, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      repairId_(repairId),
      onClose_(std::move(onClose)),
      clock_([] { return Clock::now(); }),
      loads_(new DatabaseTaskLine(this)),
      writes_(new DatabaseTaskLine(this)) {
    auto* outer = columnLayout(this, 0);
    outer->addWidget(buildTopBar());
    outer->addWidget(new AppDivider);

    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, 16, column);
    auto* content = new QWidget;
    body_ = columnLayout(content, 16);
    // The busy bars stand outside the switch that holds the content, so they are not part of what
    // rebuild() clears.
    column->addWidget(appBusyBar(*loads_));
    column->addWidget(appBusyBar(*writes_));
    firstLoad_ = new FirstLoadSwitch(*loads_, content);
    column->addWidget(firstLoad_);
    column->addStretch();
    outer->addWidget(scroller, 1);

    // The holder belongs to the page until the first rebuild() places it among the cards. It is in
    // no layout until then, so it stays hidden; otherwise it would be drawn over the page's
    // corner.
    actionsHolder_ = new QWidget(this);
    actionsSlot_ = new QVBoxLayout(actionsHolder_);
    actionsSlot_->setContentsMargins(0, 0, 0, 0);
    actionsHolder_->hide();
    // Last, because the callbacks of load() use the title, the body, the holder and the switch
    // created above.
    load();
}

QWidget* RepairDetailPage::buildTopBar() {
    auto* bar = new QWidget;
    auto* row = rowLayout(bar, 8, QMargins(kMargin - 8, 10, kMargin, 10));
    back_ = appTextButton(QStringLiteral("Volver"), QStringLiteral("arrow_back"));
    connect(back_, &QPushButton::clicked, this, [this] { guarded(this, onClose_); });
    row->addWidget(back_);
    title_ = new AppLabel(QString(), {17, 800});
    title_->setObjectName(QStringLiteral("detailTitle"));
    title_->setMaxLines(1);
    row->addWidget(title_, 1);
    note_ = appTextButton(QStringLiteral("Anotar"), QStringLiteral("edit_note"));
    note_->setObjectName(QStringLiteral("noteButton"));
    // Hidden until take() knows whether the repair is open; a closed one takes no more notes.
    note_->hide();
    connect(note_, &QPushButton::clicked, this, [this] {
        // Tested at the click, so a press during a running write does nothing instead of queueing
        // another change.
        if (idle())
            guarded(this, [this] { addNote(); });
    });
    row->addWidget(note_);
    return bar;
}

// Nothing is redrawn here: the new clock counts from the next rebuild(), when the promised day and
// the warranty are compared with it.
void RepairDetailPage::setClock(std::function<QDateTime()> clock) {
    clock_ = std::move(clock);
}

// Also true during the reload after a write, not just before the first content.
bool RepairDetailPage::loading() const {
    return firstLoad_->loading() || loads_->busy();
}

// Nothing is being read or written. After a successful write load() follows, so the end of the
// write alone does not mean that the page is up to date.
bool RepairDetailPage::settled() const {
    return !loads_->busy() && !writes_->busy();
}

// Looks at writes only: an action may start while a reload is still running.
bool RepairDetailPage::idle() const {
    return !writes_->busy();
}

// Gathers all the page needs in one pass on the worker. It is given the database and the id and
// touches no widget, which is what lets it run off the interface thread.
RepairDetailPage::Loaded RepairDetailPage::read(AppExec& db, qint64 repairId) {
    const RepairRepository repairs(&db);
    Loaded loaded;
    loaded.repair = repairs.byId(repairId);
    // An unknown id returns with `repair` empty and the rest at defaults; take() reads that as a
    // repair that no longer exists.
    if (!loaded.repair)
        return loaded;
    loaded.parts = repairs.partsOf(repairId);
    loaded.events = repairs.eventsOf(repairId);
    loaded.totals = repairs.totals(repairId);
    loaded.business = BusinessRepository(&db).get();
    // The two dates are stored as text and parsed once here. An empty or unreadable text gives an
    // invalid date, so the cards test isValid() before comparing.
    loaded.promised = DateTimeText::parseIsoLocal(loaded.repair->promisedAt);
    loaded.warrantyEnd = DateTimeText::parseIsoLocal(loaded.repair->warrantyUntil);
    return loaded;
}

void RepairDetailPage::load() {
    // Copied so that the worker's function captures a number and not the page.
    const qint64 id = repairId_;
    loads_->run<Loaded>([id](AppDb& db, TaskProgress&) { return read(db, id); },
                        [this](Loaded loaded) { guarded(this, [&] { take(std::move(loaded)); }); },
                        [this](const QString& sentence) {
                            // A failed read must also end the waiting state of the first load. On
                            // a reload the previous cards remain, since loaded_ is only replaced
                            // in take().
                            firstLoad_->showContent();
                            AppToast::error(this, sentence,
                                            QStringLiteral("No se pudo leer la reparación"));
                        });
}

// The single place where loaded_ changes. The order matters: loaded_ first, then the column count
// and the next steps, because rebuild() reads all three.
void RepairDetailPage::take(Loaded loaded) {
    if (!loaded.repair) {
        // There is nothing to show, so the page asks to be closed and leaves at once: the callback
        // may well end the page's use, and the code below would dereference an empty repair.
        onClose_();
        return;
    }
    loaded_ = std::move(loaded);
    title_->setText(loaded_.repair->deviceLabel() + QStringLiteral("  ·  ") +
                    loaded_.repair->reference);
    // Recorded before rebuild(), so that resizeEvent() compares later widths with the layout
    // actually drawn.
    twoColumns_ = wantsTwoColumns();
    note_->setVisible(loaded_.repair->isOpen());
    placeNextSteps();
    rebuild();
    firstLoad_->showContent();
}

// Replaces the card inside the holder, and only after a load, since what it offers depends on the
// repair's state and not on the width of the page.
void RepairDetailPage::placeNextSteps() {
    // Deleting a widget also takes it out of its layout. For a repair that is no longer open
    // actionsSlot_ is therefore left with a count of 0, by which rebuild() keeps the holder
    // hidden.
    delete nextSteps_;
    nextSteps_ = nullptr;
    if (!loaded_.repair->isOpen())
        return;
    // Wraps an action so that idle() is asked at each click and not once when the card is built.
    // The inner function owns a copy of the action, as it outlives this call.
    const auto run = [this](std::function<void()> action) {
        return [this, action = std::move(action)] {
            if (idle())
                guarded(this, action);
        };
    };
    RepairNextStepsCard::Actions actions;
    actions.diagnose = run([this] { diagnose(); });
    actions.advance = [this](const QString& status) {
        if (idle())
            guarded(this, [&] { advance(status); });
    };
    actions.notify = run([this] { notify(); });
    actions.reprint = run([this] { reprint(); });
    actions.deliver = run([this] { deliver(); });
    actions.close = [this](const QString& status) { guarded(this, [&] { closeWithout(status); }); };
    // The card is told beforehand whether the phone number can be used for WhatsApp, so it does
    // not have to judge the number itself.
    nextSteps_ = new RepairNextStepsCard(*loaded_.repair,
                                         WhatsApp::sePuede(loaded_.repair->customerPhone), actions);
    actionsSlot_->addWidget(nextSteps_);
}

// The common path of every change to the repair. `change` runs on the worker with a repository
// over the worker's own database, so it must carry its values by copy and touch no widget. On
// success `onDone` runs first and the reload follows; on failure the error is shown, `onDone` is
// skipped and the page keeps what it had.
void RepairDetailPage::write(Change change, std::function<void()> onDone) {
    // Read here, on the interface thread, so that the change is signed by whoever was signed in
    // when it was asked for.
    const QString user = AuthService::instance().currentUserName();
    writes_->run<bool>(
        [change = std::move(change), user](AppDb& db, TaskProgress&) {
            change(RepairRepository(&db), user);
            // The task has to return something; the callback ignores the value, as failure arrives
            // through the other callback.
            return true;
        },
        [this, onDone = std::move(onDone)](bool) {
            if (onDone)
                onDone();
            load();
        },
        [this](const QString& sentence) { AppToast::error(this, sentence); });
}

void RepairDetailPage::diagnose() {
    // A diagnosis left blank says nothing: the repair stays as it was.
    const std::optional<RepairDiagnosisDialog::Answer> given =
        unlessBlank(askFields<RepairDiagnosisDialog>(this, *loaded_.repair),
                    &RepairDiagnosisDialog::Answer::diagnosis);
    if (!given)
        return;
    // Values are captured by copy because the dialog and this call are gone when the worker runs.
    write([id = repairId_, given = *given](const RepairRepository& repairs, const QString& user) {
        repairs.diagnose(given.diagnosis, given.labor, id, user, given.quoted);
    });
}

// Moves the repair to `status` without asking anything; the reload afterwards redraws the status
// bar and the next steps.
void RepairDetailPage::advance(const QString& status) {
    write([id = repairId_, status](const RepairRepository& repairs, const QString& user) {
        repairs.setStatus(id, status, user);
    });
}

void RepairDetailPage::deliver() {
    // Fetched before the dialog opens, because it prefills the warranty field. What comes back may
    // be none, which is passed on to the repository as it is.
    const int days = RepairRepository().defaultWarrantyDays();
    const std::optional<RepairDeliveryDialog::Answer> given =
        askFields<RepairDeliveryDialog>(this, *loaded_.repair, loaded_.totals, days);
    if (!given)
        return;
    // Leaving part of the bill owed is a sale on credit, refused as at the till.
    if (given->paidNow < loaded_.totals.balance - Money::kPaidTolerance &&
        !AuthService::instance().can(kSellCredit)) {
        // With 500 owed and 200 typed, 300 would stay on credit, so a user without the permission
        // is stopped here, before anything is written. The tolerance keeps a rounding difference
        // of a paid bill from counting as credit. The typed values are dropped and the dialog has
        // to be opened again.
        AppToast::error(this, PermissionRefusal::of(kSellCredit));
        return;
    }
    // Whoever hands the device over is the sale's seller, for the commissions.
    write(
        [id = repairId_, given = *given, seller = AuthService::instance().currentUserId()](
            const RepairRepository& repairs, const QString& user) {
            repairs.deliver(id, user, given.warrantyDays, given.paidNow, seller);
        },
        [this] { AppToast::success(this, QStringLiteral("Equipo entregado y facturado.")); });
}

// `status` reaches both the dialog, where it picks the wording, and the repository, where it
// becomes the closing state. An empty reason is accepted; only a cancelled dialog stops the
// closing.
void RepairDetailPage::closeWithout(const QString& status) {
    const std::optional<RepairCloseDialog::Answer> given =
        askFields<RepairCloseDialog>(this, *loaded_.repair, status);
    if (!given)
        return;
    write([id = repairId_, status, given = *given](const RepairRepository& repairs,
                                                   const QString& user) {
        repairs.close(given.reason, id, status, user, given.refund);
    });
}

// Changes nothing in the repair: it composes the text from the last load and leaves the rest to
// the dialog. The fallback "Cliente" is for the dialog alone; the message is composed with the
// name as stored, even when empty.
void RepairDetailPage::notify() {
    const Repair& repair = *loaded_.repair;
    const QString text = WhatsAppMessages::reparacionLista(
        repair.customerName, repair.deviceLabel(), loaded_.business.name, repair.reference,
        loaded_.totals.balance, loaded_.totals.total);
    showWhatsAppDialog(
        this, repair.customerName.isEmpty() ? QStringLiteral("Cliente") : repair.customerName, text,
        repair.customerPhone, QStringLiteral("Avisarle que su equipo está listo"));
}

void RepairDetailPage::reprint() {
    IntakeSlipPrint::print(this, *loaded_.repair, loaded_.business);
}

void RepairDetailPage::addCatalogPart() {
    // The picker waits for the user while events keep running, so the page may be destroyed before
    // it returns. `alive` has to be tested before anything reaches `this` again.
    const QPointer<RepairDetailPage> alive(this);
    const std::optional<PickedItem> picked = PricedPick::pick(this);
    if (!alive || !picked)
        return;
    // The part is billed at delivery: another price is a price change, as at the till.
    std::optional<RepairPart> part = pricedLine<RepairPart>(
        *picked, [this](const QString& refused) { AppToast::error(this, refused); });
    if (!part)
        return;
    // The priced line is given its cost here, from the picked product as it is now.
    part->cost = picked->product.cost;
    write([id = repairId_, part = *part](const RepairRepository& repairs, const QString& user) {
        repairs.addPart(part, id, user);
    });
}

// Runs as addCatalogPart() does, but from typed values: no product is picked, so neither a cost
// nor a price check is added here.
void RepairDetailPage::addLoosePart() {
    // A part without a name is no part.
    const std::optional<RepairPart> part =
        unlessBlank(askFields<RepairLoosePartDialog>(this), &RepairPart::name);
    if (!part)
        return;
    write([id = repairId_, part = *part](const RepairRepository& repairs, const QString& user) {
        repairs.addPart(part, id, user);
    });
}

void RepairDetailPage::removePart(const RepairPart& part) {
    // A part without an id has no stored row to remove, so it is left alone without even asking.
    if (!part.id ||
        !confirmDialog(this, QStringLiteral("¿Quitar \"") + part.name + QStringLiteral("\"?")))
        return;
    // The part's id is copied out, so the change no longer depends on `part`, a reference that the
    // next load may leave behind.
    write(
        [id = repairId_, partId = *part.id](const RepairRepository& repairs, const QString& user) {
            repairs.removePart(partId, id, user);
        });
}

void RepairDetailPage::addNote() {
    const std::optional<QString> typed = promptText(
        this, QStringLiteral("Anotar"), QStringLiteral("Qué pasó"),
        QStringLiteral("Queda con tu nombre y la hora."), QStringLiteral("Anotar en la bitácora"),
        QStringLiteral("Ej. Se pidió el repuesto, llega el martes"), QStringLiteral("edit_note"));
    // Cancelling gives none and typing only spaces gives a blank text; neither leaves an entry in
    // the log.
    if (!typed || typed->trimmed().isEmpty())
        return;
    write(
        [id = repairId_, text = typed->trimmed()](
            const RepairRepository& repairs, const QString& user) { repairs.log(id, text, user); });
}

// Looks the buttons up by the name partsCard() gives them instead of keeping a list, which would
// hold dead pointers after a rebuild(). Empty when the repair is not open, as its rows have no
// such button.
QList<QWidget*> RepairDetailPage::removePartButtons() const {
    QList<QWidget*> buttons;
    for (AppRowAction* each : findChildren<AppRowAction*>(QStringLiteral("removePart")))
        buttons << each;
    return buttons;
}

// Measures the room left for cards, the page width without its two side margins, and needs
// strictly more than the limit: exactly kTwoColumnsAbove still gives one column.
bool RepairDetailPage::wantsTwoColumns() const {
    return width() - 2 * kMargin > kTwoColumnsAbove;
}

void RepairDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizes also arrive before the first load, when rebuild() would dereference an empty repair.
    // After that the cards are redrawn only when the number of columns changes, not at each pixel
    // of a drag.
    if (loaded_.repair && wantsTwoColumns() != twoColumns_) {
        twoColumns_ = wantsTwoColumns();
        rebuild();
    }
}

// Throws away the status bar and the cards and builds them anew from loaded_, which must hold a
// repair. A revealed code is masked again by this, since its row is new.
void RepairDetailPage::rebuild() {
    // The slot of the next steps outlives the cards around it.
    actionsHolder_->setParent(nullptr);
    // The button goes with the old cards. The pointer is cleared first and stays null if the new
    // device card shows no code.
    reveal_ = nullptr;
    clearLayout(body_);
    const bool compact = ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(this));
    body_->addWidget(new RepairStatusBar(*loaded_.repair, compact));

    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("detailCards"));
    auto* row = rowLayout(cards, kColumnGap);
    auto* left = new QVBoxLayout;
    left->setSpacing(16);
    // With room for two columns the account and the next steps stand at the right of the device.
    // In a single column they come first, so they are reached without scrolling past the rest.
    if (twoColumns_) {
        auto* right = new QVBoxLayout;
        right->setSpacing(16);
        left->addWidget(deviceCard());
        left->addWidget(partsCard());
        left->addWidget(logCard());
        left->addStretch();
        right->addWidget(accountCard());
        right->addWidget(actionsHolder_);
        right->addStretch();
        // The width is shared 3 to 2: of 1000 free pixels about 600 go to the left column and 400
        // to the right.
        row->addLayout(left, 3);
        row->addLayout(right, 2);
    } else {
        left->addWidget(accountCard());
        left->addWidget(actionsHolder_);
        left->addWidget(deviceCard());
        left->addWidget(partsCard());
        left->addWidget(logCard());
        row->addLayout(left, 1);
    }
    body_->addWidget(cards);
    // Shown only once it is back inside the cards, never as a window of its own.
    actionsHolder_->setVisible(actionsSlot_->count() > 0);
}

// Reports the titles as laid out, column by column. Two columns give "El equipo", "Repuestos",
// "Qué se le ha hecho", "La cuenta"; one column gives "La cuenta" first. Before the first load
// there are no cards and the list is empty.
QStringList RepairDetailPage::cardOrder() const {
    QStringList titles;
    auto* cards = findChild<QWidget*>(QStringLiteral("detailCards"));
    if (!cards)
        return titles;
    const auto walk = [&titles](QLayout* column) {
        // Stretches have no widget and the holder of the next steps is no AppBox, so the cast
        // gives null for both and they are skipped.
        for (int i = 0; i < column->count(); ++i)
            if (auto* box = qobject_cast<AppBox*>(column->itemAt(i)->widget()))
                titles << box->objectName();
    };
    for (int i = 0; i < cards->layout()->count(); ++i)
        if (QLayout* column = cards->layout()->itemAt(i)->layout())
            walk(column);
    return titles;
}

// Builds the row of the unlock code. It is shown openly only when the business kind names the
// field itself and does not mark it private; with no label of its own the field counts as a
// pattern or PIN and is masked.
QWidget* RepairDetailPage::unlockValue() {
    const RepairTerms& terms = BusinessKind::current().repair;
    const QString label =
        terms.extraLabel.isEmpty() ? QStringLiteral("Patrón o PIN") : terms.extraLabel;
    // A copy, because the button's function below keeps it for as long as the row exists.
    const QString code = loaded_.repair->unlockCode;
    QWidget* row = fact(label, code);
    // A code that opens the customer's phone stays hidden from whoever stands
    // at the counter until the technician asks for it.
    if (!terms.extraPrivate && !terms.extraLabel.isEmpty())
        return row;
    auto* shown = row->findChild<AppLabel*>(QStringLiteral("factValue"));
    shown->setText(kMasked);
    reveal_ = appTextButton(QStringLiteral("Mostrar"), QStringLiteral("visibility"));
    reveal_->setObjectName(QStringLiteral("revealCode"));
    // The button is captured by value because reveal_ is a member that rebuild() clears. The label
    // and the button live in the same row, so neither outlives the other.
    connect(reveal_, &QPushButton::clicked, this, [shown, code, button = reveal_] {
        // The shown text is the only record of the state: if it equals the mask, the click reveals
        // the code, otherwise it masks it again.
        const bool hidden = shown->fullText() == kMasked;
        shown->setText(hidden ? code : kMasked);
        button->setText(hidden ? QStringLiteral("Ocultar") : QStringLiteral("Mostrar"));
    });
    // Under the code, so that the row fits a phone beside its label column.
    auto* line = static_cast<QHBoxLayout*>(row->layout());
    // The value leaves the row before it enters the nested column, as a widget may sit in one
    // layout only. The column then takes over the stretch of 1 that fact() had given the value.
    line->removeWidget(shown);
    auto* value = new QVBoxLayout;
    value->setSpacing(2);
    value->addWidget(shown);
    value->addWidget(reveal_, 0, Qt::AlignLeft);
    line->addLayout(value, 1);
    return row;
}

QWidget* RepairDetailPage::deviceCard() {
    const Repair& repair = *loaded_.repair;
    const RepairTerms& terms = BusinessKind::current().repair;
    Card c = card(QStringLiteral("devices"), QStringLiteral("El equipo"));
    // Customer, device, reception and fault are always listed; the optional facts appear only when
    // filled, so an empty field leaves no bare label.
    c.column->addWidget(fact(QStringLiteral("Cliente"), repair.customerName.isEmpty()
                                                            ? QStringLiteral("Sin ficha")
                                                            : repair.customerName));
    if (!repair.customerPhone.isEmpty())
        c.column->addWidget(fact(QStringLiteral("Teléfono"), repair.customerPhone));
    c.column->addWidget(fact(QStringLiteral("Equipo"), repair.deviceLabel()));
    if (!repair.serial.isEmpty())
        c.column->addWidget(fact(terms.idLabel, repair.serial));
    if (!repair.unlockCode.isEmpty())
        c.column->addWidget(unlockValue());
    if (!repair.accessories.isEmpty())
        c.column->addWidget(fact(QStringLiteral("Trajo además"), repair.accessories));
    c.column->addWidget(
        fact(QStringLiteral("Recibido"), repair.receivedAt.toString(kMomentFormat)));
    if (!repair.promisedAt.isEmpty()) {
        // Late starts at the promised moment itself, not after it, and only for an open repair:
        // one already handed over or closed is no longer waited for.
        const bool late =
            repair.isOpen() && loaded_.promised.isValid() && clock_() >= loaded_.promised;
        // A promise that cannot be parsed is shown as it was stored rather than dropped, and is
        // never marked late.
        const QString day =
            loaded_.promised.isValid() ? loaded_.promised.toString(kDayFormat) : repair.promisedAt;
        c.column->addWidget(
            fact(QStringLiteral("Prometido para"), day,
                 late ? std::optional<AppInk>(AppColorRole::danger) : std::nullopt));
    }
    c.column->addSpacing(4);
    c.column->addWidget(block(QStringLiteral("Falla que reporta"), QStringLiteral("warning"),
                              AppColorRole::warning, repair.reportedFault));
    if (!repair.receivedState.isEmpty())
        c.column->addWidget(block(QStringLiteral("Estado en que se recibió"),
                                  QStringLiteral("photo_camera"), navy(), repair.receivedState));
    if (!repair.diagnosis.isEmpty())
        c.column->addWidget(block(QStringLiteral("Diagnóstico"), QStringLiteral("search"),
                                  AppColorRole::accent, repair.diagnosis));
    return c.box;
}

QWidget* RepairDetailPage::accountCard() {
    const Repair& repair = *loaded_.repair;
    const RepairTotals& totals = loaded_.totals;
    Card c = card(QStringLiteral("payments"), QStringLiteral("La cuenta"));
    c.column->addWidget(fact(QStringLiteral("Mano de obra"), Money::format(totals.labor)));
    c.column->addWidget(fact(QStringLiteral("Repuestos"), Money::format(totals.parts)));
    c.column->addWidget(new AppDivider);
    c.column->addWidget(fact(QStringLiteral("Total"), Money::format(totals.total), {}, true));
    if (repair.deposit > 0)
        c.column->addWidget(fact(QStringLiteral("Adelanto"), kMinus + Money::format(repair.deposit),
                                 AppInk(AppColorRole::teal)));
    // Money to give back replaces the balance line, in the past tense once delivered. A repair
    // closed without delivery falls to the balance line even if the totals hold an amount to
    // return.
    if (totals.giveBack > 0 && (repair.isOpen() || repair.isDelivered()))
        c.column->addWidget(fact(repair.isDelivered() ? QStringLiteral("Se le devolvió")
                                                      : QStringLiteral("Se le devuelve"),
                                 Money::format(totals.giveBack), AppInk(AppColorRole::teal), true));
    else
        c.column->addWidget(
            fact(repair.isDelivered() ? QStringLiteral("Quedó pendiente") : QStringLiteral("Falta"),
                 Money::format(totals.balance),
                 totals.balance > Money::kPaidTolerance ? AppInk(AppColorRole::warning)
                                                        : AppInk(AppColorRole::teal),
                 true));
    // The warranty belongs to the delivery, so the box needs a delivered repair and an end date
    // that can be read.
    if (repair.isDelivered() && !repair.warrantyUntil.isEmpty() && loaded_.warrantyEnd.isValid()) {
        const QDateTime now = clock_();
        // The end moment still counts as covered; only after it does the text change to expired
        // and the ink to muted.
        const bool running = now <= loaded_.warrantyEnd;
        const AppInk ink = running ? AppInk(AppColorRole::teal) : AppInk(AppColorRole::muted);
        const QString day = loaded_.warrantyEnd.toString(kDayFormat);
        const QString text =
            running ? QString(QStringLiteral("En garantía hasta el ") + day + QStringLiteral(" (") +
                              QString::number(DateTimeText::wholeDays(now, loaded_.warrantyEnd)) +
                              QStringLiteral(" días)"))
                    : QString(QStringLiteral("La garantía venció el ") + day);
        const QColor colour = ink.color();
        auto* box = new AppBox(nullptr, {colour, std::nullopt, 12, 0.09});
        box->setObjectName(QStringLiteral("warrantyBox"));
        auto* line = rowLayout(box, 8, QMargins(12, 10, 12, 10));
        line->addWidget(new AppIconLabel(QStringLiteral("verified_user"), ink, 18), 0,
                        Qt::AlignTop);
        auto* label = new AppLabel(text, {13, 700, ink});
        label->setObjectName(QStringLiteral("warrantyText"));
        label->setWordWrap(true);
        label->setKeepsEveryLine(true);
        line->addWidget(label, 1);
        c.column->addWidget(box);
    }
    return c.box;
}

QWidget* RepairDetailPage::partsCard() {
    const bool open = loaded_.repair->isOpen();
    // The old buttons are gone with the previous cards. Cleared here, the pointers stay null when
    // the repair is not open and no new ones are made.
    catalogPart_ = nullptr;
    loosePart_ = nullptr;
    QList<QWidget*> trailing;
    if (open) {
        catalogPart_ = appTextButton(QStringLiteral("Del inventario"), QStringLiteral("add"));
        loosePart_ = appTextButton(QStringLiteral("Suelto"), QStringLiteral("edit"));
        connect(catalogPart_, &QPushButton::clicked, this, [this] {
            if (idle())
                guarded(this, [this] { addCatalogPart(); });
        });
        connect(loosePart_, &QPushButton::clicked, this, [this] {
            if (idle())
                guarded(this, [this] { addLoosePart(); });
        });
        trailing = {catalogPart_, loosePart_};
    }
    // On a phone the two buttons take a line of their own under the title.
    const bool compact = ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(this));
    // The card gets no trailing buttons on a phone, because they are placed in the row below
    // instead and cannot be in both.
    Card c = card(QStringLiteral("inventory_2"), QStringLiteral("Repuestos"),
                  compact ? QList<QWidget*>() : trailing);
    // `open` is tested too: without it the pointers are null and there would be nothing to place.
    if (compact && open) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        buttons->addWidget(catalogPart_);
        buttons->addWidget(loosePart_);
        buttons->addStretch();
        c.column->addLayout(buttons);
    }
    if (loaded_.parts.isEmpty()) {
        auto* none = wrappedLabel(QStringLiteral("Todavía no se le puso ningún repuesto."),
                                  {13, 400, AppColorRole::muted});
        c.column->addWidget(none);
    }
    for (const RepairPart& part : loaded_.parts) {
        AppRowAction* remove = nullptr;
        if (open) {
            // The part is captured by copy, because loaded_.parts is replaced by each load and a
            // reference into it would be left dangling.
            remove = new AppRowAction(QStringLiteral("close"), QStringLiteral("Quitar"),
                                      AppColorRole::danger,
                                      [this, part] { guarded(this, [&] { removePart(part); }); });
            remove->setObjectName(QStringLiteral("removePart"));
        }
        c.column->addWidget(partRow(part, remove));
    }
    return c.box;
}

QWidget* RepairDetailPage::logCard() {
    Card c = card(QStringLiteral("history"), QStringLiteral("Qué se le ha hecho"));
    auto* note = everyLineLabel(QStringLiteral("Esto es lo que se le lee al cliente que llama a "
                                               "preguntar."),
                                {12.5, 400, AppColorRole::muted});
    c.column->addWidget(note);
    c.column->addSpacing(4);
    // The last event is told apart by position: of 3 events the one at index 2 gets `last`, and
    // its rail ends at the dot. The order is the one the repository returned.
    for (int i = 0; i < loaded_.events.size(); ++i)
        c.column->addWidget(eventRow(loaded_.events.at(i), i + 1 == loaded_.events.size()));
    return c.box;
}
