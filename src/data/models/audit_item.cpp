/*
 * Reads a count line from its row and works out how far the count is from the snapshot.
 */
#include "data/models/audit_item.h"

#include "data/models/record_columns.h"

#include <cmath>

const RecordColumns<AuditItem>& AuditItem::columns() {
    // The column "counted" is listed twice: once to check that it holds a number or null, once to
    // fill the field.
    static const RecordColumns<AuditItem> table{
        {"id", &AuditItem::id},
        {"product_id", &AuditItem::productId, ColumnRule::required},
        {"counted", ColumnCheck::numberOrNull},
        {"code", &AuditItem::code},
        {"name", &AuditItem::name},
        {"category", &AuditItem::category},
        {"unit", &AuditItem::unit},
        {"location", &AuditItem::location},
        {"system_qty", &AuditItem::systemQty},
        {"counted", &AuditItem::counted},
        {"cost", &AuditItem::cost},
        {"note", &AuditItem::note},
    };
    return table;
}

double AuditItem::difference() const {
    if (!counted)
        return 0;
    const double difference = *counted - systemQty;
    // Snapping to exactly 0 lets isBalanced compare with 0: a count of 0.3 against a snapshot of
    // 0.1 + 0.2 is off by about 5.6e-17.
    return std::abs(difference) <= kTolerance ? 0 : difference;
}
