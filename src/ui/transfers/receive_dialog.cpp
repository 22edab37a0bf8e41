/*
 * Loads the lines of an incoming transfer, lets the user correct how much of each arrived or
 * broke, and records the receipt. IncomingGoods::read takes the database, while the dialog works
 * on its own copy of what was read. The line edits are kept by product code, and the sums, the box
 * under the lines and the confirmation all read the typed text back through them. confirm() checks
 * the fields, collects serial numbers and starts a database task that ends in confirmed() or
 * refused().
 */
#include "ui/transfers/receive_dialog.h"

#include "core/signed_in_user.h"
#include "core/text_format.h"
#include "core/typed_value.h"
#include "data/catalogue/serial_repository.h"
#include "data/company/database_task.h"
#include "data/stock/transfer_repository.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/serial_numbers_dialog.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kWidth = 560;
constexpr int kFigureWidth = 80;
constexpr int kFigureGap = 6;
constexpr int kListMaxHeight = 300;
// Below this a net difference is rounding, not goods.
constexpr double kTolerance = 0.0001;
const QString kConfirmLabel = QStringLiteral("Confirmar y meter al inventario");

// Headings and figures both go through here, so their columns share one width. With the same
// kFigureGap between cells and both rows pushed to the right, each heading stands over its figure.
QWidget* figureCell(QWidget* content) {
    content->setFixedWidth(kFigureWidth);
    return content;
}

}  // namespace

// The lines are read first because their codes are what the serial lookup asks about. Only the
// keys of that answer are kept: the dialog needs to know which products want numbers, not the
// rest.
IncomingGoods IncomingGoods::read(AppDb& db, qint64 transferId) {
    IncomingGoods goods;
    goods.lines = TransferRepository(&db).itemsOf(transferId);
    QStringList codes;
    for (const TransferLine& line : std::as_const(goods.lines))
        codes << line.code;
    for (const QString& code : SerialRepository::trackedAmong(db, codes).keys())
        goods.serialCodes.insert(code);
    return goods;
}

// The order of building matters: lineList() fills received_ and damaged_, stateBox() makes the
// warning and the complete line, and the closing showState() reads the first and switches the
// second. Calling it earlier would reach fields or boxes that do not exist yet.
ReceiveDialog::ReceiveDialog(QWidget* context, const TransferRow& transfer,
                             const IncomingGoods& goods)
    : AppDialog(context, QStringLiteral("inventory_2"), QStringLiteral("Qué llegó de verdad"),
                transfer.reference + QStringLiteral(" · de ") + transfer.otherCompany, new QWidget,
                kWidth),
      transfer_(transfer),
      lines_(goods.lines),
      serialCodes_(goods.serialCodes),
      context_(context),
      narrow_(ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(context))),
      confirms_(new DatabaseTaskLine(this)) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* hint = wrappedLabel(
        QStringLiteral(
            "Viene marcado como si hubiera llegado todo. Corregí sólo lo que no cuadró."),
        {13, 500, AppColorRole::muted});
    layout->addWidget(hint);
    layout->addWidget(lineList());
    layout->addWidget(stateBox());
    note_ = new QLineEdit;
    note_->setObjectName(QStringLiteral("receiveNote"));
    layout->addWidget(appInput(note_, QStringLiteral("Nota (opcional)"),
                               {.hint = QStringLiteral("Ej. la caja venía abierta")}));
    layout->addWidget(appBusyBar(*confirms_), 0, Qt::AlignHCenter);

    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(kConfirmLabel, QStringLiteral("check"), [this] { confirm(); });
    showState();
}

// The dialog lives on the stack for as long as run() lasts. Closing it without an answer gives
// false, the same as not confirming; only confirmed() closes it with true.
bool ReceiveDialog::receive(QWidget* context, const TransferRow& transfer,
                            const IncomingGoods& goods) {
    ReceiveDialog dialog(context, transfer, goods);
    const std::optional<QVariant> result = dialog.run();
    return result && result->toBool();
}

QHBoxLayout* ReceiveDialog::headings() const {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kFigureGap);
    row->addStretch(1);
    for (const QString& heading :
         {QStringLiteral("Salió"), QStringLiteral("Llegó"), QStringLiteral("Quebrado")}) {
        auto* label = new AppLabel(heading, appTh());
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(figureCell(label));
    }
    return row;
}

// The headings sit outside the scroller, so they stay in view while the lines move under them.
QWidget* ReceiveDialog::lineList() {
    auto* list = new QWidget;
    auto* rows = columnLayout(list, 8);
    for (const TransferLine& line : std::as_const(lines_))
        rows->addWidget(lineRow(line));
    auto* scroller = new AppScroller(list, Qt::Vertical);
    scroller->setObjectName(QStringLiteral("receiveLines"));
    scroller->setMaximumHeight(kListMaxHeight);

    auto* column = new QWidget;
    auto* layout = columnLayout(column, 6);
    QHBoxLayout* titles = headings();
    layout->addLayout(titles);
    layout->addWidget(scroller);
    // The headings stay over their columns when the scroll bar takes room.
    QScrollBar* bar = scroller->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, column, [titles, bar](int, int most) {
        titles->setContentsMargins(0, 0, most > 0 ? bar->sizeHint().width() : 0, 0);
    });
    return column;
}

