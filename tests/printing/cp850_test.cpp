/*
 * Checks how ticket text becomes printer bytes, and how the EscPos helpers frame barcode and QR
 * data. With accents on, a character takes its code page byte if the table has one; otherwise it
 * is folded to plain ASCII, or becomes a question mark when there is no fold. Control characters
 * in the text must not get through as commands. The barcode and QR tests look at the length bytes,
 * where an error would make the printer misread what follows.
 */
#include "printing/cp850.h"
#include "printing/esc_pos.h"

#include <gtest/gtest.h>

namespace {

// Takes ints so that values above 127 can be written plainly, and letters mixed in, without a cast
// at each use.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int value : values)
        out.append(static_cast<char>(value));
    return out;
}

struct EncodeCase {
    const char* label;
    QString text;
    bool accents;
    QByteArray expected;
};

}  // namespace

TEST(Cp850, EncodesTicketTextWithAndWithoutAccents) {
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    // The pairs show both paths: Ô is byte 226 with accents on, but has no fold and so becomes "?"
    // with them off. The emoji is two UTF-16 units and must still give a single "?".
    const EncodeCase cases[] = {
        {"ñ in the code page", QStringLiteral("Año"), true, bytes({65, 164, 111})},
        {"ñ folded", QStringLiteral("Año"), false, "Ano"},
        {"capital acute folded", QStringLiteral("Ángel"), false, "Angel"},
        {"capital circumflex has no fold", QStringLiteral("Ôscar"), false, "?scar"},
        {"capital circumflex in the code page", QStringLiteral("Ôscar"), true,
         bytes({226, 's', 'c', 'a', 'r'})},
        {"euro, on", QStringLiteral("€"), true, "?"},
        {"euro, off", QStringLiteral("€"), false, "?"},
        {"CJK letter, on", QStringLiteral("中"), true, "?"},
        {"CJK letter, off", QStringLiteral("中"), false, "?"},
        {"emoji is one character, on", emoji, true, "?"},
        {"emoji is one character, off", emoji, false, "?"},
        {"soft hyphen left out of the page, on", QStringLiteral("\u00AD"), true, "-"},
        {"soft hyphen, off", QStringLiteral("\u00AD"), false, "-"},
        {"no-break space, on", QStringLiteral("\u00A0"), true, bytes({255})},
        {"no-break space, off", QStringLiteral("\u00A0"), false, " "},
        {"curly apostrophe folds even with accents", QStringLiteral("D\u2019Luca"), true, "D'Luca"},
        {"accented letters of a ticket", QStringLiteral("Café Azúcar ¡"), true,
         bytes({'C', 'a', 'f', 0x82, ' ', 'A', 'z', 0xA3, 'c', 'a', 'r', ' ', 0xAD})},
        {"box drawing is not in our table", QStringLiteral("\u2500"), true, "?"},
        {"three-quarters left out, no fold", QStringLiteral("¾"), true, "?"},
        {"line feed passes", QStringLiteral("a\nb"), true, "a\nb"},
        {"tab and carriage return print as blanks", QStringLiteral("a\tb\r"), false, "a b "},
        {"escape and delete never reach the printer", QStringLiteral("\x1Bp\x7F"), true, "?p?"},
        {"C1 controls are unknown", QString(QChar(0x9B)), true, "?"},
    };
    for (const EncodeCase& row : cases)
        EXPECT_EQ(encodeTicket(row.text, row.accents), row.expected) << row.label;
}

TEST(Cp850, FoldsOneCharacterPerCodePoint) {
    // One character in, one out: the ellipsis becomes a single full stop and the arrow a single
    // ">", so folding does not change the length of a line.
    EXPECT_EQ(foldAscii(QStringLiteral("¿Qué… “así” — ñandú → ok?")),
              QStringLiteral("?Que. \"asi\" - nandu > ok?"));
    EXPECT_EQ(foldAscii(QString::fromUcs4(U"a\U0001F600b")), QStringLiteral("a?b"));
    EXPECT_EQ(encodeCp850(QStringLiteral("Ñandú")), bytes({0xA5, 'a', 'n', 'd', 0xA3}));
}

TEST(Cp850, PastedCommandsCannotOpenTheDrawer) {
    // The length 5 is needed because the third byte is a NUL, where a plain C string would end.
    const QString name = QStringLiteral("Pan") + QString::fromLatin1("\x1B\x70\x00\x19\xFA", 5);
    for (bool accents : {true, false}) {
        const QByteArray encoded = encodeTicket(name, accents);
        // Only the first two bytes are compared, so the command is found whatever its parameters
        // are.
        EXPECT_FALSE(encoded.contains(EscPos::kDrawerKick.left(2))) << accents;
        EXPECT_FALSE(encoded.contains('\x1B')) << accents;
    }
}

TEST(EscPos, Code128EscapesBracesAndRefusesWhatDoesNotFit) {
    // The fourth byte counts the data with its {B prefix: 2 + 3 = 5. In the next case the brace is
    // doubled, which gives 2 + 4 = 6.
    EXPECT_EQ(EscPos::code128("V-1"), bytes({0x1D, 0x6B, 0x49, 5, 0x7B, 0x42, 'V', '-', '1'}));
    EXPECT_EQ(EscPos::code128("A{B"), bytes({0x1D, 0x6B, 0x49, 6, 0x7B, 0x42, 'A', '{', '{', 'B'}));
    // 253 characters and the prefix make 255, the most one byte can count. 254 would need 256, and
    // 252 braces double to 504, so both give an empty result.
    EXPECT_EQ(EscPos::code128(QByteArray(253, 'X')).at(3), '\xFF');
    EXPECT_TRUE(EscPos::code128(QByteArray(254, 'X')).isEmpty());
    EXPECT_TRUE(EscPos::code128(QByteArray(252, '{')).isEmpty()) << "escaping counts";
}

TEST(EscPos, QrStoreCountsTheDataLowByteFirst) {
    // The count covers three fixed bytes and the data: 3 + 2 = 5. For 300 bytes it is 303, or
    // 0x012F, sent as 2F 01.
    EXPECT_EQ(EscPos::qrStore("AB"), bytes({0x1D, 0x28, 0x6B, 5, 0, 0x31, 0x50, 0x30, 'A', 'B'}));
    EXPECT_EQ(EscPos::qrStore(QByteArray(300, 'X')).mid(3, 2), bytes({0x2F, 0x01}));
}
