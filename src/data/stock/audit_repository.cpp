#include "data/stock/audit_repository.h"

#include "core/user_error.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"

QList<InventoryAudit> AuditRepository::all() const {
    return RowFields::mapAll<InventoryAudit>(
        db().rawQuery(QStringLiteral("SELECT * FROM audits ORDER BY started_at DESC, id DESC")));
}

QHash<qint64, AuditSummary> AuditRepository::summaries() const {
    return {};
}

QList<AuditItem> AuditRepository::itemsOf(qint64) const {
    return {};
}

InventoryAudit AuditRepository::create(const QStringList&, const QString&, const QString&) const {
    throw UserError(QStringLiteral("No hay productos con existencia en esas categorías."));
}

void AuditRepository::setCount(qint64, std::optional<double>, const QString&) const {}

int AuditRepository::zeroUncounted(qint64) const {
    return 0;
}

int AuditRepository::finish(const InventoryAudit&, const QString&) const {
    return 0;
}

void AuditRepository::remove(qint64) const {}

QString AuditRepository::finishedSentence() {
    return QStringLiteral("Esa auditoría ya se finalizó.");
}
