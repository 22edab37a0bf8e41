/*
 * Fits the shared document editor to supplier orders: the setup brings the captions and date
 * limits, and the overrides translate between its generic lines and PurchaseOrderItem. Rows enter
 * through appendLines(), items() reads them back, and write() hands them to the repository through
 * store(), whose second callback reports the saved order.
 */
#include "ui/purchase_orders/purchase_order_editor.h"

#include "auth/auth_service.h"
#include "data/finance/purchase_order_repository.h"
#include "ui/purchase_orders/purchase_order_document.h"
#include "ui/purchase_orders/purchase_order_lines_card.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/dialogs/picker_product.h"
#include "ui/shared/feedback/app_toast.h"

namespace {

constexpr int kDaysAhead = 7;

// Whatever the day, the latest date allowed is the next 1 January. The picker's figure starts from
// the product's cost and not from its sale price, because an order is priced at what the supplier
// charges.
DocumentEditor::Setup orderSetup() {
    return {.data = {QStringLiteral("orderDetails"), QStringLiteral("local_shipping"),
                     QStringLiteral("Datos del pedido")},
            .party = {QStringLiteral("supplierBox"), QStringLiteral("Proveedor"),
                      QStringLiteral("A quién le vas a encargar la mercadería")},
            .noParty = PurchaseOrderDocument::kNoSupplier,
            .date = {QStringLiteral("expectedDate"), QStringLiteral("Fecha esperada"),
                     QStringLiteral("Cuándo debería llegar")},
            .noDate = QStringLiteral("Sin definir"),
            .daysAhead = kDaysAhead,
            .latestDate = [](const QDate& today) { return QDate(today.year() + 1, 1, 1); },
            .total = {QStringLiteral("orderTotal"), QStringLiteral("save"),
                      QStringLiteral("Total del pedido")},
            .saveName = QStringLiteral("saveOrder"),
            .saveCaption = QStringLiteral("Guardar pedido"),
            .picker = {QStringLiteral("Agregar productos al pedido"),
                       QStringLiteral("Marcá todo lo que le vas a encargar y ajustá cantidades."),
                       QStringLiteral("Costo pedido"), QStringLiteral("Costo actual")},
            .pickedFigure = [](const PickerProduct& product) { return product.cost; }};
}

}  // namespace

PurchaseOrderEditor::PurchaseOrderEditor(int gap, std::function<void(const PurchaseOrder&)> onSaved,
                                         QWidget* parent)
    : DocumentEditor(orderSetup(), new PurchaseOrderLinesCard, nullptr, gap, parent),
      onSaved_(std::move(onSaved)) {}

// The reverse of appendItems(): a line's `unit` is the cost of one unit, so it lands where the
// item keeps its cost.
QList<PurchaseOrderItem> PurchaseOrderEditor::items() const {
    return linesAs<PurchaseOrderItem>([](const DocumentLine& line) {
        return PurchaseOrderItem{line.productId, line.code, line.name, line.qty, line.unit};
    });
}

void PurchaseOrderEditor::appendItems(const QList<PurchaseOrderItem>& items) {
    QList<DocumentLine> lines;
    for (const PurchaseOrderItem& item : items)
        lines.append({item.productId, item.code, item.name, item.qty, item.cost});
    appendLines(lines);
}

// The picker's `price` is the figure captioned "Costo pedido", so it becomes the line's cost. What
// the picker had on show is not needed here.
void PurchaseOrderEditor::appendPicked(const QList<PickedRow>& rows, const Shown&) {
    QList<DocumentLine> picked;
    for (const PickedRow& row : rows)
        picked.append({row.productId, row.code, row.name, row.qty, row.price});
    appendLines(picked);
}

// Everything the save needs is read from the editor first and captured by value. The storing
// callback therefore works on these copies alone and doesn't reach back into the editor.
void PurchaseOrderEditor::write() {
    const QString expected = storedDate();
    const QList<PurchaseOrderItem> ordered = items();
    const std::optional<qint64> supplierId = partyId();
    const QString supplierName = partyName();
    const std::optional<qint64> user = AuthService::instance().currentUserId();
    store<PurchaseOrder>(
        [=](AppDb& db) {
            return PurchaseOrderRepository(&db).create(expected, ordered, supplierId, supplierName,
                                                       user);
        },
        [this](const PurchaseOrder& order) {
            // The supplier is forgotten before onSaved_ runs, so whoever listens doesn't find the
            // saved order's supplier still chosen.
            forgetParty();
            onSaved_(order);
            AppToast::success(
                this, QStringLiteral("Pedido ") + order.reference + QStringLiteral(" guardado"));
        });
}
