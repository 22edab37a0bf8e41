/*
 * Feeds whole order messages to OrderParser::parse and compares the result with short text
 * summaries. parsed() runs the parser and passes what it returns to describe(), so a table row
 * needs just a message and the strings expected from it. Product and candidate indexes in a parsed
 * line are positions in the product list given to the parser, so describe() must get a list with
 * the same content and order. Further tests look at the fields directly: the quantity limits, the
 * raw text, the copies made from a line, and the result for a very long message.
 */
#include "core/order_parser.h"

#include "core/line_quantity.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The parameters run in another order than the OrderProduct fields: the quick code comes last here
// because few products have one, but it is the second field of the struct.
OrderProduct item(const QString& code, const QString& name, const QString& brand = {},
                  const QString& quickCode = {}) {
    return {code, quickCode, name, brand};
}

QList<OrderProduct> catalogue() {
    // The positions matter: Queso must stay first, because the long-line test expects product
    // index 0. Leche entera must also stay ahead of Leche descremada, the order in which the
    // ambiguous rows list them.
    QList<OrderProduct> products = {
        item(QStringLiteral("QUE-1"), QStringLiteral("Queso"), QStringLiteral("Lacthosa")),
        item(QStringLiteral("TOM-1"), QStringLiteral("Tomate")),
        item(QStringLiteral("PAN-1"), QStringLiteral("Pan")),
        item(QStringLiteral("HUE-1"), QStringLiteral("Huevos")),
        item(QStringLiteral("CAR-1"), QStringLiteral("Carne molida")),
        item(QStringLiteral("REF-1"), QStringLiteral("Refrescos")),
        item(QStringLiteral("A12"), QStringLiteral("Arroz Progreso")),
        item(QStringLiteral("CAFÉ-01"), QStringLiteral("Café molido"), QStringLiteral("Maya"),
             QStringLiteral("77")),
        item(QStringLiteral("LEC-1"), QStringLiteral("Leche entera"), QStringLiteral("Sula")),
        item(QStringLiteral("LEC-2"), QStringLiteral("Leche descremada"), QStringLiteral("Sula")),
        item(QStringLiteral("JAB-1"), QStringLiteral("Jabón de baño"), QStringLiteral("Xtra")),
    };
    // Twelve names that fit "galleta surtida" equally well, more than the eight candidates the
    // parser returns for it. The two-digit padding makes the expected ends read 01 and 08; the
    // codes are not padded.
    for (int i = 1; i <= 12; ++i)
        products.append(item(QStringLiteral("GAL-%1").arg(i),
                             QStringLiteral("Galleta surtida %1").arg(i, 2, 10, QChar(u'0'))));
    // Twenty names starting with "Tela", for the query "te". All twenty are expected back there,
    // so the limit of eight seen with the biscuits does not hold for a short prefix.
    for (int i = 1; i <= 20; ++i)
        products.append(item(QStringLiteral("TEL-%1").arg(i),
                             QStringLiteral("Tela roja %1").arg(i, 2, 10, QChar(u'0'))));
    return products;
}

// Codes that are also words of an order: a quantity written beside them is
// still the quantity.
QList<OrderProduct> codedLikeWords() {
    // With "3X" as a code, "3x" alone is one shirt, while "3x pan" is still three of PAN and "2x
    // 3x" is two shirts.
    return {item(QStringLiteral("PAN"), QStringLiteral("Pan francés")),
            item(QStringLiteral("3X"), QStringLiteral("Camiseta talla 3X"))};
}

// "2 queso =Queso", "1 leche ?Leche entera|Leche descremada", "1 zapatos !",
// "0 pan #" (refused); more than three candidates read as their number and the
// first and last.
QString describe(const ParsedLine& line, const QList<OrderProduct>& products) {
    // QString::number keeps six significant digits, so 10000.01 would print as 10000. Tests that
    // need the exact quantity must read line.qty instead.
    QString text = QString::number(line.qty) + u' ' + line.query + u' ';
    // Refusal is tested first, so a refused line shows "#" whether or not a product was found:
    // "dame 10001 del A12" gives "0 a12 #".
    if (line.refusal)
        return text + u'#';
    if (line.product)
        return text + u'=' + products.at(*line.product).name;
    if (line.missing())
        return text + u'!';
    // Reached when the line has neither a refusal nor a chosen product and is not missing, so the
    // candidates are what is left to show.
    QStringList names;
    for (int index : line.candidates)
        names.append(products.at(index).name);
    if (names.size() > 3)
        return text +
               QStringLiteral("?%1: %2..%3").arg(names.size()).arg(names.first(), names.last());
    return text + u'?' + names.join(u'|');
}

