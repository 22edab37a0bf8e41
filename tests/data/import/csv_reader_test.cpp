/*
 * Gives the CSV reader bytes from memory and checks that cells and refusals do not depend on where
 * one piece of the file ends and the next begins. Most cases come from across, which puts the
 * critical bytes at that boundary behind a filling of short lines. The cells are then compared by
 * column and last three characters, or the refusal by its sentence.
 */
#include "data/import/csv_reader.h"

#include "support/message_of.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The reader decodes the file in pieces of this size.
constexpr qsizetype kPiece = 64 * 1024;

TextRows readCsv(const QByteArray& bytes) {
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    return CsvReader::read(file, ImportRowCollector::Keep::everyColumn);
}

// Short lines, then `open` and a cell of a few letters whose end, `seam`,
// starts `before` bytes ahead of the end of the first piece, then `rest`.
QByteArray across(const QByteArray& open, const QByteArray& seam, qsizetype before,
                  const QByteArray& rest) {
    constexpr qsizetype kLine = 100;
    const qsizetype start = kPiece - before - open.size();
    // The letters fill what whole lines leave over, plus one line more, so there are at least 100.
    // With before at 1 and open empty, start is 65535: 654 lines take 65400 bytes, 135 letters
    // follow, and the seam begins at byte 65535, the last of the first piece.
    const qsizetype letters = start % kLine + kLine;
    QByteArray bytes;
    for (qsizetype line = 0; line < start / kLine - 1; ++line)
        bytes += QByteArray(kLine - 1, 'f') + '\n';
    return bytes + open + QByteArray(letters, 'a') + seam + rest;
}

// The cell at the seam has a hundred letters or more, and its end is where a bad cut would show,
// so three characters are enough to compare.
QStringList cellsOf(const TextRow& row) {
    QStringList texts;
    for (const TextRow::Cell& cell : row.cells())
        texts << QString::number(cell.column) + u'=' + cell.text.right(3);
    return texts;
}

TEST(CsvReader, ReadsTheSameWhereverAPieceOfTheFileEnds) {
    const struct {
        const char* label;
        QByteArray bytes;
        QList<QStringList> rows;  // each cell as column=its last three characters
    } cases[] = {
        {"a letter of two bytes cut in two",
         across("", "\xC3\xA9", 1, ",b\n"),
         {{"0=fff"}, {"0=aaé", "1=b"}}},
        {"a letter of three bytes cut after its first",
         across("", "\xE2\x82\xAC", 1, "\n"),
         {{"0=fff"}, {"0=aa€"}}},
        {"CR LF cut in two", across("", "\r\n", 1, "c\n"), {{"0=fff"}, {"0=aaa"}, {"0=c"}}},
        {"a lone CR at the end of a piece",
         across("", "\r", 1, "c\n"),
         {{"0=fff"}, {"0=aaa"}, {"0=c"}}},
        {"a doubled quote cut in two", across("\"", "\"\"", 1, "q\"\n"), {{"0=fff"}, {"0=a\"q"}}},
        {"a closing quote at the end of a piece",
         across("\"", "\"", 1, ",z\n"),
         {{"0=fff"}, {"0=aaa", "1=z"}}},
        {"a quoted line end as CR LF", "\"a\r\nb\",c\r\n", {{"0=a\nb", "1=c"}}},
        {"a byte-order mark, and no line end at the end",
         "\xEF\xBB\xBFnombre,codigo",
         {{"0=bre", "1=igo"}}},
        {"an empty line", "a\n\nb\n", {{"0=a"}, {}, {"0=b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const TextRows all = readCsv(c.bytes);
        // Checked before mid is called, since with too few rows the start position would be
        // negative.
        ASSERT_GE(all.size(), c.rows.size());
        // The short lines before, but their last, are left out.
        const TextRows rows = all.mid(all.size() - c.rows.size());
        for (qsizetype row = 0; row < rows.size(); ++row)
            EXPECT_EQ(cellsOf(rows.at(row)), c.rows.at(row)) << row;
    }
}

TEST(CsvReader, RefusesTextThatIsNotUtf8OrAQuoteNeverClosedWherever) {
    const struct {
        const char* label;
        QByteArray bytes;
        QString sentence;
    } cases[] = {
        {"Latin-1 in the first piece", "nombre\nCaf\xE9\n", CsvReader::notUtf8Sentence()},
        {"Latin-1 past the first piece", across("", "\xE9", 0, "\n"), CsvReader::notUtf8Sentence()},
        {"a quote opened on row 3", "a\nb\n\"c\nd\n", CsvReader::openQuoteSentence(3)},
        {"a quote opened past the first piece", across("", "\n\"", -1, "z\n"),
         CsvReader::openQuoteSentence(int(kPiece / 100) + 1)},
    };
    // With before at 0 the Latin-1 byte is the first of the second piece; with -1 the line end is
    // the second byte there and the quote the third. In that last case 654 short lines and the
    // long cell make 655 rows, so the quote opens on row 656, which is 65536 / 100 + 1 in whole
    // numbers.
    for (const auto& c : cases)
        EXPECT_EQ(messageOf([&] { readCsv(c.bytes); }), c.sentence) << c.label;
}

}  // namespace
