/*
 * Sets up the shared account page for sales on credit and adds what is particular to them: the
 * WhatsApp messages and the payment receipt. The constructor hands the base class its words, the
 * mapping of a row to a document and the repository read, then starts the load. Taps come back
 * through the overrides, which build a text with ReceivableReminders and show it in the WhatsApp
 * dialog. Both messages rely on the rows and on the business name kept from the last load.
 */
#include "ui/receivables/receivables_page.h"

#include "core/whatsapp.h"
#include "data/settings/business_repository.h"
#include "ui/receivables/payment_receipt.h"
#include "ui/receivables/receivable_reminders.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/whatsapp_dialog.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"

#include <QHBoxLayout>

namespace {

constexpr int kActionsWidth = 184;
// Ties the two halves of the statement action together: statementExtra() answers with it and
// statementAnswered() recognises it.
const QString kStatementAnswer = QStringLiteral("statement");

// The designated initializers have to follow the order in which AccountWords and its nested types
// declare their fields, as C++20 requires; a new word goes in at its declared place, not at the
// end.
AccountWords pageWords() {
    return {.icon = QStringLiteral("request_quote"),
            .title = QStringLiteral("Cuentas por cobrar"),
            .subtitle = QStringLiteral("Quién te debe, cuánto y desde cuándo. Los abonos entran "
                                       "directo a la caja abierta."),
            .listIcon = QStringLiteral("receipt_long"),
            .listTitle = QStringLiteral("Facturas al crédito"),
            .searchHint = QStringLiteral("Buscar por cliente o número de factura..."),
            .nothingOwed = QStringLiteral("No hay nada por cobrar"),
            .nothingOwedDetail = QStringLiteral("Todas las ventas están pagadas. Así se trabaja."),
            .tiles = {.document = QStringLiteral("factura"),
                      .nobodyLate = QStringLiteral("Nadie está atrasado"),
                      .chargesNote = QStringLiteral("Mora cargada a clientes"),
                      .partyIcon = QStringLiteral("people"),
                      .parties = QStringLiteral("Clientes con saldo")},
            .document = QStringLiteral("Factura"),
            .party = QStringLiteral("Cliente"),
            .documentDate = QStringLiteral("Fecha de la venta"),
            .documentTotal = QStringLiteral("Total de la factura"),
            .paid = QStringLiteral("Abonado"),
            .payments = QStringLiteral("Abonos"),
            .noPayments = QStringLiteral("Todavía no ha abonado nada."),
            .statementTitle = QStringLiteral("Estado de la factura"),
            .payAction = QStringLiteral("Abonar"),
            .payTitle = QStringLiteral("Registrar abono"),
            .paidBefore = QStringLiteral("Ya abonado"),
            .owedNow = QStringLiteral("Debe ahora"),
            .rest = QStringLiteral("Le quedaría"),
            .amount = QStringLiteral("Monto del abono *"),
            .tooMuch = QStringLiteral("Es más de lo que debe"),
            .methods = {QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"),
                        QStringLiteral("Transferencia"), AccountPaymentDialog::kCheque},
            .chargeTitle = QStringLiteral("Cargar recargo"),
            .chargeSubtitle =
                QStringLiteral("Se suma a lo que debe el cliente, sin alterar la factura emitida."),
            .chargeButton = QStringLiteral("Cargar recargo"),
            .reasonHint = QStringLiteral("Ej. Mora de 15 días, gastos de cobranza"),
            .chargeAction = QStringLiteral("Cargar recargo por mora"),
            .toasts = {.paymentStored = QStringLiteral("Abono registrado"),
                       .settled = QStringLiteral("Factura "),
                       .paymentRefused = {},
                       .chargeStored = QStringLiteral(" cargado"),
                       .chargeRefused = QStringLiteral("No se pudo cargar el recargo: ")}};
}

// A name of "  ana" gives "A"; an empty or blank one gives "?", so the badge is not left without a
// letter.
QString initialOf(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

// Filled by position, so the order here must follow the fields of AccountDocument. Two neighbours
// of the same type, such as the reference and the customer's name, could be swapped without the
// compiler noticing.
AccountDocument saleOf(const ReceivableRow& row) {
    const Sale& sale = row.sale;
    return {sale.id,    sale.reference, row.customerName, sale.date,
            sale.total, sale.paid,      sale.caiNumber};
}

// The customer's initial in a circle, red while the invoice is late.
void dressCustomer(AppCell& cell, const ReceivableLine& line) {
    cell.badge = initialOf(line.row.customerName);
    cell.badgeInk = line.overdue ? AppInk(AppColorRole::danger) : AppColorRole::accent;
}

// An outlined action whose words wrap on a narrow dialog, as a button's cannot.
QWidget* statementAction(qsizetype invoices, std::function<void()> onTap) {
    auto* box =
        new AppBox(nullptr, {AppColorRole::success, AppInk(AppColorRole::success), 12, 0.06, 0.5});
    auto* row = rowLayout(box, 10, QMargins(14, 10, 14, 10));
    row->addWidget(new AppIconLabel(AppIcon::kWhatsApp, AppColorRole::success, 20));
    // With 3 open invoices it ends in "(3 facturas)". The plural is fixed because statementExtra()
    // offers the action from two invoices up.
    auto* words = everyLineLabel(QStringLiteral("Mandarle el estado de cuenta completo (") +
                                     QString::number(invoices) + QStringLiteral(" facturas)"),
                                 {14, 700, AppColorRole::success});
    row->addWidget(words, 1);
    auto* action = new AppTappable(std::move(onTap), box);
    action->setObjectName(QStringLiteral("statementAction"));
    action->setCursor(Qt::PointingHandCursor);
    return action;
}

}  // namespace

// The load starts in this body and not in the base constructor, because a virtual call made while
// the base is being built would not reach this class's overrides, and business_ would not exist
// yet.
ReceivablesPage::ReceivablesPage(QWidget* parent)
    : AccountRowsPage(kModuleLabel, pageWords(),
                      {saleOf, &ReceivableRepository::creditSales, dressCustomer, kActionsWidth,
                       CardFigures::dueAndBalance},
                      parent) {
    load();
}

QList<AppListAction> ReceivablesPage::leadingActions(const ReceivableRow& row) {
    if (!WhatsApp::sePuede(row.customerPhone))
        return {};
    // The row is captured by value: the action runs on a later tap, when the reference passed in
    // may no longer hold.
    return {{AppIcon::kWhatsApp, QStringLiteral("Cobrar por WhatsApp"), AppColorRole::success,
             [this, row] { guarded(this, [&] { remind(row); }); }}};
}

// The reminders sign with the business's name.
std::function<void()> ReceivablesPage::readBesides() {
    // The read happens now, in the capture, while business_ changes only when the returned
    // function is run. If the read throws, no function is returned and the page keeps the name it
    // had.
    return [this, business = BusinessRepository().get()] { business_ = business; };
}

QWidget* ReceivablesPage::statementExtra(const ReceivableRow& row,
                                         const std::function<void(const QVariant&)>& answerWith) {
    // Counted over the page's rows and not just this one, so the number in the action matches the
    // invoices that the statement will list.
    const qsizetype open = ReceivableReminders::openInvoicesOf(rows(), row.customerName).size();
    // With a single open invoice a statement would say no more than the reminder does. The phone
    // tested is this row's, although the statement itself goes to the first reachable phone among
    // the open invoices.
    if (open <= 1 || !WhatsApp::sePuede(row.customerPhone))
        return nullptr;
    // The callback is copied into the action, since the parameter is a reference and the tap comes
    // after this method has returned.
    return statementAction(open, [answerWith] { answerWith(kStatementAnswer); });
}

void ReceivablesPage::statementAnswered(const ReceivableRow& row, const QVariant& answer) {
    // Any other answer is ignored here.
    if (answer.toString() == kStatementAnswer)
        sendStatement(row.customerName);
}

// The payment is stored: its receipt comes whatever the reload does.
void ReceivablesPage::paid(const ReceivableRow& row, const Payment& payment) {
    PaymentReceipt::print(this, row, payment.paid, payment.applied);
}

void ReceivablesPage::remind(const ReceivableRow& row) {
    // Name and phone come from the row itself, so the reminder goes to the number stored with this
    // invoice.
    showWhatsAppDialog(this, row.customerName,
                       ReceivableReminders::reminder(row, termDays(), business_.name),
                       row.customerPhone, QStringLiteral("Cobrar por WhatsApp"));
}

void ReceivablesPage::sendStatement(const QString& customer) {
    // Worked out again from the rows the page holds at this moment, not from the count shown in
    // the dialog. If none of the customer's invoices is open by then there is no message, and no
    // dialog is shown.
    const std::optional<ReceivableReminders::Message> message =
        ReceivableReminders::statement(rows(), customer, termDays(), business_.name);
    if (!message)
        return;
    showWhatsAppDialog(this, customer, message->text, message->phone,
                       QStringLiteral("Estado de cuenta por WhatsApp"));
}
