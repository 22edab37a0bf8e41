/*
 * Asks for the amount and reason of a late charge on one invoice. The constructor shows the
 * invoice's figures above two fields, and ask() runs the dialog and returns their text. Nothing is
 * saved or checked here: the amount leaves as typed, so the caller has to parse and validate it.
 */
#include "ui/receivables/late_charge_dialog.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_figures_box.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;

}  // namespace

QString LateChargeDialog::lateReason(qint64 daysLate) {
    // Zero or negative days give an empty text, so the reason field starts blank and its hint can
    // show.
    if (daysLate < 1)
        return {};
    return QStringLiteral("Mora de ") + countOf(daysLate, QStringLiteral("día"));
}

LateChargeDialog::LateChargeDialog(QWidget* context, const ReceivableRow& row, int creditDays)
    : AppDialog(context, QStringLiteral("gavel"), QStringLiteral("Cargar recargo"),
                QStringLiteral("Se suma a lo que debe el cliente, sin alterar la factura emitida."),
                new QWidget, kWidth) {
    setAccent(AppColorRole::warning);
    setCloseLabel(QStringLiteral("Cancelar"));
    const qint64 daysLate = row.daysLate(creditDays);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* figures = new AppFiguresBox;
    figures->addLine(QStringLiteral("Factura"), row.sale.reference);
    figures->addLine(QStringLiteral("Cliente"), row.customerName);
    figures->addLine(QStringLiteral("Saldo actual"), Money::format(row.owed()));
    // The delay line appears under the same condition as the suggested reason, from one day on, so
    // the two agree.
    if (daysLate > 0)
        figures->addLine(QStringLiteral("Atraso"), countOf(daysLate, QStringLiteral("día")),
                         AppColorRole::danger);
    layout->addWidget(figures);

    amount_ = new QLineEdit;
    amount_->setObjectName(QStringLiteral("chargeAmount"));
    layout->addWidget(appMoneyInput(amount_, QStringLiteral("Monto del recargo *"),
                                    {.prefix = QStringLiteral("L ")}));
    reason_ = new QLineEdit(lateReason(daysLate));
    layout->addWidget(
        appInput(reason_, QStringLiteral("Motivo"),
                 {.hint = QStringLiteral("Ej. Mora de 15 días, gastos de cobranza")}));

    // Accepting closes the dialog whatever the fields hold, even when the amount is empty.
    setAction(QStringLiteral("Cargar recargo"), QStringLiteral("add"), [this] { closeWith(true); });
    // The zero timer puts the focus off until the event loop runs, after the constructor has
    // returned. With amount_ as its context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, amount_, [this] { amount_->setFocus(); });
}

std::optional<LateChargeDialog::Typed> LateChargeDialog::ask(QWidget* context,
                                                             const ReceivableRow& row,
                                                             int creditDays) {
    LateChargeDialog dialog(context, row, creditDays);
    if (!dialog.run())
        return std::nullopt;
    // The fields belong to the local dialog, so their text is copied out before it is destroyed.
    // The reason is trimmed, the amount is not.
    return Typed{dialog.amount_->text(), dialog.reason_->text().trimmed()};
}
