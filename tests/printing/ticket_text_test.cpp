/*
 * Checks the text helpers that fit ticket lines into a fixed number of columns, and the money,
 * quantity and date formats. The helpers are called as plain functions of their arguments, so the
 * tests need no company and no fixture. Widths count code points, not the 16-bit units of QString,
 * which is why emoji turn up among the cases.
 */
#include "printing/ticket_text.h"
#include "core/text_format.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* label;
    QString actual;
    QString expected;
};

void expectRows(std::initializer_list<LineCase> rows) {
    for (const LineCase& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.label;
}

// One code point but two units in a QString, so code that counts or cuts by units gives a wrong
// column or half a character.
const QString kEmoji = QString::fromUcs4(U"\U0001F600");

}  // namespace

TEST(TicketText, CentresAndPairsCountCodePoints) {
    const QString forty(40, QLatin1Char('x'));
    // pair keeps the right text whole and cuts the left to leave one blank: 32 - 7 - 1 = 24
    // columns. If the right is wider than the line, the left vanishes and the line runs over.
    // slipPair cuts nothing and puts at least one blank, so 30 + 1 + 7 fills 38 columns.
    expectRows({
        {"short text centred, nothing on the right", TicketText::center("abc", 8), "  abc"},
        {"long text cut to the width", TicketText::center(forty, 32), forty.left(32)},
        {"odd room rounds down", TicketText::center("ab", 7), "  ab"},
        {"an emoji is one column", TicketText::center(kEmoji, 5), "  " + kEmoji},
        {"gap filled to the width", TicketText::pair("abcde", "1234567", 32),
         "abcde" + QString(20, ' ') + "1234567"},
        {"left cut to leave one blank", TicketText::pair(QString(30, 'a'), "1234567", 32),
         QString(24, 'a') + " 1234567"},
        {"a gap of exactly 0 still cuts one", TicketText::pair("abcde", "xyz", 8), "abcd xyz"},
        {"right longer than the width", TicketText::pair("abc", QString(10, 'r'), 8),
         " " + QString(10, 'r')},
        {"emoji counted once in a pair", TicketText::pair(kEmoji + "a", "b", 5), kEmoji + "a  b"},
        {"slip rule fills the gap", TicketText::slipPair("abcde", "1234567", 32),
         "abcde" + QString(20, ' ') + "1234567"},
        {"slip rule runs past the width", TicketText::slipPair(QString(30, 'a'), "1234567", 32),
         QString(30, 'a') + " 1234567"},
        {"slip rule with a gap of exactly 0", TicketText::slipPair("abcde", "xyz", 8), "abcde xyz"},
        {"emoji never split when cutting", TicketText::left("a" + kEmoji + "b", 2), "a" + kEmoji},
    });
    EXPECT_EQ(TicketText::length(kEmoji + "é"), 2);
}

TEST(TicketText, WrapsAtSingleBlanksAndCutsLongWords) {
    const QString seventy(70, QLatin1Char('w'));
    EXPECT_EQ(TicketText::wrap("", 32), QStringList{""});
    // 70 = 32 + 32 + 6, and the remaining 6 still take the next word on their line.
    EXPECT_EQ(TicketText::wrap(seventy + " ok", 32),
              (QStringList{seventy.left(32), seventy.mid(32, 32), seventy.right(6) + " ok"}));
    EXPECT_EQ(TicketText::wrap("uno dos tres", 7), (QStringList{"uno dos", "tres"}));
    EXPECT_EQ(TicketText::wrap("a  b", 10), QStringList{"a  b"}) << "blanks are kept";
    // A width of 0 is handled as one column.
    EXPECT_EQ(TicketText::wrap("abc", 0), (QStringList{"a", "b", "c"})) << "never loops forever";
    const QString emojis = kEmoji.repeated(5);
    EXPECT_EQ(TicketText::wrap(emojis, 2),
              (QStringList{kEmoji.repeated(2), kEmoji.repeated(2), kEmoji}));
}

TEST(TicketText, ALongWordBreaksAfterAHyphenAndLosesNothing) {
    const QString cai = "35C8E5-6F8B42-5A4BE0-E2F2DA-40A3F0-B3";
    const QString seventy(70, QLatin1Char('w'));
    struct Case {
        const char* label;
        QString text;
        int width;
        QStringList lines;
    };
    // A word with hyphens may start on the current line: the first part ends at 5 + 21 = 26
    // columns, as the next group would need 33. A word without one moves to a new line first and
    // is then cut.
    const QList<Case> cases = {
        {"the CAI line of 42 on 32 columns: two lines, its groups whole", "CAI: " + cai, 32,
         {"CAI: 35C8E5-6F8B42-5A4BE0-", "E2F2DA-40A3F0-B3"}},
        {"the CAI line fits on 48 columns", "CAI: " + cai, 48, {"CAI: " + cai}},
        {"a word alone breaks after its last hyphen in the line", cai, 16,
         {"35C8E5-6F8B42-", "5A4BE0-E2F2DA-", "40A3F0-B3"}},
        {"no hyphen: the word starts its own line and is cut at the width", "ok " + seventy, 32,
         {"ok", seventy.left(32), seventy.mid(32, 32), seventy.right(6)}},
        {"a hyphen at the start is no place to break", "ab -" + QString(40, 'x'), 32,
         {"ab", "-" + QString(31, 'x'), QString(9, 'x')}},
    };
    for (const Case& c : cases) {
        const QStringList lines = TicketText::wrap(c.text, c.width);
        EXPECT_EQ(lines, c.lines) << c.label;
        for (const QString& line : lines)
            EXPECT_LE(TicketText::length(line), c.width) << c.label;
    }
}

TEST(TicketText, MoneyQuantitiesAndDates) {
    // 1.005 is held in binary slightly below its decimal value, so plain formatting to two
    // decimals would give 1.00. -0.001 rounds to zero and must lose its sign.
    expectRows({
        {"no grouping", TicketText::money(2750.5, "L"), "L 2750.50"},
        {"rounded as the sale stores it", TicketText::money(1.005, "L"), "L 1.01"},
        {"negative", TicketText::money(-5, "L"), "L -5.00"},
        {"never minus zero", TicketText::money(-0.001, "L"), "L 0.00"},
        {"another symbol", TicketText::money(12, "$"), "$ 12.00"},
        {"whole quantity", formatQuantity(3.0), "3"},
        {"fractional quantity", formatQuantity(0.25), "0.25"},
    });
    const QDateTime moment(QDate(2025, 3, 5), QTime(14, 7));
    EXPECT_EQ(TicketText::dateTime(moment), "05/03/2025 14:07");
    EXPECT_EQ(TicketText::date(moment), "05/03/2025");
}
