#include "ui/payables/payables_page.h"

#include "data/finance/payable_repository.h"
#include "ui/shared/actions/guarded.h"

namespace {

constexpr int kActionsWidth = 136;
const QString kTruck = QStringLiteral("local_shipping");

AccountPageTexts pageTexts() {
    return {.icon = QStringLiteral("account_balance"),
            .title = QStringLiteral("Cuentas por pagar"),
            .subtitle = QStringLiteral(
                "A quién le debés, cuánto y para cuándo. Pagá a tiempo y evitá recargos."),
            .listIcon = kTruck,
            .listTitle = QStringLiteral("Compras al crédito"),
            .searchHint = QStringLiteral("Buscar por proveedor o número de compra..."),
            .nothingOwed = QStringLiteral("No le debés a nadie"),
            .nothingOwedDetail = QStringLiteral("Todas las compras están pagadas."),
            .tiles = {.owed = QStringLiteral("Por pagar"),
                      .document = QStringLiteral("compra"),
                      .nobodyLate = QStringLiteral("Estás al día"),
                      .chargesNote = QStringLiteral("Lo que te costó atrasarte"),
                      .partyIcon = kTruck,
                      .parties = QStringLiteral("Proveedores")},
            .toasts = {.paymentStored = QStringLiteral("Pago registrado"),
                       .settled = QStringLiteral("Compra "),
                       .paymentRefused = QStringLiteral("No se pudo registrar el pago: "),
                       .chargeStored = QStringLiteral(" registrado"),
                       .chargeRefused = QStringLiteral("No se pudo registrar el recargo: ")}};
}

AccountFigures figuresOf(const PayableRow& row) {
    return {row.purchase.total, row.charges, row.purchase.paid, row.owed()};
}

AccountPaymentTexts payTexts(const PayableRow& row) {
    return {.title = QStringLiteral("Pagar al proveedor"),
            .icon = QStringLiteral("payments"),
            .subtitle = row.supplierName + QStringLiteral("  ·  ") + row.purchase.reference,
            .total = QStringLiteral("Total de la compra"),
            .paid = QStringLiteral("Ya pagado"),
            .owedNow = QStringLiteral("Debés ahora"),
            .rest = QStringLiteral("Te quedaría"),
            .amount = QStringLiteral("Monto del pago *"),
            .overpaid = QStringLiteral("Debés %1. No se puede pagar de más."),
            .tooMuch = QStringLiteral("Es más de lo que debés"),
            .pay = QStringLiteral("Pagar "),
            .methods = {QStringLiteral("Efectivo"), QStringLiteral("Transferencia"),
                        AccountPaymentDialog::kCheque, QStringLiteral("Tarjeta")}};
}

AccountStatementTexts statementTexts(const PayableRow& row) {
    return {.title = QStringLiteral("Estado de la compra"),
            .icon = kTruck,
            .subtitle = row.purchase.reference + QStringLiteral("  ·  ") + row.supplierName,
            .date = QStringLiteral("Fecha de la compra"),
            .total = QStringLiteral("Total de la compra"),
            .paid = QStringLiteral("Pagado"),
            .payments = QStringLiteral("Pagos"),
            .noPayments = QStringLiteral("Todavía no le has pagado nada.")};
}

QString searchedOf(const PayableRow& row) {
    return row.supplierName + QChar::LineFeed + row.purchase.reference;
}

QString supplierOf(const PayableRow& row) {
    return row.supplierName;
}

QList<PayableRow> creditPurchases(AppDb& db) {
    return PayableRepository(&db).creditPurchases();
}

QList<AppColumn<PayableLine>> columns(QList<AppColumn<PayableLine>> figures) {
    QList<AppColumn<PayableLine>> all{
        {.header = QStringLiteral("Proveedor"),
         .cell =
             [](const PayableLine& line) {
                 return AppCell{.text = line.row.supplierName, .bold = true, .icon = kTruck};
             },
         .flex = 4,
         .cardTitle = true},
        {.header = QStringLiteral("Compra"),
         .cell =
             [](const PayableLine& line) {
                 return AppCell{.text = line.row.purchase.reference,
                                .subtitle = AccountPage::dayOf(line.row.purchase.date)};
             },
         .flex = 3},
    };
    return all + figures;
}

}  // namespace

PayablesPage::PayablesPage(QWidget* parent)
    : AccountRowsPage(
          kModuleLabel, pageTexts(), {searchedOf, supplierOf},
          columns(figureColumns({.paidHeader = QStringLiteral("Pagado"),
                                 .total = [](const PayableRow& row) { return row.purchase.total; },
                                 .paid = [](const PayableRow& row) { return row.purchase.paid; }})),
          kActionsWidth, parent) {
    load();
}

QList<AppListAction> PayablesPage::actionsOf(const PayableLine& line) {
    return {{QStringLiteral("visibility"), QStringLiteral("Ver estado de cuenta"),
             AppColorRole::muted, [this, line] { guarded(this, [&] { showDetail(line); }); }},
            {QStringLiteral("gavel"), QStringLiteral("Registrar recargo"), AppColorRole::warning,
             [this, line] { guarded(this, [&] { addCharge(line); }); }},
            {QStringLiteral("payments"), QStringLiteral("Pagar"), AppColorRole::accent,
             [this, line] { guarded(this, [&] { pay(line); }); }}};
}

QList<AppListAction> PayablesPage::actionsOfLine(const PayableLine& line) {
    return actionsOf(line);
}

void PayablesPage::tapped(const PayableLine& line) {
    showDetail(line);
}

void PayablesPage::load() {
    // The term comes from the UI thread's company, before the job leaves it.
    int termDays = PayableRepository::kDefaultTermDays;
    if (readBeforeLoad([&] { termDays = PayableRepository().defaultTermDays(); }))
        readLines(termDays, creditPurchases);
}

void PayablesPage::showDetail(const PayableLine& line) {
    const PayableRow& row = line.row;
    showStatement(
        statementTexts(row), {row.purchase.date, line.due, line.overdue, figuresOf(row)},
        [&](QList<AccountPayment>& payments, QList<AccountCharge>& charges) {
            const PayableRepository payables;
            payments = payables.paymentsOf(*row.purchase.id);
            charges = payables.chargesOf(*row.purchase.id);
        },
        [](qint64 chargeId) { PayableRepository().deleteCharge(chargeId); });
}

void PayablesPage::pay(const PayableLine& line) {
    const PayableRow& row = line.row;
    const auto stored = takePayment(payTexts(row), figuresOf(row), row.purchase.reference,
                                    [&](const AccountPaymentResult& paying) {
                                        return PayableRepository().registerPayment(
                                            *row.purchase.id, paying.amount, paying.method,
                                            paying.note, paying.bank, paying.chequeNumber);
                                    });
    if (stored)
        load();
}

void PayablesPage::addCharge(const PayableLine& line) {
    addChargeTo(
        {.title = QStringLiteral("Registrar recargo del proveedor"),
         .subtitle = QStringLiteral(
             "Lo que el proveedor te cargó de más por atraso. Suma a lo que le debés."),
         .action = QStringLiteral("Registrar recargo"),
         .reasonHint = QStringLiteral("Ej. Intereses por mora"),
         .documentLabel = QStringLiteral("Compra"),
         .ownerLabel = QStringLiteral("Proveedor")},
        {line.row.purchase.reference, line.row.supplierName, line.row.owed(), line.daysLate},
        [&](double amount, const QString& reason) {
            PayableRepository().addCharge(*line.row.purchase.id, amount, reason);
        });
}
