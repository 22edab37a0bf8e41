/*
 * Sends a piece of work through a RemoteDb and turns a refusal without a database code, or an
 * answer lacking the expected number, into a UserError.
 */
#include "net/offered_op.h"

#include "core/user_error.h"
#include "net/remote_db.h"
#include "net/remote_db_unavailable.h"

std::optional<LanCodec::Json> OfferedOp::ask(RemoteDb& principal, const LanCodec::Json& request) {
    try {
        return principal.sendIfOffered(request);
    } catch (const RemoteDbUnavailable& failure) {
        if (failure.answered() && failure.principalCode() == 0)
            throw UserError(failure.message());
        throw;
    }
}

qint64 OfferedOp::integerIn(const LanCodec::Json& answer, const char* key) {
    // optionalInteger is asked only of an object; any other answer counts as having no number.
    const std::optional<qint64> value =
        answer.is_object() ? LanCodec::optionalInteger(answer, key) : std::nullopt;
    if (!value)
        throw UserError(QStringLiteral(
            "Falló la conexión con la PC principal: la respuesta no tiene la forma esperada."));
    return *value;
}
