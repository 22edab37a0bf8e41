/*
 * Asks for a late charge on one purchase, showing its reference, supplier, balance and any delay
 * above the two fields. ask() builds the dialog, runs it and hands back the texts; turning the
 * amount into a number and storing the charge is left to the caller.
 */
#include "ui/payables/supplier_charge_dialog.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_figures_box.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;

}  // namespace

SupplierChargeDialog::SupplierChargeDialog(QWidget* context, const PayableLine& line)
    : AppDialog(context, QStringLiteral("gavel"), QStringLiteral("Registrar recargo del proveedor"),
                QStringLiteral("Lo que el proveedor te cargó de más por atraso. Suma a lo que le "
                               "debés."),
                new QWidget, kWidth) {
    setAccent(AppColorRole::warning);
    setCloseLabel(QStringLiteral("Cancelar"));
    const qint64 daysLate = line.daysLate;
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* figures = new AppFiguresBox;
    figures->addLine(QStringLiteral("Compra"), line.row.purchase.reference);
    // A supplier's long name wraps rather than widening the dialog.
    figures->addLine(QStringLiteral("Proveedor"), line.row.supplierName)
        .value->setKeepsEveryLine(true);
    figures->addLine(QStringLiteral("Saldo actual"), Money::format(line.row.owed()));
    // On a purchase that is not late the delay line is left out, and the reason below starts empty
    // for the same cause.
    if (daysLate > 0)
        figures->addLine(QStringLiteral("Atraso"), countOf(daysLate, QStringLiteral("día")),
                         AppColorRole::danger);
    layout->addWidget(figures);

    amount_ = new QLineEdit;
    amount_->setObjectName(QStringLiteral("chargeAmount"));
    layout->addWidget(appMoneyInput(amount_, QStringLiteral("Monto del recargo *"),
                                    {.prefix = QStringLiteral("L ")}));
    reason_ = new QLineEdit(daysLate >= 1 ? QStringLiteral("Mora de ") +
                                                countOf(daysLate, QStringLiteral("día"))
                                          : QString());
    layout->addWidget(appInput(reason_, QStringLiteral("Motivo"),
                               {.hint = QStringLiteral("Ej. Intereses por mora")}));

    setAction(QStringLiteral("Registrar recargo"), QStringLiteral("add"),
              [this] { closeWith(true); });
    // The dialog is not on screen while its constructor runs, so the focus waits for the next turn
    // of the event loop. With amount_ as context, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, amount_, [this] { amount_->setFocus(); });
}

std::optional<SupplierChargeDialog::Typed> SupplierChargeDialog::ask(QWidget* context,
                                                                     const PayableLine& line) {
    SupplierChargeDialog dialog(context, line);
    if (!dialog.run())
        return std::nullopt;
    // The texts are copied out while the dialog still lives, as its fields go with it. Only the
    // reason is trimmed.
    return Typed{dialog.amount_->text(), dialog.reason_->text().trimmed()};
}
