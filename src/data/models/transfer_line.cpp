/*
 * Builds transfer lines from two kinds of row. A shared helper reads the descriptive columns, then
 * each factory adds its own quantities: the stock on offer for a product, or the sent, received
 * and damaged amounts for a stored line.
 */
#include "data/models/transfer_line.h"

#include "core/money.h"
#include "data/models/row_fields.h"

#include <cmath>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kUnidad = QStringLiteral("Unidad");

TransferLine describedBy(const Row& row) {
    using F = RowFields;
    TransferLine line;
    line.code = F::text(row, QStringLiteral("code"));
    line.name = F::text(row, QStringLiteral("name"));
    line.category = F::text(row, QStringLiteral("category"), kGeneral);
    line.unit = F::text(row, QStringLiteral("unit"), kUnidad);
    line.cost = F::number(row, QStringLiteral("cost"));
    line.price = F::number(row, QStringLiteral("price"));
    line.exempt = F::flag(row, QStringLiteral("exempt"));
    return line;
}

}  // namespace

TransferLine TransferLine::fromProduct(const Row& row) {
    TransferLine line = describedBy(row);
    line.stock = RowFields::number(row, QStringLiteral("stock"));
    return line;
}

TransferLine TransferLine::fromMap(const Row& row) {
    using F = RowFields;
    TransferLine line = describedBy(row);
    line.qty = F::number(row, QStringLiteral("qty"));
    line.receivedQty = F::number(row, QStringLiteral("received_qty"));
    line.damagedQty = F::number(row, QStringLiteral("damaged_qty"));
    return line;
}

bool TransferLine::hasDifference() const {
    // The tolerance keeps tiny rounding gaps between fractional quantities from counting, in
    // either direction. Sending 10 and receiving 10 with 1 damaged is still a difference: |10 −
    // 10| is 0, but 1 > 0.
    return std::abs(qty - receivedQty) > Money::kQuantityTolerance || damagedQty > 0;
}