// Lines the parser drops add nothing here, so a greeting gives an empty list and not an empty
// string.
QStringList parsed(const QString& text, const QList<OrderProduct>& products = catalogue()) {
    QStringList lines;
    for (const ParsedLine& line : OrderParser::parse(text, products))
        lines.append(describe(line, products));
    return lines;
}

struct Case {
    const char* label;
    QString text;
    QStringList expected;
    // Rows that leave this out get the full catalogue; the rows about codes that look like words
    // pass codedLikeWords() instead.
    QList<OrderProduct> products = catalogue();
};

}  // namespace

TEST(OrderParser, ReadsEachKindOfLine) {
    // Some results are easy to misread. In "1,2,3" the first comma is a decimal one and the second
    // separates lines, so the lines are "1.2" and "3", each taken as a name with quantity 1. In
    // "1) 2 refrescos" the 1) stays in the query and 2 is not taken as the quantity. A unit or
    // courtesy word is dropped beside a product, but "caja" alone is kept, since nothing else
    // would be left to search for.
    const QList<Case> cases = {
        {"pounds", "2 libras de queso", {"2 queso =Queso"}},
        {"half in words", "media libra de tomate", {"0.5 tomate =Tomate"}},
        {"x before", "3x pan", {"3 pan =Pan"}},
        {"x after", "pan x 3", {"3 pan =Pan"}},
        {"por after", "pan por 3", {"3 pan =Pan"}},
        {"one dozen", "una docena de huevos", {"12 huevos =Huevos"}},
        {"two dozens", "2 docenas de huevos", {"24 huevos =Huevos"}},
        {"a dozen", "docena de huevos", {"12 huevos =Huevos"}},
        {"decimal comma", "1,5 libras de carne", {"1.5 carne =Carne molida"}},
        {"commas and semicolons",
         "2 libras de queso, 3x pan; media libra de tomate",
         {"2 queso =Queso", "3 pan =Pan", "0.5 tomate =Tomate"}},
        {"commas between digits: first pair only", "1,2,3", {"1 1.2 !", "1 3 !"}},
        {"greetings and courtesy",
         "Hola buenas\nBuenos días\ngracias!\nok\neso es todo\nbuena carne\n - \n   \n--",
         {}},
        {"accented greeting is parsed", "Qué tal", {"1 que tal !"}},
        {"list dash", "- 2 refrescos", {"2 refrescos =Refrescos"}},
        {"list number stays", "1) 2 refrescos", {"1 1) 2 refrescos =Refrescos"}},
        {"code among words", "dame 3 del A12", {"3 a12 =Arroz Progreso"}},
        {"zero next to a code", "0 A12", {"1 a12 =Arroz Progreso"}},
        {"code in any case and accents",
         "CAFE-01 dos\ncafé-01",
         {"2 cafe-01 =Café molido", "1 cafe-01 =Café molido"}},
        {"quick code", "3 77", {"3 77 =Café molido"}},
        {"all noise stays", "caja", {"1 caja !"}},
        {"two full matches", "leche", {"1 leche ?Leche entera|Leche descremada"}},
        {"brand counts", "2 jabon xtra", {"2 jabon xtra =Jabón de baño"}},
        {"twelve matches give eight",
         "galleta surtida",
         {"1 galleta surtida ?8: Galleta surtida 01..Galleta surtida 08"}},
        {"a long word alone",
         "leche sula light",
         {"1 leche sula light ?Leche entera|Leche descremada"}},
        {"short word prefixing twenty names", "te", {"1 te ?20: Tela roja 01..Tela roja 20"}},
        {"zero quantity", "0 pan", {"1 pan =Pan"}},
        {"no match", "4 zapatos", {"4 zapatos !"}},
        {"x before a code", "3x pan", {"3 pan =Pan francés"}, codedLikeWords()},
        {"x apart before a code", "3 x pan", {"3 pan =Pan francés"}, codedLikeWords()},
        {"capital X before a code", "3X PAN", {"3 pan =Pan francés"}, codedLikeWords()},
        {"x after a code", "pan x3", {"3 pan =Pan francés"}, codedLikeWords()},
        {"dozens before a code", "2 docenas de pan", {"24 pan =Pan francés"}, codedLikeWords()},
        {"a code that looks like a quantity", "3x", {"1 3x =Camiseta talla 3X"}, codedLikeWords()},
        {"a quantity before that code", "2x 3x", {"2 3x =Camiseta talla 3X"}, codedLikeWords()},
    };
    // parsed() gets the row's own products, so the parser and describe() work on the same list.
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.text, c.products), c.expected) << c.label;
}

