/*
 * Shows the account of a repair at hand-over and collects what is paid now and the warranty in
 * days. The constructor draws the figures from the totals it is given, without adding anything up
 * itself, and prefills both fields so that accepting them untouched pays the whole balance under
 * the default warranty. answer() then parses the texts. The invoice itself is made by the caller.
 */
#include "ui/repairs/repair_delivery_dialog.h"

#include "core/money.h"
#include "core/typed_number.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/lempira_input.h"
#include "ui/shared/layout/app_figures_box.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;

// The box has no parent until the caller adds it to a layout, which then owns it.
QWidget* figures(const Repair& repair, const RepairTotals& totals) {
    auto* box = new AppFiguresBox;
    box->addLine(QStringLiteral("Mano de obra"), Money::format(totals.labor));
    box->addLine(QStringLiteral("Repuestos"), Money::format(totals.parts));
    box->addDivider();
    box->addLine(QStringLiteral("Total"), Money::format(totals.total), AppColorRole::text, true);
    if (repair.deposit > 0)
        box->addLine(QStringLiteral("Adelanto que ya dejó"),
                     QStringLiteral("\u2212 ") + Money::format(repair.deposit), AppColorRole::teal);
    // The last line is either money going back or money still missing, never both, so the customer
    // reads a single result.
    if (totals.giveBack > 0)
        box->addLine(QStringLiteral("Se le devuelve"), Money::format(totals.giveBack),
                     AppColorRole::teal, true);
    else
        box->addLine(QStringLiteral("Falta"), Money::format(totals.balance), AppColorRole::text,
                     true);
    return box;
}

}  // namespace

RepairDeliveryDialog::RepairDeliveryDialog(QWidget* context, const Repair& repair,
                                           const RepairTotals& totals, int defaultWarrantyDays)
    : FieldsDialog(context, QStringLiteral("local_shipping"), QStringLiteral("Entregar el equipo"),
                   QStringLiteral("Acá se genera la factura: mano de obra y repuestos."), kWidth) {
    setAccent(AppColorRole::teal);
    QVBoxLayout* layout = column();
    layout->addWidget(figures(repair, totals));
    if (totals.giveBack > 0) {
        auto* notice = new AppNoticeBox(
            QStringLiteral("payments"), {},
            QStringLiteral("El adelanto pasa la factura: devolvele ") +
                Money::format(totals.giveBack) +
                QStringLiteral(". Sale de la caja de hoy como vuelto del adelanto."),
            AppColorRole::teal);
        notice->setObjectName(QStringLiteral("giveBackNotice"));
        layout->addWidget(notice);
    }
    // Two decimals and no thousands separator: a balance of 1250.5 becomes "1250.50", a text that
    // answer() reads back through readTypedNumber().
    paid_ = new QLineEdit(QString::number(totals.balance, 'f', 2));
    paid_->setObjectName(QStringLiteral("paidNow"));
    layout->addWidget(lempiraInput(paid_, QStringLiteral("Cuánto paga ahora"),
                                   QStringLiteral("Entra a la caja de hoy")));
    warranty_ = new QLineEdit(QString::number(defaultWarrantyDays));
    warranty_->setObjectName(QStringLiteral("warrantyDays"));
    // This is only a hint for on-screen keyboards; other text can still be typed, which is why
    // answer() checks the parse.
    warranty_->setInputMethodHints(Qt::ImhDigitsOnly);
    layout->addWidget(
        appInput(warranty_, QStringLiteral("Garantía (días)"),
                 {.helper = QStringLiteral("Queda fija: cambiar la política no la toca")}));
    setAnswerAction(QStringLiteral("Entregar y facturar"), QStringLiteral("check"));
    focusOnShow(paid_, true);
}

RepairDeliveryDialog::Answer RepairDeliveryDialog::answer() const {
    bool whole = false;
    // "30" gives 30 and "0" gives 0 days, while an empty field or "7.5" leaves `whole` false and
    // yields none. Zero and none must stay apart: the first is a choice, the second falls back to
    // the default.
    const int days = warranty_->text().trimmed().toInt(&whole);
    return {readTypedNumber(paid_->text()), whole ? std::optional<int>(days) : std::nullopt};
}
