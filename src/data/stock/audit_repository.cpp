#include "data/stock/audit_repository.h"

#include "data/models/row_fields.h"
#include "db/app_exec.h"

QList<InventoryAudit> AuditRepository::all() const {
    return RowFields::mapAll<InventoryAudit>(
        db().rawQuery(QStringLiteral("SELECT * FROM audits ORDER BY started_at DESC, id DESC")));
}
