/*
 * Holds a writer that is fed one row at a time to the text of the encoder that takes them all
 * together. samples() supplies the row sets, written() pushes one set through a new LanRowsWriter,
 * and both tests run every pairing of shape and set. The first test compares the bytes and then
 * the decoded rows. The second takes the length it has just measured as the limit, so no size is
 * written by hand.
 */
#include "net/lan_rows_writer.h"

#include "core/user_error.h"
#include "support/message_of.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

// The rows a principal writes as it reads them must read on the register
// exactly as the rows LanCodec encodes whole, in both shapes, and be refused
// at the byte their text passes the limit.

namespace {

using Json = LanCodec::Json;
using Shape = LanCodec::RowShape;

constexpr Shape kShapes[] = {Shape::objects, Shape::arrays};

// Every row points at the same RowColumns, so each list in values must follow the order of names.
Rows rowsOf(const QStringList& names, const QList<QVariantList>& values) {
    const auto columns = std::make_shared<const RowColumns>(names);
    Rows rows;
    for (const QVariantList& row : values)
        rows.append(Row(columns, row));
    return rows;
}

QVariant text(const char16_t* utf16) {
    return QString::fromUtf16(utf16);
}

// A text longer than the writer's slice, with a pair of surrogates across
// the slices' border and escapes on both sides of it.
QString longText() {
    // 65,535 letters fill positions 0 to 65,534, so the emoji's first surrogate falls at 65,535
    // and its second at 65,536, the start of the next 64 Ki units.
    QString text(64 * 1024 - 1, QLatin1Char('a'));
    text += QString::fromUtf16(u"\U0001F600");
    text += QStringLiteral("\"\n\\ fin");
    return text;
}

// Each call uses a new writer, so no text or count carries over between calls. A refusal leaves
// through this function, which the limit test relies on.
std::string written(const Rows& rows, Shape shape, std::size_t limit = LanRowsWriter::kLimitBytes) {
    LanRowsWriter writer(shape, limit);
    for (const Row& row : rows)
        writer.add(row);
    return writer.take();
}

// Built once and shared by reference. The sets cover no rows at all, the ends of the integer
// range, reals that JSON has no number for, control characters, halves of surrogate pairs on their
// own, bytes with a zero among them, and column names that need escaping themselves.
const QList<Rows>& samples() {
    static const QList<Rows> kSamples{
        Rows(),
        rowsOf({QStringLiteral("n")}, {{qint64(1)}}),
        rowsOf({QStringLiteral("int"), QStringLiteral("real"), QStringLiteral("null")},
               {{std::numeric_limits<qint64>::min(), 0.1, QVariant()},
                {std::numeric_limits<qint64>::max(), 2.0, QVariant()},
                {qint64(0), -0.0, QVariant()},
                {qint64(-1), 1e300, QVariant()},
                {qint64(7), std::numeric_limits<double>::quiet_NaN(), QVariant()},
                {qint64(8), std::numeric_limits<double>::infinity(), QVariant()}}),
        rowsOf({QStringLiteral("text")},
               {QVariantList{QStringLiteral("")},
                QVariantList{QStringLiteral("Café \"El Sol\" / 10% \\ ñandú")},
                QVariantList{QString::fromLatin1("\x01\x08\x09\x0a\x0c\x0d\x1f\x7f", 8)},
                QVariantList{QString(QChar(0)).append(QStringLiteral("tras el cero"))},
                QVariantList{text(u"emoji \U0001F600 y más")},
                QVariantList{
                    QString(QChar(0xD83D)).append(QStringLiteral(" sola ")).append(QChar(0xDE00))},
                QVariantList{longText()}}),
        rowsOf({QStringLiteral("bytes")},
               {QVariantList{QByteArray("")}, QVariantList{QByteArray("\x00\xff", 2)},
                QVariantList{QByteArray("abcd")}}),
        rowsOf({QStringLiteral("nombre \"raro\"\n"), QString::fromUtf16(u"año")},
               {{QStringLiteral("x"), qint64(1)}, {QVariant(), QByteArray("z")}}),
    };
    return kSamples;
}

}  // namespace

TEST(LanRowsWriter, WritesTheTextLanCodecWouldInEitherShape) {
    for (const Shape shape : kShapes) {
        for (const Rows& rows : samples()) {
            const std::string expected = LanCodec::dumped(LanCodec::encodeRows(rows, shape));
            EXPECT_EQ(written(rows, shape), expected) << expected.substr(0, 120);
            // And it reads back as the same rows.
            EXPECT_EQ(LanCodec::decodeRows(Json::parse(written(rows, shape))),
                      LanCodec::decodeRows(Json::parse(expected)));
        }
    }
}

TEST(LanRowsWriter, RefusesTheTextFromTheFirstByteOverItsLimit) {
    for (const Shape shape : kShapes) {
        for (const Rows& rows : samples()) {
            // Measured under the default limit first. A text of 500 bytes must then pass with a
            // limit of 500 and be refused with 499.
            const std::size_t size = written(rows, shape).size();
            EXPECT_EQ(written(rows, shape, size).size(), size);
            EXPECT_EQ(messageOf([&] { written(rows, shape, size - 1); }),
                      LanRowsWriter::tooLargeSentence())
                << written(rows, shape).substr(0, 120);
        }
    }
}
