#include "selling/lan_sale_operation.h"

#include "core/user_error.h"
#include "data/sales/fiscal_exception.h"
#include "db/db_error.h"
#include "net/lan_server.h"
#include "selling/lan_sale_request.h"
#include "selling/register_closed_error.h"
#include "selling/sale_recorder.h"

namespace {
using Json = LanCodec::Json;
}  // namespace

void LanSaleOperation::offerOn(LanServer& server) {
    server.offer(kOp, &LanSaleOperation::serve);
}

Json LanSaleOperation::requestOf(const SaleRequest& request) {
    return LanSaleRequest::toJson(kOp, request);
}

Json LanSaleOperation::serve(AppDb& db, const Json& request) {
    const SaleRequest sale = LanSaleRequest::fromJson(request);
    Json answer = Json::object();
    try {
        answer["sale"] = LanCodec::encodeRow(SaleRecorder(db).record(sale).toMap());
    } catch (const UserError& refusal) {
        answer["refused"] = refusal.message().toStdString();
        answer["fiscal"] = dynamic_cast<const FiscalException*>(&refusal) != nullptr;
        answer["registerClosed"] = dynamic_cast<const RegisterClosedError*>(&refusal) != nullptr;
    }
    return answer;
}

SaleOutcome LanSaleOperation::readAnswer(const Json& answer) {
    try {
        if (answer.is_object() && answer.contains("sale"))
            return SaleOutcome::savedAs(Sale::fromMap(LanCodec::decodeRow(answer["sale"])));
        if (answer.is_object() && answer.contains("refused")) {
            const QString refusal = LanCodec::requiredText(answer, "refused");
            if (LanCodec::optionalFlag(answer, "registerClosed"))
                return SaleOutcome::registerClosedBy(refusal);
            return SaleOutcome::refusedFor(refusal, LanCodec::optionalFlag(answer, "fiscal"));
        }
    } catch (const UserError&) {
        // A member of the wrong kind: an answer of another shape.
    } catch (const DbError&) {
        // A sale row that does not map: the same.
    }
    throw UserError(QStringLiteral(
        "Falló la conexión con la PC principal: la respuesta no tiene la forma esperada."));
}
