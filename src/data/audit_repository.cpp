/*
 * Lists the stored inventory audits, latest start first; equal starts put the higher id first.
 */
#include "data/audit_repository.h"

#include "data/db/app_exec.h"
#include "data/models/row_fields.h"

QList<InventoryAudit> AuditRepository::all() const {
    return RowFields::mapAll<InventoryAudit>(
        db().rawQuery(QStringLiteral("SELECT * FROM audits ORDER BY started_at DESC, id DESC")));
}
