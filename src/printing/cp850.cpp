#include "printing/cp850.h"

#include <array>

namespace {

constexpr char32_t kFirstLatin1 = 0xA0;
constexpr char kUnknown = '?';

// U+00A0 to U+00FF in code page 850; 0 marks the five characters left out
// (soft hyphen, ¾, Þ, ð, þ), which fold instead.
constexpr std::array<unsigned char, 96> kLatin1ToCp850 = {
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5, 0xF9, 0xB8, 0xA6, 0xAE,  // U+00A0
    0xAA, 0x00, 0xA9, 0xEE, 0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA,  // U+00AC
    0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0x00, 0xA8, 0xB7, 0xB5, 0xB6, 0xC7,  // U+00B8
    0x8E, 0x8F, 0x92, 0x80, 0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,  // U+00C4
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E, 0x9D, 0xEB, 0xE9, 0xEA,  // U+00D0
    0x9A, 0xED, 0x00, 0xE1, 0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87,  // U+00DC
    0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B, 0x00, 0xA4, 0x95, 0xA2,  // U+00E8
    0x93, 0xE4, 0x94, 0xF6, 0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0x00, 0x98,  // U+00F4
};

struct Fold {
    char32_t from;
    char to;
};

// Letters and signs that have a plain ASCII stand-in; everything else is "?".
constexpr Fold kFolds[] = {
    {U'á', 'a'},      {U'à', 'a'},      {U'â', 'a'},       {U'é', 'e'},       {U'è', 'e'},
    {U'ê', 'e'},      {U'í', 'i'},      {U'ì', 'i'},       {U'î', 'i'},       {U'ó', 'o'},
    {U'ò', 'o'},      {U'ô', 'o'},      {U'ú', 'u'},       {U'ù', 'u'},       {U'û', 'u'},
    {U'ü', 'u'},      {U'ñ', 'n'},      {U'ç', 'c'},       {U'Á', 'A'},       {U'É', 'E'},
    {U'Í', 'I'},      {U'Ó', 'O'},      {U'Ú', 'U'},       {U'Ü', 'U'},       {U'Ñ', 'N'},
    {U'Ç', 'C'},      {U'¢', 'c'},      {U'°', 'o'},       {U'º', 'o'},       {U'ª', 'a'},
    {U'¿', '?'},      {U'¡', '!'},      {U'\u2018', '\''}, {U'\u2019', '\''}, {U'\u201C', '"'},
    {U'\u201D', '"'}, {U'\u2013', '-'}, {U'\u2014', '-'},  {U'\u2212', '-'},  {U'\u00AD', '-'},
    {U'\u00B7', '-'}, {U'\u2026', '.'}, {U'\u2022', '*'},  {U'\u2192', '>'},  {U'\u2190', '<'},
    {U'\u00A0', ' '}, {U'\u2009', ' '}, {U'\u202F', ' '},
};
static_assert(std::size(kFolds) == 48);

char folded(char32_t codePoint) {
    for (const Fold& fold : kFolds) {
        if (fold.from == codePoint)
            return fold.to;
    }
    return kUnknown;
}

// A control character in text would reach the printer as a command: a tab or
// carriage return prints as a blank, any other as "?". Line feeds stay.
char safeAscii(char32_t codePoint) {
    if (codePoint == U'\n' || (codePoint >= 0x20 && codePoint < 0x7F))
        return static_cast<char>(codePoint);
    if (codePoint == U'\t' || codePoint == U'\r')
        return ' ';
    return kUnknown;
}

char asciiByte(char32_t codePoint) {
    return codePoint < 0x80 ? static_cast<char>(codePoint) : folded(codePoint);
}

char cp850Byte(char32_t codePoint) {
    if (codePoint < 0x80)
        return safeAscii(codePoint);
    if (codePoint >= kFirstLatin1 && codePoint <= 0xFF) {
        const unsigned char byte = kLatin1ToCp850[codePoint - kFirstLatin1];
        if (byte != 0)
            return static_cast<char>(byte);
    }
    return folded(codePoint);
}

// Calls `visit` once per code point; a surrogate pair is one, a lone
// surrogate is one too.
template <typename Visit>
void forEachCodePoint(const QString& text, Visit&& visit) {
    const QChar* it = text.constData();
    const QChar* const end = it + text.size();
    while (it != end) {
        const char16_t unit = it->unicode();
        ++it;
        if (QChar::isHighSurrogate(unit) && it != end && it->isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(unit, it->unicode()));
            ++it;
        } else {
            visit(char32_t(unit));
        }
    }
}

// One byte per code point, never more bytes than the text has UTF-16 units.
template <typename ByteOf>
QByteArray encoded(const QString& text, ByteOf&& byteOf) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    forEachCodePoint(text, [&out, &byteOf](char32_t codePoint) { *out++ = byteOf(codePoint); });
    bytes.truncate(out - bytes.constData());
    return bytes;
}

}  // namespace

QByteArray encodeCp850(const QString& text) {
    return encoded(text, cp850Byte);
}

QString foldAscii(const QString& text) {
    return QString::fromLatin1(encoded(text, asciiByte));
}

QByteArray encodeTicket(const QString& text, bool accents) {
    if (accents)
        return encodeCp850(text);
    return encoded(text, [](char32_t codePoint) { return safeAscii(asciiByte(codePoint)); });
}
