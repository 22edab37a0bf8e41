#include "net/lan_rows_writer.h"

#include "core/user_error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace {

// Long texts are converted to UTF-8 a slice at a time, so that no whole copy
// of them is made on the way into the reply.
constexpr qsizetype kSliceChars = 64 * 1024;
// Past this size the text takes room for all it may grow to at once: a block
// that large is mapped, not filled, so it costs only the pages written, and
// growing never copies the text. The envelope of the reply fits in it too.
constexpr std::size_t kWholeRoomFrom = 1024 * 1024;
constexpr std::size_t kEnvelopeBytes = 64;

// How JSON writes a byte of text that cannot stand as itself, as
// nlohmann::json writes it.
std::string_view escapeOf(unsigned char c, std::array<char, 8>& buffer) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            break;
    }
    static const char kHex[] = "0123456789abcdef";
    buffer = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xf]};
    return {buffer.data(), 6};
}

bool standsAsItself(unsigned char c) {
    return c >= 0x20 && c != '"' && c != '\\';
}

}  // namespace

LanRowsWriter::LanRowsWriter(LanCodec::RowShape shape, std::size_t limit)
    : shape_(shape), limit_(limit) {}

QString LanRowsWriter::tooLargeSentence() {
    return QStringLiteral(
        "La respuesta pasa de 64 MB, más de lo que la PC principal manda de una vez, y no se "
        "envió.");
}

void LanRowsWriter::requireRoom(std::size_t more) const {
    if (text_.size() + more > limit_)
        throw UserError(tooLargeSentence());
}

void LanRowsWriter::append(std::string_view piece) {
    requireRoom(piece.size());
    if (text_.size() + piece.size() > kWholeRoomFrom && text_.capacity() < limit_)
        text_.reserve(limit_ + kEnvelopeBytes);
    text_.append(piece);
}

void LanRowsWriter::begin(const Row& row) {
    if (shape_ == LanCodec::RowShape::objects) {
        append("[");
        return;
    }
    append(R"({"columns":[)");
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i > 0)
            append(",");
        text(row.columns().at(i));
    }
    append(R"(],"rows":[)");
}

void LanRowsWriter::add(const Row& row) {
    if (rows_++ == 0)
        begin(row);
    else
        append(",");
    const bool objects = shape_ == LanCodec::RowShape::objects;
    append(objects ? "{" : "[");
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i > 0)
            append(",");
        if (objects) {
            text(row.columns().at(i));
            append(":");
        }
        value(row.values().at(i));
    }
    append(objects ? "}" : "]");
}

std::string LanRowsWriter::take() {
    if (rows_ == 0)
        append(shape_ == LanCodec::RowShape::objects ? "[]" : R"({"columns":[],"rows":[]})");
    else
        append(shape_ == LanCodec::RowShape::objects ? "]" : "]}");
    rows_ = 0;
    return std::exchange(text_, {});
}

void LanRowsWriter::value(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        append("null");
        return;
    }
    switch (value.typeId()) {
        case QMetaType::LongLong: {
            std::array<char, 24> digits{};
            const auto written =
                std::to_chars(digits.data(), digits.data() + digits.size(), value.toLongLong());
            append({digits.data(), static_cast<std::size_t>(written.ptr - digits.data())});
            return;
        }
        case QMetaType::QString:
            text(*static_cast<const QString*>(value.constData()));
            return;
        case QMetaType::QByteArray:
            bytes(*static_cast<const QByteArray*>(value.constData()));
            return;
        default:
            append(LanCodec::dumped(LanCodec::encodeValue(value)));
    }
}

void LanRowsWriter::text(QStringView text) {
    // Every character takes at least a byte: a text that cannot fit is
    // refused before any of it is converted.
    requireRoom(static_cast<std::size_t>(text.size()) + 2);
    append("\"");
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(kSliceChars, text.size() - at);
        // A pair of surrogates stays in one slice.
        if (at + length < text.size() && text.at(at + length - 1).isHighSurrogate())
            ++length;
        escaped(text.mid(at, length).toUtf8());
        at += length;
    }
    append("\"");
}

void LanRowsWriter::escaped(const QByteArray& utf8) {
    std::array<char, 8> buffer{};
    const char* run = utf8.constData();
    const char* const end = run + utf8.size();
    for (const char* at = run; at < end; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        if (standsAsItself(c))
            continue;
        append({run, static_cast<std::size_t>(at - run)});
        append(escapeOf(c, buffer));
        run = at + 1;
    }
    append({run, static_cast<std::size_t>(end - run)});
}

void LanRowsWriter::bytes(const QByteArray& bytes) {
    static constexpr std::string_view kOpen = R"({"$bytes":")";
    static constexpr std::string_view kClose = R"("})";
    const auto encoded = static_cast<std::size_t>((bytes.size() + 2) / 3 * 4);
    requireRoom(kOpen.size() + encoded + kClose.size());
    append(kOpen);
    const QByteArray base64 = bytes.toBase64();
    append({base64.constData(), static_cast<std::size_t>(base64.size())});
    append(kClose);
}
