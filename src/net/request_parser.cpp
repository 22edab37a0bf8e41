#include "net/request_parser.h"

#include "core/user_error.h"

#include <string>

namespace {

using Json = LanCodec::Json;

// Counts nesting and values; stops the parse at the first limit it meets.
class Limits {
public:
    enum class Verdict { fine, tooDeep, tooMany, malformed };

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(Json::number_integer_t) { return value(); }
    bool number_unsigned(Json::number_unsigned_t) { return value(); }
    bool number_float(Json::number_float_t, const std::string&) { return value(); }
    bool string(std::string&) { return value(); }
    bool binary(Json::binary_t&) { return value(); }
    bool start_object(std::size_t) { return open(); }
    bool key(std::string&) { return true; }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        verdict_ = Verdict::malformed;
        return false;
    }

    Verdict verdict() const { return verdict_; }

private:
    bool value() {
        if (++values_ <= RequestParser::kMaxValues)
            return true;
        verdict_ = Verdict::tooMany;
        return false;
    }
    bool open() {
        if (++depth_ > RequestParser::kMaxDepth) {
            verdict_ = Verdict::tooDeep;
            return false;
        }
        return value();
    }
    bool close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    std::size_t values_ = 0;
    Verdict verdict_ = Verdict::fine;
};

}  // namespace

LanCodec::Json RequestParser::parse(std::string_view body) {
    Limits limits;
    Json::sax_parse(body, &limits);
    switch (limits.verdict()) {
        case Limits::Verdict::tooDeep:
            throw UserError(
                QStringLiteral("La solicitud de la caja está anidada demasiado hondo."));
        case Limits::Verdict::tooMany:
            throw UserError(QStringLiteral("La solicitud de la caja trae demasiados valores."));
        case Limits::Verdict::malformed:
            throw UserError(QStringLiteral("La solicitud de la caja no es JSON válido."));
        case Limits::Verdict::fine:
            break;
    }
    const Json request = Json::parse(body, nullptr, false);
    if (!request.is_object())
        throw UserError(QStringLiteral("La solicitud de la caja no es un objeto JSON."));
    return request;
}
