#include "data/models/repair_part.h"

#include "data/models/row_fields.h"

RepairPart RepairPart::fromMap(const Row& row) {
    using F = RowFields;
    RepairPart part;
    part.id = F::optionalId(row, QStringLiteral("id"));
    part.productId = F::optionalId(row, QStringLiteral("product_id"));
    part.code = F::text(row, QStringLiteral("code"));
    part.name = F::text(row, QStringLiteral("name"));
    part.qty = F::number(row, QStringLiteral("qty"), 1);
    part.cost = F::number(row, QStringLiteral("cost"));
    part.price = F::number(row, QStringLiteral("price"));
    part.taken = F::flag(row, QStringLiteral("taken"));
    return part;
}

Row RepairPart::toMap(qint64 repairId) const {
    Row row{
        {QStringLiteral("repair_id"), repairId},
        {QStringLiteral("product_id"), RowFields::idValue(productId)},
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), name},
        {QStringLiteral("qty"), qty},
        {QStringLiteral("cost"), cost},
        {QStringLiteral("price"), price},
        {QStringLiteral("taken"), RowFields::flagValue(taken)},
    };
    if (id)
        row.insert(QStringLiteral("id"), *id);
    return row;
}

RepairPart RepairPart::copyWith(bool isTaken) const {
    RepairPart part = *this;
    part.taken = isTaken;
    return part;
}

bool RepairPart::fromStock() const {
    return productId.has_value() || !code.isEmpty();
}
