#include "data/stock/lan_audit_finish_operation.h"

#include "core/user_error.h"
#include "data/models/inventory_audit.h"
#include "data/stock/audit_repository.h"
#include "db/app_exec.h"
#include "net/lan_server.h"
#include "net/remote_db.h"
#include "net/remote_db_unavailable.h"

namespace {
using Json = LanCodec::Json;
}  // namespace

void LanAuditFinishOperation::offerOn(LanServer& server) {
    server.offer(kOp, &LanAuditFinishOperation::serve);
}

Json LanAuditFinishOperation::serve(AppDb& db, const Json& request) {
    const std::optional<qint64> auditId = LanCodec::optionalInteger(request, "auditId");
    if (!auditId)
        throw UserError(QStringLiteral("La solicitud de la caja no es válida."));
    const AuditRepository audits(&db);
    const std::optional<InventoryAudit> audit = audits.byId(*auditId);
    if (!audit)
        throw UserError(AuditRepository::goneSentence());
    Json answer = Json::object();
    answer["applied"] = audits.finish(*audit, LanCodec::optionalText(request, "userName"));
    return answer;
}

std::optional<int> LanAuditFinishOperation::ask(RemoteDb& principal, qint64 auditId,
                                                const QString& userName) {
    Json request = LanCodec::request(kOp);
    request["auditId"] = auditId;
    request["userName"] = userName.toStdString();
    std::optional<Json> answer;
    try {
        answer = principal.sendIfOffered(request);
    } catch (const RemoteDbUnavailable& failure) {
        // The principal's refusal of the count (finished, gone) reads as it
        // does on the principal itself; a failure of its database stays one.
        if (failure.answered() && failure.principalCode() == 0)
            throw UserError(failure.message());
        throw;
    }
    if (!answer)
        return std::nullopt;
    const std::optional<qint64> applied =
        answer->is_object() ? LanCodec::optionalInteger(*answer, "applied") : std::nullopt;
    if (!applied)
        throw UserError(QStringLiteral(
            "Falló la conexión con la PC principal: la respuesta no tiene la forma esperada."));
    return static_cast<int>(*applied);
}
