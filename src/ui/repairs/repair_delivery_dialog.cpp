#include "ui/repairs/repair_delivery_dialog.h"

#include "core/money.h"
#include "core/typed_number.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_figures_box.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;

QWidget* figures(const Repair& repair, const RepairTotals& totals) {
    auto* box = new AppFiguresBox;
    box->addLine(QStringLiteral("Mano de obra"), Money::format(totals.labor));
    box->addLine(QStringLiteral("Repuestos"), Money::format(totals.parts));
    box->addDivider();
    box->addLine(QStringLiteral("Total"), Money::format(totals.total), AppColorRole::text, true);
    if (repair.deposit > 0)
        box->addLine(QStringLiteral("Adelanto que ya dejó"),
                     QStringLiteral("\u2212 ") + Money::format(repair.deposit), AppColorRole::teal);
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
    : AppDialog(context, QStringLiteral("local_shipping"), QStringLiteral("Entregar el equipo"),
                QStringLiteral("Acá se genera la factura: mano de obra y repuestos."), new QWidget,
                kWidth) {
    setCloseLabel(QStringLiteral("Cancelar"));
    setAccent(AppColorRole::teal);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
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
    paid_ = new QLineEdit(QString::number(totals.balance, 'f', 2));
    paid_->setObjectName(QStringLiteral("paidNow"));
    layout->addWidget(appMoneyInput(
        paid_, QStringLiteral("Cuánto paga ahora"),
        {.helper = QStringLiteral("Entra a la caja de hoy"), .prefix = QStringLiteral("L ")}));
    warranty_ = new QLineEdit(QString::number(defaultWarrantyDays));
    warranty_->setObjectName(QStringLiteral("warrantyDays"));
    warranty_->setInputMethodHints(Qt::ImhDigitsOnly);
    layout->addWidget(
        appInput(warranty_, QStringLiteral("Garantía (días)"),
                 {.helper = QStringLiteral("Queda fija: cambiar la política no la toca")}));
    setAction(QStringLiteral("Entregar y facturar"), QStringLiteral("check"),
              [this] { closeWith(true); });
    QTimer::singleShot(0, paid_, [this] {
        paid_->setFocus();
        paid_->selectAll();
    });
}

RepairDeliveryDialog::Answer RepairDeliveryDialog::answer() const {
    bool whole = false;
    const int days = warranty_->text().trimmed().toInt(&whole);
    return {readTypedNumber(paid_->text()), whole ? std::optional<int>(days) : std::nullopt};
}

std::optional<RepairDeliveryDialog::Answer> RepairDeliveryDialog::ask(QWidget* context,
                                                                      const Repair& repair,
                                                                      const RepairTotals& totals,
                                                                      int defaultWarrantyDays) {
    RepairDeliveryDialog dialog(context, repair, totals, defaultWarrantyDays);
    if (!dialog.run())
        return std::nullopt;
    return dialog.answer();
}
