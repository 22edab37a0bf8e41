/*
 * Shows a stored run as a table of employee lines with the totals under it; nothing in it can be
 * edited. The constructor fills the table from the lines it is given, but takes the totals from
 * the run itself instead of adding the lines up. A draft also gets a pay button, which closes the
 * dialog with a value, and ask() turns that into true. Paying the run is left to the caller.
 */
#include "ui/payroll/payroll_run_detail.h"

#include "core/money.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_figures_box.h"
#include "ui/shared/lists/app_data_list.h"

#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kDash = QStringLiteral("—");

// The period wins over the date when there is one: a draft for "1 al 15 de octubre" reads that
// text, the dot and "Borrador".
QString subtitleOf(const PayrollRun& run) {
    const QString when =
        run.period.isEmpty() ? run.date.date().toString(QStringLiteral("dd/MM/yyyy")) : run.period;
    return when + QStringLiteral("  ·  ") +
           (run.isPaid() ? QStringLiteral("Pagada") : QStringLiteral("Borrador"));
}

// A total of the box: an amount below zero reads "− L …".
QString signedMoney(double amount) {
    // The sign goes in front of the formatted absolute value, so -250 becomes "− " plus the text
    // of 250. Deductions of zero arrive as -0.0, which is not below 0, and take the plain branch.
    return amount < 0 ? QStringLiteral("− ") + Money::format(std::abs(amount))
                      : Money::format(amount);
}

// An amount that only shows when there is one.
AppCell amountOrDash(double amount, AppInk ink) {
    // The test is strictly above zero, so 0 and negative amounts alike show the dash.
    return AppCell{.text = amount > 0 ? Money::format(amount) : kDash, .ink = ink};
}

AppColumn<PayrollItem> amountColumn(const QString& header,
                                    std::function<AppCell(const PayrollItem&)> cell) {
    return {.header = header, .cell = std::move(cell), .rightAligned = true, .whole = true};
}

}  // namespace

bool PayrollRunDetail::ask(QWidget* context, const PayrollRun& run,
                           const QList<PayrollItem>& lines) {
    PayrollRunDetail dialog(context, run, lines);
    // Any value at all means "pay it": the pay button is the one place here that closes with one.
    return dialog.run().has_value();
}

PayrollRunDetail::PayrollRunDetail(QWidget* context, const PayrollRun& run,
                                   const QList<PayrollItem>& lines)
    : AppDialog(context, QStringLiteral("groups"), QStringLiteral("Planilla ") + run.reference,
                subtitleOf(run), new QWidget, kWidth) {
    setCloseLabel(QStringLiteral("Cerrar"));
    // The frame's own action button stays hidden; for a draft, payButton_ in the body does its
    // work.
    setShowAction(false);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    buildLines(lines);
    layout->addWidget(lines_);
    layout->addWidget(buildTotals(run));
    // A paid run ends here with payButton_ still null, so it cannot be paid a second time from
    // this dialog.
    if (run.isPaid())
        return;
    payButton_ = new AppPrimaryButton(
        QStringLiteral("check_circle"),
        QStringLiteral("Marcar como pagada · ") + Money::format(run.net),
        [this] { closeWith(true); }, AppColorRole::teal);
    layout->addWidget(payButton_);
}

void PayrollRunDetail::buildLines(const QList<PayrollItem>& lines) {
    lines_ = new AppDataList<PayrollItem>({
        {.header = QStringLiteral("Empleado"),
         .cell =
             [](const PayrollItem& line) {
                 return AppCell{.text = line.name, .bold = true, .subtitle = line.position};
             },
         .flex = 4,
         .cardTitle = true},
        amountColumn(
            QStringLiteral("Sueldo"),
            [](const PayrollItem& line) { return AppCell{.text = Money::format(line.salary)}; }),
        amountColumn(QStringLiteral("Extras"),
                     [](const PayrollItem& line) {
                         // Two figures share this column: a bonus of 500 and overtime of 200 read
                         // as 700. "Otros" adds advance and other the same way.
                         return amountOrDash(line.bonus + line.overtime, AppColorRole::text);
                     }),
        amountColumn(
            QStringLiteral("IHSS"),
            [](const PayrollItem& line) { return amountOrDash(line.ihss, AppColorRole::muted); }),
        amountColumn(
            QStringLiteral("RAP"),
            [](const PayrollItem& line) { return amountOrDash(line.rap, AppColorRole::muted); }),
        amountColumn(QStringLiteral("Otros"),
                     [](const PayrollItem& line) {
                         return amountOrDash(line.advance + line.other, AppColorRole::muted);
                     }),
        amountColumn(QStringLiteral("Neto"),
                     [](const PayrollItem& line) {
                         // The net is formatted even when it is 0, where the columns before it
                         // would show a dash.
                         return AppCell{.text = Money::format(line.net()), .bold = true};
                     }),
    });
    lines_->setRows(lines);
}

// Deductions are negated for display only, so a stored 600 reads as an amount taken off. The net
// is the run's stored figure, not a subtraction of the two lines above it.
QWidget* PayrollRunDetail::buildTotals(const PayrollRun& run) {
    auto* box = new AppFiguresBox;
    box->addLine(QStringLiteral("Total bruto"), signedMoney(run.gross));
    box->addLine(QStringLiteral("Deducciones"), signedMoney(-run.deductions));
    box->addDivider();
    box->addLine(QStringLiteral("Neto a pagar"), signedMoney(run.net), AppColorRole::text, true);
    return box;
}
