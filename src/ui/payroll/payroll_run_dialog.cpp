/*
 * Prepares a new payroll run and saves it while its dialog is still open. The form works on its
 * own copy of the lines: an edit replaces the line, swaps its table row and refreshes the totals
 * and the main button. save() copies what the form holds and hands the write to saveLine_, whose
 * answer ends in saved() or failed(). Meanwhile saving_ blocks edits and a second save and
 * disables the frame's closing buttons. The frame must be attached before the dialog runs, or its
 * main button is never set up.
 */
#include "ui/payroll/payroll_run_dialog.h"

#include "core/money.h"
#include "data/company/database_task.h"
#include "data/finance/payroll_repository.h"
#include "ui/payroll/payroll_line_editor.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int kDialogWidth = 880;
// At this width the six amounts take 520, the seven gaps 56, the pencil 28 and the side margins 8,
// which leaves 148 for the employee's name.
constexpr int kTableWidth = 760;
constexpr int kColumnGap = 8;
constexpr int kIconColumn = 28;

// The amount columns after the employee's: header, width.
struct AmountColumn {
    const char* header;
    int width;
};
// The order matters: rowFor() picks the widths by position, 0 for "Sueldo" up to 5 for "Neto".
// Moving a column here needs the same move there.
constexpr AmountColumn kColumns[] = {{"Sueldo", 96}, {"Extras", 88}, {"IHSS", 76},
                                     {"RAP", 72},    {"Otros", 84},  {"Neto", 104}};

QString amountOrDash(double amount) {
    return amount > 0 ? Money::format(amount) : QStringLiteral("—");
}

// Each row is a layout of its own, so the fixed width is what keeps a column equally wide from row
// to row.
AppLabel* cell(const QString& text, int width, AppTextStyle style) {
    auto* label = new AppLabel(text, style);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(width);
    return label;
}

// `first` has the only stretch, so it takes the width the fixed columns leave; the caller appends
// those after it.
QHBoxLayout* tableRow(QWidget* holder, QWidget* first) {
    auto* row = rowLayout(holder, kColumnGap, QMargins(4, 8, 4, 8));
    row->addWidget(first, 1);
    return row;
}

// A small muted label over its amount; larger and bolder when `strong`.
QWidget* sum(const QString& label, bool strong, AppLabel*& value) {
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, 2);
    auto* caption = new AppLabel(label, {12, 500, AppColorRole::muted});
    // `value` is a reference to the caller's pointer, which is set here. The label stays empty
    // until showTotals() writes its amount.
    value = new AppLabel({}, {strong ? 20.0 : 15.0, strong ? 800 : 700});
    if (strong) {
        caption->setAlignment(Qt::AlignRight);
        value->setAlignment(Qt::AlignRight);
    }
    column->addWidget(caption);
    column->addWidget(value);
    return holder;
}

}  // namespace