TEST(OrderParser, QuantitiesBeyondALineAreRefused) {
    // This is 1e308, which a double can still hold, so it has to be refused for its size and not
    // because the conversion fails.
    const QString digits308 = u'1' + QString(308, u'0');
    // 1e400 is past the range of a double, so this covers the case where the number cannot be
    // converted to a finite value.
    const QString digits400 = u'1' + QString(400, u'0');
    // The digit after 300 zeros is far below the precision of a double, so the value reads as
    // exactly 2 and the line is accepted.
    const QString longFraction = QStringLiteral("2.") + QString(300, u'0') + u'1';
    // The limit applies after dozens are multiplied out: 833 dozens are 9996 and pass, 834 are
    // 10008 and are refused. A zero typed by the customer becomes 1, which leaves quantity 0 free
    // to mark a refused line. A refusal affects its own line alone, as the last row shows.
    const QList<Case> cases = {
        {"zero reads as one", "0 pan", {"1 pan =Pan"}},
        {"one", "1 pan", {"1 pan =Pan"}},
        {"the most a line carries", "10000 pan", {"10000 pan =Pan"}},
        {"one more", "10001 pan", {"0 pan #"}},
        {"just over", "10000.01 pan", {"0 pan #"}},
        {"1e308 in digits", digits308 + " pan", {"0 pan #"}},
        {"too big for a double", digits400 + " pan", {"0 pan #"}},
        {"after the name", "pan x " + digits400, {"0 pan #"}},
        {"decimal comma", "1,5 pan", {"1.5 pan =Pan"}},
        {"a leading minus is a list mark", "-3 pan", {"3 pan =Pan"}},
        {"a long fraction", longFraction + " pan", {"2 pan =Pan"}},
        {"a long fraction past the most", "10000." + QString(300, u'9') + " pan", {"0 pan #"}},
        {"dozens within", "833 docenas de huevos", {"9996 huevos =Huevos"}},
        {"dozens past the most", "834 docenas de huevos", {"0 huevos #"}},
        {"beside a code", "dame 10001 del A12", {"0 a12 #"}},
        {"beside a code, too big for a double", "A12 " + digits400, {"0 a12 #"}},
        {"beside a code, within", "A12 x 10000", {"10000 a12 =Arroz Progreso"}},
        {"the rest of the order stays", "10001 pan\n2 queso", {"0 pan #", "2 queso =Queso"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsed(c.text), c.expected) << c.label;
        // Parses again to check the numbers themselves, because describe() rounds them. The second
        // check works both ways: a refused line has quantity 0, and a line with quantity 0 is
        // refused.
        for (const ParsedLine& line : OrderParser::parse(c.text, catalogue())) {
            EXPECT_TRUE(std::isfinite(line.qty) && line.qty <= LineQuantity::kMax) << c.label;
            EXPECT_EQ(line.refusal.has_value(), line.qty == 0) << c.label;
        }
    }
}

TEST(OrderParser, LinesKeepTheirTextAndCopies) {
    // raw loses the blanks around the line but keeps its list dash and capitals, unlike query,
    // which is folded for searching.
    const QList<ParsedLine> lines = OrderParser::parse(
        QStringLiteral("  - 2 libras de QUESO  \n dame 3 del A12 "), catalogue());
    // Stops the test here if the count is wrong, since at(1) below needs two lines.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).raw, QStringLiteral("- 2 libras de QUESO"));
    EXPECT_EQ(lines.at(1).raw, QStringLiteral("dame 3 del A12"));

    const ParsedLine leche = OrderParser::parse(QStringLiteral("2 leche"), catalogue()).first();
    ASSERT_TRUE(leche.ambiguous());
    // Choosing a candidate gives a new line with the product set and the candidates emptied, so it
    // is no longer ambiguous. The quantity and raw text carry over, and leche itself is left as it
    // was for the comparisons below.
    const ParsedLine chosen = leche.withProduct(leche.candidates.last());
    EXPECT_EQ(chosen.product, leche.candidates.last());
    EXPECT_TRUE(chosen.candidates.isEmpty());
    EXPECT_FALSE(chosen.ambiguous() || chosen.missing());
    EXPECT_EQ(chosen.qty, 2);
    EXPECT_EQ(chosen.raw, leche.raw);
    EXPECT_EQ(leche.copyRaw(QStringLiteral("otra")).raw, QStringLiteral("otra"));
}

TEST(OrderParser, HostileTextReadsAsTheCashierSeesIt) {
    // Built from a QChar because a NUL inside a plain C string literal would end the text at that
    // point.
    const QString nul = QString(QChar(0));
    // Two kinds of unseen characters behave differently. Zero-width and direction marks vanish, so
    // the halves of "queso" join again; control characters such as NUL and escape act as a blank
    // and give "que so", which still finds Queso. Emoji stay in the query without spoiling the
    // match, but a greeting followed only by emoji is still dropped.
    const QList<Case> cases = {
        {"emoji inside words", "2 🧀 queso", {"2 🧀 queso =Queso"}},
        {"emoji alone", "🧀", {"1 🧀 !"}},
        {"emoji after a greeting", "Hola 🧀🧀", {}},
        {"emoji sequence stays whole",
         "1 👨‍👩‍👧 🇭🇳",
         {QStringLiteral("1 👨‍👩‍👧 🇭🇳 !")}},
        {"zero-width space", QStringLiteral("2 que\u200Bso"), {"2 queso =Queso"}},
        {"right-to-left override", QStringLiteral("2 que\u202Eso"), {"2 queso =Queso"}},
        {"byte-order mark", QStringLiteral("\uFEFF2 pan"), {"2 pan =Pan"}},
        {"NUL", "2 que" + nul + "so", {"2 que so =Queso"}},
        {"escape", QStringLiteral("2 que\x1Bso"), {"2 que so =Queso"}},
        {"tab and vertical tab", QStringLiteral("2\tpan\x0B"), {"2 pan =Pan"}},
        {"half a surrogate pair", QString(QChar(0xD83E)) + QStringLiteral("3 pan"), {"3 pan =Pan"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.text), c.expected) << c.label;
}

TEST(OrderParser, HugeTextGivesWhatEachLineGivesAlone) {
    // Grows to 100004 characters, the 2 and a blank plus 16667 times "queso ", all of which must
    // stay one line.
    QString longLine = QStringLiteral("2 ");
    while (longLine.size() < 100000)
        longLine += QStringLiteral("queso ");
    const QList<ParsedLine> one = OrderParser::parse(longLine, catalogue());
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first().product, 0);
    EXPECT_EQ(one.first().qty, 2);

    const QStringList kinds = {
        QStringLiteral("Hola buenas"),
        QStringLiteral("2 libras de queso"),
        QStringLiteral("- - -"),
        QStringLiteral("🧀 dame 3 del A12"),
        QStringLiteral("leche"),
        QStringLiteral("porfa"),
        QStringLiteral("gracias!"),
        QStringLiteral("x 7 zapatos rojos"),
        QString(QChar(0x1B)) + QStringLiteral("1,5 pan"),
    };
    QStringList message;
    QStringList expected;
    for (int i = 0; i < 10000; ++i) {
        // Adds a zero-width space to the end of each seventh line. Nine kinds and a step of seven
        // share no factor, so each kind turns up both with and without it.
        const QString line =
            kinds.at(i % kinds.size()) + QString(i % 7 == 0 ? 1 : 0, QChar(0x200B));
        message.append(line);
        // Appends a list, since a line may give no result at all; the expected total is therefore
        // below 10000.
        expected += parsed(line);
    }
    const QList<ParsedLine> lines = OrderParser::parse(message.join(u'\n'), catalogue());
    QStringList got;
    for (const ParsedLine& line : lines) {
        got.append(describe(line, catalogue()));
        EXPECT_FALSE(line.query.isEmpty());
        // Checks raw as well as query, so the characters are gone from the text that is shown and
        // not just from the text that is searched. Halves of an emoji pair belong to the surrogate
        // category and pass this check.
        for (const QChar c : QString(line.raw + line.query)) {
            EXPECT_FALSE(c.category() == QChar::Other_Control ||
                         c.category() == QChar::Other_Format);
        }
        EXPECT_TRUE(line.query.isValidUtf16());
    }
    // Equal lists mean that no line was influenced by its neighbours and that the order of the
    // message was kept.
    EXPECT_EQ(got, expected);
}