// Builds one line and registers its two fields under the product code, which is how the sums and
// confirm() find them later. The received field starts at the quantity sent and the damaged one
// empty, so an untouched line adds nothing to missing() or broken().
QWidget* ReceiveDialog::lineRow(const TransferLine& line) {
    auto* row = new QWidget;
    // On a phone the name takes a line of its own over the figures.
    auto* lines = columnLayout(row, 4);
    auto* layout = new QHBoxLayout;
    layout->setSpacing(kFigureGap);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    for (auto* text : {new AppLabel(line.name, {14, 700}),
                       new AppLabel(line.code, {11.5, 400, AppColorRole::muted})}) {
        text->setMaxLines(1);
        text->setMinimumWidth(40);
        names->addWidget(text);
    }
    if (narrow_) {
        lines->addLayout(names);
        // With the names on their own line, this stretch takes their place and keeps the figures
        // at the right, under the headings.
        layout->addStretch(1);
    } else {
        layout->addLayout(names, 1);
    }
    lines->addLayout(layout);
    auto* sent = new AppLabel(formatQuantity(line.qty), {14, 600});
    sent->setObjectName(QStringLiteral("sent"));
    sent->setAlignment(Qt::AlignCenter);
    layout->addWidget(figureCell(sent));

    QLineEdit* received = quantityField(formatQuantity(line.qty));
    received->setObjectName(QStringLiteral("received"));
    received_.insert(line.code, received);
    AppInput* receivedInput = appInput(received, {});
    receivedInput->watch(kReceivedRule);
    layout->addWidget(figureCell(receivedInput));
    QLineEdit* damaged = quantityField({});
    damaged->setObjectName(QStringLiteral("damaged"));
    damaged_.insert(line.code, damaged);
    AppInput* damagedInput = appInput(damaged, {});
    damagedInput->watch(kDamagedRule);
    layout->addWidget(figureCell(damagedInput));
    return row;
}

QLineEdit* ReceiveDialog::quantityField(const QString& text) {
    // The starting text goes in before textChanged is connected. Rows are built before stateBox(),
    // so a signal at this point would run showState() while warning_ is still null.
    auto* field = new QLineEdit(text);
    field->setAlignment(Qt::AlignCenter);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    connect(field, &QLineEdit::textChanged, this, [this] { showState(); });
    return field;
}

// Makes both faces of the box, the warning and the line for a complete arrival. The warning starts
// without text because showState() writes it before showing it.
QWidget* ReceiveDialog::stateBox() {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    warning_ = new AppNoticeBox(QStringLiteral("report_problem"), {}, {}, AppColorRole::danger);
    warning_->setObjectName(QStringLiteral("receiveWarning"));
    layout->addWidget(warning_);

    complete_ = new QWidget;
    complete_->setObjectName(QStringLiteral("receiveComplete"));
    auto* row = rowLayout(complete_, 8, 4);
    row->addWidget(new AppIconLabel(QStringLiteral("check_circle"), AppColorRole::teal, 20));
    state_ = new AppLabel(QStringLiteral("Llegó completo"), {14, 700, AppColorRole::teal});
    row->addWidget(state_, 1);
    layout->addWidget(complete_);
    return holder;
}

// The optional rule serves both kinds of field here, since this only feeds sums and must give a
// number for whatever is typed. A refused text comes back as the QString alternative and counts 0.
// confirm() relies on everyFieldReads() having passed first, so that 0 never stands in for a
// refused entry in what is recorded.
double ReceiveDialog::typedQuantity(const QString& text) {
    const std::variant<double, QString> typed = TypedValue::read(text, kDamagedRule);
    const double* value = std::get_if<double>(&typed);
    return value ? *value : 0;
}

bool ReceiveDialog::everyFieldReads() const {
    bool reads = true;
    // From the last line up, so the focus ends on the first refused field.
    for (qsizetype i = lines_.size() - 1; i >= 0; --i) {
        const QString& code = lines_.at(i).code;
        // Within a line the damaged field is checked before the received one, because the walk
        // runs backwards and the last refused field checked keeps the focus. checkedNumber()
        // stands left of && so that it runs for every field; the other way round, the first
        // refusal would stop the rest from showing their message.
        for (QLineEdit* field : {damaged_.value(code), received_.value(code)})
            reads = AppInput::of(field)->checkedNumber().has_value() && reads;
    }
    return reads;
}

// Works on the typed text, so it changes with each keystroke. Lines of 10 and 4 sent with 8 and 4
// received give 2 + 0 = 2; a negative result means more was typed than left.
double ReceiveDialog::missing() const {
    double missing = 0;
    for (const TransferLine& line : lines_)
        missing += line.qty - typedQuantity(received_.value(line.code)->text());
    return missing;
}

