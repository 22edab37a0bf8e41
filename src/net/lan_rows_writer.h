#pragma once

#include "db/row.h"
#include "net/lan_codec.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <string>
#include <string_view>

// The JSON text of a row set for a reply, written as each row is read, in
// either shape of LanCodec and the same text as LanCodec::encodeRows(rows,
// shape) dumped. Once the text would pass its limit it is refused with a
// sentence for the register, before the text, or the value that passes it, is
// written whole.
class LanRowsWriter {
public:
    static constexpr std::size_t kLimitBytes = 64 * 1024 * 1024;

    explicit LanRowsWriter(LanCodec::RowShape shape, std::size_t limit = kLimitBytes);

    // The rows of one statement, which share their columns.
    void add(const Row& row);
    // The text of the rows added; the writer is empty afterwards.
    std::string take();

    static QString tooLargeSentence();

private:
    void begin(const Row& row);
    void value(const QVariant& value);
    void text(QStringView text);
    void bytes(const QByteArray& bytes);
    void escaped(const QByteArray& utf8);
    void append(std::string_view piece);
    void requireRoom(std::size_t more) const;

    LanCodec::RowShape shape_;
    std::size_t limit_;
    std::string text_;
    qsizetype rows_ = 0;
};
