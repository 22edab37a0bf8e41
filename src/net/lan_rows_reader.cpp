/*
 * Parses a rows reply in one pass with a state machine driven by nlohmann's SAX events. Each
 * handler looks at place_, accepts the event only if it fits there, and moves place_ on; returning
 * false ends the parse. The order of the text matters: `ok` must come before `result`, and
 * `columns` before `rows`, because rows are checked against the column names as they close. read()
 * hands out the rows only when the parse succeeded and the machine reached its end, so a partly
 * read reply is never returned.
 */
#include "net/lan_rows_reader.h"

#include "net/lan_codec.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace {

using Json = LanCodec::Json;

QString textOf(const std::string& text) {
    return text.empty() ? QStringLiteral("") : QString::fromStdString(text);
}

// Follows the reply's one expected shape; any event off it stops the parse.
class RowsSax {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return value(QVariant()); }
    bool boolean(bool flag) { return value(flag); }
    bool number_integer(number_integer_t n) { return value(static_cast<qint64>(n)); }
    // The parser reports non-negative integers here and negative ones to number_integer.
    bool number_unsigned(number_unsigned_t n) {
        // A qint64 ends at 9223372036854775807; 9223372036854775808 would wrap to a negative
        // number in the cast, so it is kept as a double, with a double's precision.
        if (n > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return value(static_cast<double>(n));
        return value(static_cast<qint64>(n));
    }
    bool number_float(number_float_t n, const string_t&) { return value(n); }
    bool binary(binary_t&) { return false; }

    bool string(string_t& text) {
        switch (place_) {
            case Place::columns:
                names_ << textOf(text);
                return true;
            case Place::bytesValue: {
                // Strict decoding: one character outside the base64 alphabet fails the whole reply
                // rather than being skipped.
                const auto decoded = QByteArray::fromBase64Encoding(
                    QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    return false;
                place_ = Place::bytesEnd;
                row_.append(decoded.decoded.isNull() ? QByteArray("") : decoded.decoded);
                return true;
            }
            default:
                return value(textOf(text));
        }
    }

    bool start_object(std::size_t) {
        switch (place_) {
            case Place::start:
                place_ = Place::top;
                return true;
            case Place::resultValue:
                place_ = Place::result;
                return true;
            // An object inside a row can only be a byte string. {"$bytes":"AQI="} goes from row to
            // bytesKey, bytesValue and bytesEnd, appends the bytes 01 02, and returns to row when
            // it closes. An empty object or a second key has no case to match and stops the parse.
            case Place::row:
                place_ = Place::bytesKey;
                return true;
            default:
                return false;
        }
    }

    bool key(string_t& name) {
        switch (place_) {
            case Place::top:
                if (name == "ok") {
                    place_ = Place::okValue;
                    return true;
                }
                // ok_ is set only by a true `ok` already read, so a result that comes first is
                // left to the general reading.
                if (name == "result" && ok_) {
                    place_ = Place::resultValue;
                    return true;
                }
                return false;
            case Place::result:
                if (name == "columns" && !columnsRead_) {
                    place_ = Place::columnsValue;
                    return true;
                }
                // Rows need the names first, as end_array() checks each row's length against them.
                if (name == "rows" && columnsRead_ && !rowsRead_) {
                    place_ = Place::rowsValue;
                    return true;
                }
                return false;
            case Place::bytesKey:
                if (name != "$bytes")
                    return false;
                place_ = Place::bytesValue;
                return true;
            default:
                return false;
        }
    }

    bool end_object() {
        switch (place_) {
            case Place::bytesEnd:
                place_ = Place::row;
                return true;
            case Place::result:
                // Since rows are accepted only after columns, this one flag shows that both were
                // read.
                if (!rowsRead_)
                    return false;
                place_ = Place::top;
                done_ = true;
                return true;
            case Place::top:
                place_ = Place::end;
                // Fails a reply such as {"ok":true}, which closes without a result.
                return done_;
            default:
                return false;
        }
    }

    bool start_array(std::size_t) {
        switch (place_) {
            case Place::columnsValue:
                place_ = Place::columns;
                return true;
            case Place::rowsValue:
                place_ = Place::rows;
                return true;
            case Place::rows:
                place_ = Place::row;
                row_.clear();
                row_.reserve(names_.size());
                return true;
            default:
                return false;
        }
    }

    bool end_array() {
        switch (place_) {
            case Place::columns:
                // Names given twice are merged as LanCodec merges them.
                if (QSet<QString>(names_.cbegin(), names_.cend()).size() != names_.size())
                    return false;
                // Built once, when the list of names closes, and handed to every row instead of a
                // copy of the names.
                columns_ = std::make_shared<const RowColumns>(names_);
                columnsRead_ = true;
                place_ = Place::result;
                return true;
            case Place::row:
                // A value is paired with its column by position, so a row of two values under
                // three names cannot be placed and fails the reply.
                if (row_.size() != names_.size())
                    return false;
                rows_.append(Row(columns_, std::exchange(row_, {})));
                place_ = Place::rows;
                return true;
            case Place::rows:
                rowsRead_ = true;
                place_ = Place::result;
                return true;
            default:
                return false;
        }
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    // Guards the end state on its own, besides the parser's own verdict.
    bool whole() const { return place_ == Place::end && done_; }
    // Moves the rows out, so it is to be called once, after whole() has held.
    Rows take() { return std::move(rows_); }

private:
    // What has just been opened or is expected next. A new place needs a case in each handler that
    // may meet it, because the default branches refuse.
    enum class Place {
        start,
        top,
        okValue,
        resultValue,
        result,
        columnsValue,
        columns,
        rowsValue,
        rows,
        row,
        bytesKey,
        bytesValue,
        bytesEnd,
        end,
    };

    // Shared end of all the scalar events. At okValue anything but a boolean true stops the parse,
    // so 1 or "true" does not pass; inside a row the value becomes the next cell; anywhere else a
    // scalar is out of place.
    bool value(QVariant v) {
        if (place_ == Place::okValue) {
            ok_ = v.typeId() == QMetaType::Bool && v.toBool();
            place_ = Place::top;
            return ok_;
        }
        if (place_ != Place::row)
            return false;
        row_.append(std::move(v));
        return true;
    }

    Place place_ = Place::start;
    bool ok_ = false;
    bool columnsRead_ = false;
    bool rowsRead_ = false;
    bool done_ = false;
    // Gathers the column names, then serves as the width that every row must have.
    QStringList names_;
    std::shared_ptr<const RowColumns> columns_;
    QVariantList row_;
    Rows rows_;
};

}  // namespace

std::optional<Rows> LanRowsReader::read(const std::string& reply) {
    RowsSax sax;
    // Both checks return none rather than throw, which leaves the caller free to read the same
    // text another way.
    if (!Json::sax_parse(reply, &sax) || !sax.whole())
        return std::nullopt;
    return sax.take();
}