double ReceiveDialog::broken() const {
    double broken = 0;
    for (const TransferLine& line : lines_)
        broken += typedQuantity(damaged_.value(line.code)->text());
    return broken;
}

// Broken units never enter the inventory, so they need no number: 10 received with 2 broken asks
// for 8. The difference is rounded to the nearest whole unit, and a line with none left is
// skipped, so no dialog opens for it.
QList<SerialNeed> ReceiveDialog::serialNeeds() const {
    QList<SerialNeed> needs;
    for (const TransferLine& line : lines_) {
        if (!serialCodes_.contains(line.code))
            continue;
        const auto units = int(std::llround(typedQuantity(received_.value(line.code)->text()) -
                                            typedQuantity(damaged_.value(line.code)->text())));
        if (units > 0)
            needs << SerialNeed{line.code, line.name, units};
    }
    return needs;
}

bool ReceiveDialog::differs() const {
    return std::abs(missing()) > kTolerance || broken() > 0;
}

// Puts the sentences together in a fixed order: shortage or surplus, then breakage, then the
// closing note. With 2 missing and 1 broken all but the surplus sentence appear; with breakage
// alone the text starts at the broken units. Shortage and surplus exclude each other, since both
// come from the one net figure.
QString ReceiveDialog::stateText() const {
    if (!differs())
        return QStringLiteral("Llegó completo");
    const double missing = this->missing();
    const double broken = this->broken();
    QStringList sentences;
    if (missing > kTolerance)
        sentences << QStringLiteral("Faltan ") + formatQuantity(missing) +
                         QStringLiteral(" unidad(es): salieron y no llegaron.");
    if (missing < -kTolerance)
        sentences << QStringLiteral("Estás anotando más de lo que salió.");
    if (broken > 0)
        sentences << formatQuantity(broken) +
                         QStringLiteral(" llegó quebrado: NO entra al inventario.");
    sentences << QStringLiteral("Queda anotado en el traslado, con tu nombre y la fecha.");
    return sentences.join(QLatin1Char(' '));
}

// Exactly one of the two faces shows at a time. The warning text is renewed only when it is about
// to be seen.
void ReceiveDialog::showState() {
    const bool warn = differs();
    if (warn)
        warning_->setText(stateText());
    warning_->setVisible(warn);
    complete_->setVisible(!warn);
}

void ReceiveDialog::confirm() {
    // A second press while a save runs is ignored, so one receipt is not sent twice.
    if (saving_ || !everyFieldReads())
        return;
    QHash<QString, double> received;
    QHash<QString, double> damaged;
    for (const TransferLine& line : std::as_const(lines_)) {
        received.insert(line.code, typedQuantity(received_.value(line.code)->text()));
        damaged.insert(line.code, typedQuantity(damaged_.value(line.code)->text()));
    }
    const QList<SerialNeed> needs = serialNeeds();
    // The answers are kept in the member serials_, so another attempt after a refusal starts from
    // them. Backing out here leaves the dialog open with nothing sent.
    if (!SerialNumbersDialog::askEach(this, needs, serials_))
        return;
    // Only products needed now are copied. A code answered in an earlier attempt whose quantity
    // has since dropped to 0 stays in serials_ but is not sent.
    QHash<QString, QStringList> serials;
    for (const SerialNeed& need : needs)
        serials.insert(need.code, serials_.value(need.code));
    // Settled before the task starts, so the closing message describes the quantities that were
    // sent.
    const bool withDifference = std::abs(missing()) >= kTolerance || broken() != 0;
    setSaving(true);
    confirms_->run<TransferRow>(
        [id = transfer_.id, received, damaged, note = note_->text(),
         user = kSignedInUserName().value(), serials](AppDb& db, TaskProgress&) {
            return TransferRepository(&db).confirmReceipt(id, received, damaged, note, user,
                                                          serials);
        },
        [this, withDifference](const TransferRow&) { confirmed(withDifference); },
        [this](const QString& sentence) { refused(sentence); });
}

// saving_ is what confirm() checks, and the button shows the same state. Both must be set back
// together, or the button would look ready while presses are ignored.
void ReceiveDialog::setSaving(bool saving) {
    saving_ = saving;
    actionButton()->setText(saving ? QStringLiteral("Guardando...") : kConfirmLabel);
    actionButton()->setBusy(saving);
}

// The task may end after the dialog was closed, and then there is nothing to answer. The toast
// goes on context_ because the dialog itself is closing.
void ReceiveDialog::confirmed(bool withDifference) {
    if (!isVisible())
        return;
    closeWith(true);
    AppToast::success(context_, withDifference
                                    ? QStringLiteral("Recibido con diferencia. Quedó anotada en el "
                                                     "traslado.")
                                    : QStringLiteral("Llegó completo: ya está en tu inventario"));
}

void ReceiveDialog::refused(const QString& sentence) {
    if (!isVisible())
        return;
    // The button is released before the message opens, so the user can correct and confirm again
    // once it is dismissed.
    setSaving(false);
    infoDialog(this, sentence, QStringLiteral("No se pudo confirmar"));
}
