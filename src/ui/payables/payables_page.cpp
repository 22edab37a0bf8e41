#include "ui/payables/payables_page.h"

#include "ui/shared/actions/guarded.h"

namespace {

constexpr int kActionsWidth = 136;
const QString kTruck = QStringLiteral("local_shipping");

AccountDialogTexts dialogTexts() {
    return {.payment = {.title = QStringLiteral("Pagar al proveedor"),
                        .icon = QStringLiteral("payments"),
                        .subtitle = {},  // made from the row
                        .total = QStringLiteral("Total de la compra"),
                        .paid = QStringLiteral("Ya pagado"),
                        .owedNow = QStringLiteral("Debés ahora"),
                        .rest = QStringLiteral("Te quedaría"),
                        .amount = QStringLiteral("Monto del pago *"),
                        .overpaid = QStringLiteral("Debés %1. No se puede pagar de más."),
                        .tooMuch = QStringLiteral("Es más de lo que debés"),
                        .pay = QStringLiteral("Pagar "),
                        .methods = {QStringLiteral("Efectivo"), QStringLiteral("Transferencia"),
                                    AccountPaymentDialog::kCheque, QStringLiteral("Tarjeta")}},
            .statement = {.title = QStringLiteral("Estado de la compra"),
                          .icon = {},  // the list's
                          .subtitle = {},
                          .date = QStringLiteral("Fecha de la compra"),
                          .total = QStringLiteral("Total de la compra"),
                          .paid = QStringLiteral("Pagado"),
                          .payments = QStringLiteral("Pagos"),
                          .noPayments = QStringLiteral("Todavía no le has pagado nada.")},
            .charge = {.title = QStringLiteral("Registrar recargo del proveedor"),
                       .subtitle = QStringLiteral("Lo que el proveedor te cargó de más por "
                                                  "atraso. Suma a lo que le debés."),
                       .action = QStringLiteral("Registrar recargo"),
                       .reasonHint = QStringLiteral("Ej. Intereses por mora"),
                       .documentLabel = QStringLiteral("Compra"),
                       .ownerLabel = QStringLiteral("Proveedor")},
            .chargeAction = QStringLiteral("Registrar recargo"),
            .payAction = QStringLiteral("Pagar")};
}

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
            .dialogs = dialogTexts(),
            .toasts = {.paymentStored = QStringLiteral("Pago registrado"),
                       .settled = QStringLiteral("Compra "),
                       .paymentRefused = QStringLiteral("No se pudo registrar el pago: "),
                       .chargeStored = QStringLiteral(" registrado"),
                       .chargeRefused = QStringLiteral("No se pudo registrar el recargo: ")}};
}

AccountDocument purchaseOf(const PayableRow& row) {
    const Purchase& purchase = row.purchase;
    return {purchase.id,   purchase.reference, row.supplierName,
            purchase.date, purchase.total,     purchase.paid};
}

QList<PayableRow> creditPurchases(AppDb& db) {
    return PayableRepository(&db).creditPurchases();
}

QList<AppColumn<PayableLine>> columns(const QList<AppColumn<PayableLine>>& figures) {
    return QList<AppColumn<PayableLine>>{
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
           } +
           figures;
}

}  // namespace

PayablesPage::PayablesPage(QWidget* parent)
    : AccountRowsPage(kModuleLabel, pageTexts(), purchaseOf,
                      columns(figureColumns(purchaseOf, QStringLiteral("Pagado"), false)),
                      kActionsWidth, parent) {
    load();
}

QList<AppListAction> PayablesPage::leadingActions(const PayableRow& row) {
    return {{QStringLiteral("visibility"), QStringLiteral("Ver estado de cuenta"),
             AppColorRole::muted, [this, row] { guarded(this, [&] { showDetail(row); }); }}};
}

void PayablesPage::load() {
    // The term comes from the UI thread's company, before the job leaves it.
    int termDays = PayableRepository::kDefaultTermDays;
    if (readBeforeLoad([&] { termDays = PayableRepository().defaultTermDays(); }))
        readLines(termDays, creditPurchases);
}
