/*
 * Sets up the shared account page for purchases on credit. The wording, the mapping of a row to a
 * document, the query and the cell's look are handed to the AccountRowsPage constructor, and the
 * first load() follows once that is done. leadingActions() supplies the button that opens a row's
 * statement.
 */
#include "ui/payables/payables_page.h"

#include "ui/shared/actions/guarded.h"

namespace {

constexpr int kActionsWidth = 136;
const QString kTruck = QStringLiteral("local_shipping");

// Designated initialisers must keep the order in which AccountWords declares its fields. Some
// toasts are fragments: "Compra " ends with a space and " registrado" begins with one, so those
// spaces belong to the sentences built from them.
AccountWords pageWords() {
    return {.icon = QStringLiteral("account_balance"),
            .title = QStringLiteral("Cuentas por pagar"),
            .subtitle = QStringLiteral(
                "A quién le debés, cuánto y para cuándo. Pagá a tiempo y evitá recargos."),
            .listIcon = kTruck,
            .listTitle = QStringLiteral("Compras al crédito"),
            .searchHint = QStringLiteral("Buscar por proveedor o número de compra..."),
            .nothingOwed = QStringLiteral("No le debés a nadie"),
            .nothingOwedDetail = QStringLiteral("Todas las compras están pagadas."),
            .tiles = {.document = QStringLiteral("compra"),
                      .nobodyLate = QStringLiteral("Estás al día"),
                      .chargesNote = QStringLiteral("Lo que te costó atrasarte"),
                      .partyIcon = kTruck,
                      .parties = QStringLiteral("Proveedores")},
            .document = QStringLiteral("Compra"),
            .party = QStringLiteral("Proveedor"),
            .documentDate = QStringLiteral("Fecha de la compra"),
            .documentTotal = QStringLiteral("Total de la compra"),
            .paid = QStringLiteral("Pagado"),
            .payments = QStringLiteral("Pagos"),
            .noPayments = QStringLiteral("Todavía no le has pagado nada."),
            .statementTitle = QStringLiteral("Estado de la compra"),
            .payAction = QStringLiteral("Pagar"),
            .payTitle = QStringLiteral("Pagar al proveedor"),
            .paidBefore = QStringLiteral("Ya pagado"),
            .owedNow = QStringLiteral("Debés ahora"),
            .rest = QStringLiteral("Te quedaría"),
            .amount = QStringLiteral("Monto del pago *"),
            .tooMuch = QStringLiteral("Es más de lo que debés"),
            .methods = {QStringLiteral("Efectivo"), QStringLiteral("Transferencia"),
                        AccountPaymentDialog::kCheque, QStringLiteral("Tarjeta")},
            .chargeTitle = QStringLiteral("Registrar recargo del proveedor"),
            .chargeSubtitle = QStringLiteral(
                "Lo que el proveedor te cargó de más por atraso. Suma a lo que le debés."),
            .chargeButton = QStringLiteral("Registrar recargo"),
            .reasonHint = QStringLiteral("Ej. Intereses por mora"),
            .toasts = {.paymentStored = QStringLiteral("Pago registrado"),
                       .settled = QStringLiteral("Compra "),
                       .paymentRefused = QStringLiteral("No se pudo registrar el pago: "),
                       .chargeStored = QStringLiteral(" registrado"),
                       .chargeRefused = QStringLiteral("No se pudo registrar el recargo: ")}};
}

// The values go in by position: reference before supplier, total before paid. Two neighbours of
// the same type, if swapped, would still compile and show under the wrong heading.
AccountDocument purchaseOf(const PayableRow& row) {
    const Purchase& purchase = row.purchase;
    return {purchase.id,   purchase.reference, row.supplierName,
            purchase.date, purchase.total,     purchase.paid};
}

void dressSupplier(AppCell& cell, const PayableLine&) {
    cell.icon = kTruck;
}

}  // namespace

PayablesPage::PayablesPage(QWidget* parent)
    : AccountRowsPage(kModuleLabel, pageWords(),
                      {purchaseOf, &PayableRepository::creditPurchases, dressSupplier,
                       kActionsWidth, CardFigures::all},
                      parent) {
    // Called from this constructor's body, when the object is already a PayablesPage: a virtual
    // call made inside the base constructor would not reach leadingActions() below.
    load();
}

// The button keeps its own copy of the row, since the reference may be gone by the time of the
// click. The inner [&] refers to that copy, so it has to run within the click.
QList<AppListAction> PayablesPage::leadingActions(const PayableRow& row) {
    return {{QStringLiteral("visibility"), QStringLiteral("Ver estado de cuenta"),
             AppColorRole::muted, [this, row] { guarded(this, [&] { showDetail(row); }); }}};
}
