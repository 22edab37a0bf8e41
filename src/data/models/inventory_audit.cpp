#include "data/models/inventory_audit.h"

#include "data/models/row_fields.h"

InventoryAudit InventoryAudit::fromMap(const Row& row) {
    using F = RowFields;
    InventoryAudit audit;
    audit.id = F::optionalId(row, QStringLiteral("id"));
    audit.reference = F::requiredText(row, QStringLiteral("reference"));
    audit.name = F::text(row, QStringLiteral("name"));
    audit.categories = F::text(row, QStringLiteral("categories"));
    audit.startedAt = F::requiredMoment(row, QStringLiteral("started_at"));
    audit.status = F::text(row, QStringLiteral("status"), kOpen);
    audit.userName = F::text(row, QStringLiteral("user_name"));
    return audit;
}