bool PayrollRunDialog::run(QWidget* context, const QList<PayrollItem>& lines,
                           const QString& userName, const QDate& today) {
    auto* body = new PayrollRunDialog(lines, userName, today);
    AppDialog dialog(context, QStringLiteral("groups"), QStringLiteral("Nueva planilla"),
                     QStringLiteral("Las deducciones salen de las reglas configuradas. Tocá un "
                                    "empleado para agregarle bonos o descuentos."),
                     body, kDialogWidth);
    dialog.setCloseLabel(QStringLiteral("Cancelar"));
    // The constructor already called showAction(), but without a frame that did nothing. Attaching
    // before run() gives the main button its text and handler in time.
    body->attachTo(&dialog);
    dialog.run();
    // Closed from outside (the shell closing every dialog) while the run was
    // being stored: its answer still says whether it was.
    if (body->saving()) {
        // Both saved() and failed() emit saveEnded, so this wait ends whichever way the write
        // went.
        QEventLoop wait;
        connect(body, &PayrollRunDialog::saveEnded, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // The flag answers here, not the dialog's own result, because a save that finishes after the
    // frame was closed no longer closes it with true.
    return body->savedRun_;
}

// Day 15 still belongs to the first half. The second half ends on the month's real last day: 16
// February gives "16 al 28 de febrero", or 29 in a leap year.
QString PayrollRunDialog::periodFor(const QDate& today) {
    const QString month = QLocale(QLocale::Spanish).standaloneMonthName(today.month()).toLower();
    if (today.day() <= 15)
        return QStringLiteral("1 al 15 de ") + month;
    return QStringLiteral("16 al %1 de %2").arg(today.daysInMonth()).arg(month);
}

PayrollRunDialog::PayrollRunDialog(const QList<PayrollItem>& lines, const QString& userName,
                                   const QDate& today, QWidget* parent)
    : QWidget(parent), lines_(lines), userName_(userName), saveLine_(new DatabaseTaskLine(this)) {
    // The order of the builders matters: period_ exists only after buildHeading(), and
    // showTotals() writes into the labels buildTotals() creates, so it comes last.
    auto* layout = columnLayout(this, 14);
    layout->addWidget(buildHeading());
    period_->setText(periodFor(today));
    layout->addWidget(buildTable());
    layout->addWidget(buildTotals());
    paidCard_ = new AppCheckCard(
        QStringLiteral("Marcar como pagada y registrar el gasto"),
        QStringLiteral("Entra en Gastos con categoría Planilla, así el informe de ganancias "
                       "descuenta los sueldos. Si la dejás en borrador, podés pagarla después."),
        paid_, [this](bool on) {
            // The main button's text depends on paid_, so it is set again after each change.
            paid_ = on;
            showAction();
        });
    paidCard_->setInk(AppColorRole::teal);
    layout->addWidget(paidCard_);
    showTotals();
}

QWidget* PayrollRunDialog::buildHeading() {
    period_ = new QLineEdit;
    methodBox_ = new AppComboBox;
    methodBox_->addItems(kMethods);
    // `activated` fires when the user picks an item, not when code changes the index. Until then
    // method_ keeps kMethods.first(), the item the box shows once it is filled.
    connect(methodBox_, &QComboBox::activated, this,
            [this](int index) { method_ = methodBox_->itemText(index); });
    auto* periodInput = appInput(period_, QStringLiteral("Período"),
                                 {.hint = QStringLiteral("Ej. 1 al 15 de octubre")});
    auto* row =
        new AppFieldsRow({periodInput, appComboInput(methodBox_, QStringLiteral("Forma de pago"))});
    row->setShare(periodInput, 3);
    return row;
}

QWidget* PayrollRunDialog::buildTable() {
    auto* table = new QWidget;
    auto* column = columnLayout(table, 0);

    auto* header = new QWidget;
    QHBoxLayout* headings = tableRow(header, new AppLabel(QStringLiteral("Empleado"), appTh()));
    for (const AmountColumn& amount : kColumns)
        headings->addWidget(cell(QString::fromUtf8(amount.header), amount.width, appTh()));
    headings->addSpacing(kIconColumn);
    column->addWidget(header);
    column->addWidget(new AppDivider);

    // The rows get a layout to themselves, without the header and divider, so a line's index is
    // also its position there. editLine() relies on that.
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    for (int index = 0; index < lines_.size(); ++index) {
        rows_.append(rowFor(index));
        rowsLayout_->addWidget(rows_.last());
    }
    column->addLayout(rowsLayout_);
    return new AppWideTable(table, kTableWidth);
}

QWidget* PayrollRunDialog::rowFor(int index) {
    const PayrollItem& line = lines_.at(index);
    auto* who = new QWidget;
    auto* names = columnLayout(who, 1);
    auto* name = new AppLabel(line.name, {13.5, 700});
    name->setMaxLines(1);
    names->addWidget(name);
    // The note takes a second line under the name only when there is one, so a row may grow after
    // an edit.
    if (!line.note.isEmpty()) {
        auto* note = new AppLabel(line.note, {11.5, 400, AppColorRole::muted});
        note->setMaxLines(1);
        names->addWidget(note);
    }

    auto* content = new QWidget;
    QHBoxLayout* row = tableRow(content, who);
    const AppTextStyle plain{13};
    const AppTextStyle muted{13, 400, AppColorRole::muted};
    row->addWidget(cell(Money::format(line.salary), kColumns[0].width, plain));
    row->addWidget(cell(amountOrDash(line.bonus + line.overtime), kColumns[1].width, plain));
    row->addWidget(cell(amountOrDash(line.ihss), kColumns[2].width, muted));
    row->addWidget(cell(amountOrDash(line.rap), kColumns[3].width, muted));
    row->addWidget(cell(amountOrDash(line.advance + line.other), kColumns[4].width, muted));
    row->addWidget(cell(Money::format(line.net()), kColumns[5].width, {13, 700}));
    auto* pencil = new AppIconLabel(QStringLiteral("edit"), AppColorRole::muted, 18);
    pencil->setFixedWidth(kIconColumn);
    row->addWidget(pencil);

    // The row remembers the index, not the line. That stays right because lines are replaced in
    // place here, never added, removed or reordered.
    auto* tappable = new AppTappable([this, index] { editLine(index); }, content);
    tappable->setCursor(Qt::PointingHandCursor);
    return tappable;
}

QWidget* PayrollRunDialog::buildTotals() {
    auto* parts = new QWidget;
    auto* pair = rowLayout(parts, 24);
    pair->addWidget(sum(QStringLiteral("Bruto"), false, grossValue_));
    pair->addWidget(sum(QStringLiteral("Deducciones"), false, deductionsValue_));
    pair->addStretch(1);
    auto* box = new AppBox(nullptr, {AppColorRole::accent, std::nullopt, 14, 0.06});
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 12, 16, 12);
    // On a phone the net to pay goes under the other two.
    column->addWidget(
        new AppFieldsRow({parts, sum(QStringLiteral("Neto a pagar"), true, netValue_)}));
    return box;
}

// From here on showAction() has a frame to work on; the first call brings the button up to date
// with paid_ and the net.
void PayrollRunDialog::attachTo(AppDialog* frame) {
    frame_ = frame;
    showAction();
}

// Added up from the lines at each call, so an edit leaves no stored total to correct. With no
// lines it is 0.
double PayrollRunDialog::gross() const {
    double total = 0;
    for (const PayrollItem& line : lines_)
        total += line.gross();
    return total;
}

double PayrollRunDialog::deductions() const {
    double total = 0;
    for (const PayrollItem& line : lines_)
        total += line.deductions();
    return total;
}

// Deductions count as a positive amount to take off: a gross of 10,000 with deductions of 600
// leaves 9,400.
double PayrollRunDialog::net() const {
    return gross() - deductions();
}

void PayrollRunDialog::editLine(int index) {
    // While a save is out the stored lines are already fixed, so an edit now would show figures
    // the saved run does not have.
    if (saving_ || index < 0 || index >= lines_.size())
        return;
    const std::optional<PayrollItem> edited = PayrollLineEditor::ask(this, lines_.at(index));
    if (!edited)
        return;
    lines_[index] = *edited;
    QWidget* fresh = rowFor(index);
    // The new row goes in at the old one's place and pushes it one down; rows_ is then pointed at
    // the new row so that both lists keep the same order.
    rowsLayout_->insertWidget(index, fresh);
    QWidget* old = rows_.at(index);
    rows_[index] = fresh;
    // The edit usually starts from a press on this very row, whose handler is still running, so
    // the row is deleted later and only hidden now.
    old->hide();
    old->deleteLater();
    showTotals();
}

// Called after any change to the lines. The action is refreshed too, since "Guardar y pagar"
// carries the net.
void PayrollRunDialog::showTotals() {
    grossValue_->setText(Money::format(gross()));
    deductionsValue_->setText(Money::format(deductions()));
    netValue_->setText(Money::format(net()));
    showAction();
}

// Derives the frame's buttons from saving_ and paid_, so it has to be called after either changes.
// While saving, the action has an empty handler and both ways of closing are disabled.
void PayrollRunDialog::showAction() {
    if (!frame_)
        return;
    frame_->closeCross()->setEnabled(!saving_);
    frame_->closeButton()->setEnabled(!saving_);
    frame_->actionButton()->setBusy(saving_);
    if (saving_)
        frame_->setAction(QStringLiteral("Guardando..."), QStringLiteral("check"), {});
    else if (paid_)
        frame_->setAction(QStringLiteral("Guardar y pagar · ") + Money::format(net()),
                          QStringLiteral("check"), [this] { save(); });
    else
        frame_->setAction(QStringLiteral("Guardar borrador"), QStringLiteral("save"),
                          [this] { save(); });
}

void PayrollRunDialog::save() {
    if (saving_)
        return;
    saving_ = true;
    showAction();
    // The write runs off the UI thread, so it gets copies of everything it needs and touches
    // neither the widgets nor the members.
    const QList<PayrollItem> lines = lines_;
    const QString method = method_;
    const bool paid = paid_;
    const QString period = period_->text().trimmed();
    const QString userName = userName_;
    saveLine_->run<PayrollRun>(
        [lines, method, paid, period, userName](AppDb& db, TaskProgress&) {
            return PayrollRepository(&db).save(lines, method, paid, period, userName);
        },
        [this](const PayrollRun&) { saved(); },
        [this](const QString& sentence) { failed(sentence); });
}

// savedRun_ is set before saveEnded goes out, because run() may be waiting for that signal and
// reads the flag next. A frame that is no longer visible was closed already and is not closed
// again.
void PayrollRunDialog::saved() {
    saving_ = false;
    savedRun_ = true;
    Q_EMIT saveEnded();
    if (frame_ && frame_->isVisible())
        frame_->closeWith(true);
}

// Clearing saving_ before showAction() gives the buttons back, so the user can try again with the
// lines and choices still in the form.
void PayrollRunDialog::failed(const QString& sentence) {
    saving_ = false;
    showAction();
    Q_EMIT saveEnded();
    AppToast::error(frame_ ? static_cast<QWidget*>(frame_) : this, sentence);
}
