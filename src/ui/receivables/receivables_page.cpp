#include "ui/receivables/receivables_page.h"

#include "core/whatsapp.h"
#include "data/finance/receivable_repository.h"
#include "data/settings/business_repository.h"
#include "ui/receivables/payment_receipt.h"
#include "ui/receivables/receivable_reminders.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/whatsapp_dialog.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"

#include <QHBoxLayout>

namespace {

constexpr int kActionsWidth = 184;
const QString kStatementAnswer = QStringLiteral("statement");

AccountPageTexts pageTexts() {
    return {.icon = QStringLiteral("request_quote"),
            .title = QStringLiteral("Cuentas por cobrar"),
            .subtitle = QStringLiteral("Quién te debe, cuánto y desde cuándo. Los abonos entran "
                                       "directo a la caja abierta."),
            .listIcon = QStringLiteral("receipt_long"),
            .listTitle = QStringLiteral("Facturas al crédito"),
            .searchHint = QStringLiteral("Buscar por cliente o número de factura..."),
            .nothingOwed = QStringLiteral("No hay nada por cobrar"),
            .nothingOwedDetail = QStringLiteral("Todas las ventas están pagadas. Así se trabaja."),
            .tiles = {.owed = QStringLiteral("Por cobrar"),
                      .document = QStringLiteral("factura"),
                      .nobodyLate = QStringLiteral("Nadie está atrasado"),
                      .chargesNote = QStringLiteral("Mora cargada a clientes"),
                      .partyIcon = QStringLiteral("people"),
                      .parties = QStringLiteral("Clientes con saldo")},
            .toasts = {.paymentStored = QStringLiteral("Abono registrado"),
                       .settled = QStringLiteral("Factura "),
                       .paymentRefused = {},
                       .chargeStored = QStringLiteral(" cargado"),
                       .chargeRefused = QStringLiteral("No se pudo cargar el recargo: ")}};
}

QString initialOf(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

AccountFigures figuresOf(const ReceivableRow& row) {
    return {row.sale.total, row.charges, row.sale.paid, row.owed()};
}

AccountPaymentTexts abonoTexts(const ReceivableRow& row) {
    return {.title = QStringLiteral("Registrar abono"),
            .icon = QStringLiteral("payments"),
            .subtitle = row.customerName + QStringLiteral("  ·  ") + row.sale.reference,
            .total = QStringLiteral("Total de la factura"),
            .paid = QStringLiteral("Ya abonado"),
            .owedNow = QStringLiteral("Debe ahora"),
            .rest = QStringLiteral("Le quedaría"),
            .amount = QStringLiteral("Monto del abono *"),
            .overpaid = QStringLiteral("Debe %1. No se puede abonar de más."),
            .tooMuch = QStringLiteral("Es más de lo que debe"),
            .pay = QStringLiteral("Abonar "),
            .methods = {QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"),
                        QStringLiteral("Transferencia"), AccountPaymentDialog::kCheque}};
}

AccountStatementTexts statementTexts(const ReceivableRow& row) {
    return {.title = QStringLiteral("Estado de la factura"),
            .icon = QStringLiteral("receipt_long"),
            .subtitle = row.sale.reference + QStringLiteral("  ·  ") + row.customerName,
            .date = QStringLiteral("Fecha de la venta"),
            .total = QStringLiteral("Total de la factura"),
            .paid = QStringLiteral("Abonado"),
            .payments = QStringLiteral("Abonos"),
            .noPayments = QStringLiteral("Todavía no ha abonado nada.")};
}

QString searchedOf(const ReceivableRow& row) {
    return row.customerName + QChar::LineFeed + row.sale.reference + QChar::LineFeed +
           row.sale.caiNumber;
}

QString customerOf(const ReceivableRow& row) {
    return row.customerName;
}

QList<ReceivableRow> creditSales(AppDb& db) {
    return ReceivableRepository(&db).creditSales();
}

QList<AppColumn<ReceivableLine>> columns(QList<AppColumn<ReceivableLine>> figures) {
    QList<AppColumn<ReceivableLine>> all{
        {.header = QStringLiteral("Cliente"),
         .cell =
             [](const ReceivableLine& line) {
                 return AppCell{.text = line.row.customerName,
                                .bold = true,
                                .badge = initialOf(line.row.customerName),
                                .badgeInk = line.overdue ? AppInk(AppColorRole::danger)
                                                         : AppColorRole::accent};
             },
         .flex = 4,
         .cardTitle = true},
        {.header = QStringLiteral("Factura"),
         .cell =
             [](const ReceivableLine& line) {
                 const Sale& sale = line.row.sale;
                 return AppCell{.text = sale.caiNumber.isEmpty() ? sale.reference : sale.caiNumber,
                                .subtitle = AccountPage::dayOf(sale.date)};
             },
         .flex = 3},
    };
    return all + figures;
}

// An outlined action whose words wrap on a narrow dialog, as a button's cannot.
QWidget* statementAction(qsizetype invoices, std::function<void()> onTap) {
    auto* box =
        new AppBox(nullptr, {AppColorRole::success, AppInk(AppColorRole::success), 12, 0.06, 0.5});
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    row->addWidget(new AppIconLabel(AppIcon::kWhatsApp, AppColorRole::success, 20));
    auto* words = new AppLabel(QStringLiteral("Mandarle el estado de cuenta completo (") +
                                   QString::number(invoices) + QStringLiteral(" facturas)"),
                               {14, 700, AppColorRole::success});
    words->setKeepsEveryLine(true);
    row->addWidget(words, 1);
    auto* action = new AppTappable(std::move(onTap), box);
    action->setObjectName(QStringLiteral("statementAction"));
    action->setCursor(Qt::PointingHandCursor);
    return action;
}

}  // namespace

ReceivablesPage::ReceivablesPage(QWidget* parent)
    : AccountRowsPage(
          kModuleLabel, pageTexts(), {searchedOf, customerOf},
          columns(figureColumns({.paidHeader = QStringLiteral("Abonado"),
                                 .total = [](const ReceivableRow& row) { return row.sale.total; },
                                 .paid = [](const ReceivableRow& row) { return row.sale.paid; },
                                 .hiddenOnCard = true})),
          kActionsWidth, parent) {
    load();
}

QList<AppListAction> ReceivablesPage::actionsOf(const ReceivableRow& row) {
    QList<AppListAction> actions;
    if (WhatsApp::sePuede(row.customerPhone))
        actions.append({AppIcon::kWhatsApp, QStringLiteral("Cobrar por WhatsApp"),
                        AppColorRole::success,
                        [this, row] { guarded(this, [&] { remind(row); }); }});
    actions.append({QStringLiteral("gavel"), QStringLiteral("Cargar recargo por mora"),
                    AppColorRole::warning,
                    [this, row] { guarded(this, [&] { addCharge(row); }); }});
    actions.append({QStringLiteral("payments"), QStringLiteral("Abonar"), AppColorRole::accent,
                    [this, row] { guarded(this, [&] { pay(row); }); }});
    return actions;
}

QList<AppListAction> ReceivablesPage::actionsOfLine(const ReceivableLine& line) {
    return actionsOf(line.row);
}

void ReceivablesPage::tapped(const ReceivableLine& line) {
    showDetail(line.row);
}

void ReceivablesPage::load() {
    // The settings come from the UI thread's company, before the job leaves it.
    int creditDays = 0;
    Business business;
    const bool read = readBeforeLoad([&] {
        creditDays = ReceivableRepository().defaultCreditDays();
        business = BusinessRepository().get();
    });
    if (!read)
        return;
    readLines(creditDays, creditSales, [this, business] {
        rows_.clear();
        rows_.reserve(lines().size());
        for (const ReceivableLine& line : lines())
            rows_.append(line.row);
        business_ = business;
    });
}

void ReceivablesPage::showDetail(const ReceivableRow& row) {
    const qsizetype open = ReceivableReminders::openInvoicesOf(rows_, row.customerName).size();
    const std::optional<QVariant> answer = showStatement(
        statementTexts(row),
        {row.sale.date, row.dueDate(creditDays()), row.isOverdue(creditDays()), figuresOf(row)},
        [&](QList<AccountPayment>& payments, QList<AccountCharge>& charges) {
            const ReceivableRepository receivables;
            payments = receivables.paymentsOf(*row.sale.id);
            charges = receivables.chargesOf(*row.sale.id);
        },
        [](qint64 chargeId) { ReceivableRepository().deleteCharge(chargeId); },
        [&](const std::function<void(const QVariant&)>& answerWith) -> QWidget* {
            if (open <= 1 || !WhatsApp::sePuede(row.customerPhone))
                return nullptr;
            return statementAction(open, [answerWith] { answerWith(kStatementAnswer); });
        });
    if (answer && answer->toString() == kStatementAnswer)
        sendStatement(row.customerName);
}

void ReceivablesPage::pay(const ReceivableRow& row) {
    const auto stored = takePayment(abonoTexts(row), figuresOf(row), row.sale.reference,
                                    [&](const AccountPaymentResult& paying) {
                                        return ReceivableRepository().registerPayment(
                                            *row.sale.id, paying.amount, paying.method, paying.note,
                                            paying.bank, paying.chequeNumber);
                                    });
    if (!stored)
        return;
    // The payment is stored: its receipt comes whatever the reload does.
    PaymentReceipt::print(this, row, stored->paid, stored->applied);
    load();
}

void ReceivablesPage::addCharge(const ReceivableRow& row) {
    addChargeTo({.title = QStringLiteral("Cargar recargo"),
                 .subtitle = QStringLiteral(
                     "Se suma a lo que debe el cliente, sin alterar la factura emitida."),
                 .action = QStringLiteral("Cargar recargo"),
                 .reasonHint = QStringLiteral("Ej. Mora de 15 días, gastos de cobranza"),
                 .documentLabel = QStringLiteral("Factura"),
                 .ownerLabel = QStringLiteral("Cliente")},
                {row.sale.reference, row.customerName, row.owed(), row.daysLate(creditDays())},
                [&](double amount, const QString& reason) {
                    ReceivableRepository().addCharge(*row.sale.id, amount, reason);
                });
}

void ReceivablesPage::remind(const ReceivableRow& row) {
    showWhatsAppDialog(this, row.customerName,
                       ReceivableReminders::reminder(row, creditDays(), business_.name),
                       row.customerPhone, QStringLiteral("Cobrar por WhatsApp"));
}

void ReceivablesPage::sendStatement(const QString& customer) {
    const std::optional<ReceivableReminders::Message> message =
        ReceivableReminders::statement(rows_, customer, creditDays(), business_.name);
    if (!message)
        return;
    showWhatsAppDialog(this, customer, message->text, message->phone,
                       QStringLiteral("Estado de cuenta por WhatsApp"));
}
