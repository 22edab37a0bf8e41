/*
 * Turns a request body into a JSON object in two steps, a limit check on the raw text and then the
 * real parse, and reports each refusal as a UserError with its own sentence.
 */
#include "net/request_parser.h"

#include "core/json_limits.h"
#include "core/user_error.h"

namespace {
using Json = LanCodec::Json;
}  // namespace

LanCodec::Json RequestParser::parse(std::string_view body) {
    switch (JsonLimits(kMaxDepth, kMaxValues).check(body)) {
        case JsonLimits::Verdict::tooDeep:
            throw UserError(
                QStringLiteral("La solicitud de la caja está anidada demasiado hondo."));
        case JsonLimits::Verdict::tooMany:
            throw UserError(QStringLiteral("La solicitud de la caja trae demasiados valores."));
        case JsonLimits::Verdict::malformed:
            throw UserError(QStringLiteral("La solicitud de la caja no es JSON válido."));
        case JsonLimits::Verdict::fine:
            break;
    }
    // With exceptions off, a failed parse yields a discarded value, which is not an object, so the
    // check below refuses it too.
    const Json request = Json::parse(body, nullptr, false);
    if (!request.is_object())
        throw UserError(QStringLiteral("La solicitud de la caja no es un objeto JSON."));
    return request;
}
