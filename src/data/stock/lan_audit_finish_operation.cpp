/*
 * Finishes a stock count over the LAN in one round trip. At the register, ask() packs the count's
 * id and the user's name; at the principal, serve() unpacks them, loads the count from the
 * database there and hands it to AuditRepository::finish(). The two ends agree through key names
 * written out in both, so a key changed in one must change in the other.
 */
#include "data/stock/lan_audit_finish_operation.h"

#include "core/user_error.h"
#include "data/models/inventory_audit.h"
#include "data/stock/audit_repository.h"
#include "db/app_exec.h"
#include "net/lan_server.h"
#include "net/offered_op.h"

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
    const std::optional<Json> answer = OfferedOp::ask(principal, request);
    // None is not the same as 0: an answer of 0 means the count was finished and no line was
    // applied.
    if (!answer)
        return std::nullopt;
    return static_cast<int>(OfferedOp::integerIn(*answer, "applied"));
}
