/*
 * Reads a chat message from the whole to the part. parse cleans the text, cuts it at line breaks,
 * semicolons and commas, drops greetings and hands each distinct piece to parseLine in normalised
 * form. There the quantity is split off first, the words left are tried as codes, and only if none
 * matches are noise words removed and the rest searched, from strict to loose matches. The word
 * tables are compared with normalised text, so their entries must be lower case and without
 * accents. Tables and patterns are built once, on first use.
 */
#include "core/order_parser.h"

#include "core/line_quantity.h"
#include "core/order_catalogue.h"
#include "core/order_text.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>

namespace {

// "docena" stands here as 12, so "docena de huevos" gives 12 at once; after another number, the
// dozen pattern in writtenQuantity multiplies instead.
const QHash<QString, double>& numberWords() {
    static const QHash<QString, double> words = {
        {QStringLiteral("un"), 1},      {QStringLiteral("una"), 1},
        {QStringLiteral("uno"), 1},     {QStringLiteral("dos"), 2},
        {QStringLiteral("tres"), 3},    {QStringLiteral("cuatro"), 4},
        {QStringLiteral("cinco"), 5},   {QStringLiteral("seis"), 6},
        {QStringLiteral("siete"), 7},   {QStringLiteral("ocho"), 8},
        {QStringLiteral("nueve"), 9},   {QStringLiteral("diez"), 10},
        {QStringLiteral("once"), 11},   {QStringLiteral("doce"), 12},
        {QStringLiteral("quince"), 15}, {QStringLiteral("veinte"), 20},
        {QStringLiteral("media"), 0.5}, {QStringLiteral("medio"), 0.5},
        {QStringLiteral("docena"), 12},
    };
    return words;
}

// These words are dropped only after the code lookup, so a product code spelled like one of them
// can still match.
const QSet<QString>& noiseWords() {
    static const QSet<QString> words = [] {
        QSet<QString> made;
        for (const char* word :
             {"de",       "del",     "la",       "el",       "los",      "las",      "y",
              "con",      "por",     "para",     "libra",    "libras",   "lb",       "lbs",
              "kilo",     "kilos",   "kg",       "gramo",    "gramos",   "gr",       "unidad",
              "unidades", "und",     "u",        "pieza",    "piezas",   "caja",     "cajas",
              "bolsa",    "bolsas",  "botella",  "botellas", "litro",    "litros",   "lt",
              "galon",    "galones", "metro",    "metros",   "mt",       "mts",      "paquete",
              "paquetes", "docena",  "docenas",  "porfa",    "porfavor", "favor",    "quiero",
              "necesito", "mandame", "mandeme",  "deme",     "dame",     "regaleme", "regalame",
              "me",       "da",      "apartame", "aparteme"})
            made.insert(QString::fromLatin1(word));
        return made;
    }();
    return words;
}

// The greeting is tested on the line as written: "Qué tal" is not "que tal".
const QRegularExpression& saludos() {
    // Several stems stop before a letter that may carry an accent: "buenos d" takes both "Buenos
    // dias" and "buenos días".
    static const QRegularExpression pattern(
        QStringLiteral("^(hola|buenas?|buenos?\\s*d|gracias|saludos|hey|que tal|disculpe|buen d|"
                       "buena t|buena n|ok|listo|eso es todo|eso ser|nada m)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// The number a word writes in digits. One too big for a double is infinity,
// refused later like any quantity too big, never read as some other number.
std::optional<double> numberOf(const QString& word) {
    bool ok = false;
    const double value = word.toDouble(&ok);
    if (ok ? std::isfinite(value) : std::isinf(value))
        return value;
    return std::nullopt;
}

// Part of an emoji sequence: a pictograph, a presentation selector, a tag.
bool joinsEmoji(char32_t previous) {
    return previous >= 0x1F000 || previous == 0xFE0F || previous == 0x200D ||
           (previous >= 0xE0020 && previous <= 0xE007F) ||
           QChar::category(previous) == QChar::Symbol_Other;
}

// One character onto `text`, as a surrogate pair beyond the first plane.
void appendCode(QString& text, char32_t code) {
    if (QChar::requiresSurrogates(code)) {
        text += QChar(QChar::highSurrogate(code));
        text += QChar(QChar::lowSurrogate(code));
    } else {
        text += QChar(static_cast<char16_t>(code));
    }
}

}  // namespace

ParsedLine ParsedLine::withProduct(int index) const {
    ParsedLine made = *this;
    made.product = index;
    // A line holds either a product or candidates, so the choice of one empties the other.
    made.candidates.clear();
    return made;
}

ParsedLine ParsedLine::copyRaw(const QString& text) const {
    ParsedLine made = *this;
    made.raw = text;
    return made;
}

QString OrderParser::visibleText(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    char32_t previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(code)) {
            continue;  // half a pair: nothing anyone can see
        }
        const QChar::Category category = QChar::category(code);
        // Line breaks are control characters too: tested after the next branch they would become
        // blanks, and parse could no longer cut the message there.
        if (code == u'\n' || code == u'\r') {
            kept += QChar(code);
        } else if (category == QChar::Other_Control) {
            kept += u' ';
        } else if (category == QChar::Other_Format) {
            // A joiner or tag is kept only right after an emoji part. After a letter it would stay
            // hidden inside the word and keep it from matching the catalogue.
            const bool inEmoji =
                (code == 0x200D || (code >= 0xE0020 && code <= 0xE007F)) && joinsEmoji(previous);
            if (!inEmoji)
                continue;
            appendCode(kept, code);
        } else {
            appendCode(kept, code);
        }
        // Dropped characters do not get here, so one lying between an emoji and its joiner does
        // not break the sequence.
        previous = code;
    }
    return kept;
}

QList<ParsedLine> OrderParser::parse(const QString& text, const QList<OrderProduct>& catalogue) {
    try {
        static const QRegularExpression decimalComma(QStringLiteral("([0-9]),([0-9])"));
        static const QRegularExpression cuts(QStringLiteral("[\\n\\r;,]+"));
        // Invisible characters go first, since one between a digit and a comma would hide the
        // decimal from the pattern below.
        QString message = visibleText(text);
        // This must come before the cut: "1,5 lb queso" becomes "1.5 lb queso", where the cut
        // alone would leave "1" and "5 lb queso".
        message.replace(decimalComma, QStringLiteral("\\1.\\2"));
        QStringList pieces;
        for (const QString& piece : message.split(cuts)) {
            const QString trimmed = piece.trimmed();
            if (!trimmed.isEmpty() && !saludos().match(trimmed).hasMatch())
                pieces.append(trimmed);
        }
        QList<ParsedLine> lines;
        // With nothing to look up, the catalogue index is not built.
        if (pieces.isEmpty())
            return lines;
        const OrderCatalogue index(catalogue);
        // A line is read from its normalised text alone: one that comes again
        // (a pasted order repeated) is not searched again.
        QHash<QString, std::optional<ParsedLine>> read;
        for (const QString& piece : pieces) {
            const QString normalised = normalizedOrderText(piece);
            auto known = read.constFind(normalised);
            // A piece that gives no line is remembered as well, as an empty optional, so it is not
            // parsed again either.
            if (known == read.cend())
                known = read.insert(normalised, parseLine(normalised, index));
            if (known.value())
                lines.append(known.value()->copyRaw(piece));
        }
        return lines;
    } catch (...) {
        // Only memory can run out here; a message too big to read reads as nothing.
        return {};
    }
}

// The first form that fits wins: number word, leading number, then trailing number. In "2 jugo
// 500" the 2 is the quantity and "500" stays among the words. A number standing alone, such as
// "101", fits none of them and stays as words, so it can still be found as a code.
OrderParser::WrittenQuantity OrderParser::writtenQuantity(const QString& text) {
    static const QRegularExpression leadingNumber(
        QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)\\s*(?:x|por)?\\s+(.*)$"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression trailingNumber(
        QStringLiteral("^(.*?)\\s+(?:x\\s*|por\\s*)?([0-9]+(?:\\.[0-9]+)?)$"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression dozen(QStringLiteral("^docenas?\\s+"),
                                          QRegularExpression::UseUnicodePropertiesOption);

    const qsizetype firstBlank = text.indexOf(u' ');
    const QString firstWord = firstBlank < 0 ? text : text.left(firstBlank);
    WrittenQuantity written{std::nullopt, text};
    // The blank is required so that a line of one number word keeps it as text to search.
    if (firstBlank >= 0 && numberWords().contains(firstWord)) {
        written = {numberWords().value(firstWord), text.mid(firstBlank + 1)};
    } else if (const QRegularExpressionMatch lead = leadingNumber.match(text); lead.hasMatch()) {
        written = {numberOf(lead.captured(1)).value_or(1), lead.captured(2)};
    } else if (const QRegularExpressionMatch trail = trailingNumber.match(text);
               trail.hasMatch() && !trail.captured(1).trimmed().isEmpty()) {
        written = {numberOf(trail.captured(2)).value_or(1), trail.captured(1)};
    }
    // It looks at the words left by the step above, so it must come after it: "media docena de
    // huevos" is first 0.5 and "docena de huevos", then 0.5 × 12 = 6 and "de huevos". With no
    // number before it, "docenas" counts as one dozen.
    if (const QRegularExpressionMatch byDozen = dozen.match(written.words); byDozen.hasMatch()) {
        written.words = written.words.mid(byDozen.capturedLength());
        written.qty = written.qty.value_or(1) * 12;
    }
    return written;
}

std::optional<ParsedLine> OrderParser::parseLine(const QString& text,
                                                 const OrderCatalogue& catalogue) {
    if (text.isEmpty())
        return std::nullopt;
    // The quantity is read before any code is looked for, so that "3x" before
    // a code is three of it even when the words after it match a code.
    const WrittenQuantity written = writtenQuantity(text);
    // A written 0 is read as 1; infinity passes through, to be refused as too big.
    const auto positive = [](double qty) { return qty > 0 ? qty : 1; };
    if (std::optional<ParsedLine> exact = byExactCode(written.words, catalogue)) {
        // A quantity at either end of the line outranks the number byExactCode found among the
        // other words.
        if (written.qty)
            exact->qty = positive(*written.qty);
        // The result is not needed: refused or not, the line is returned, and a refusal has
        // already emptied its product.
        refusedForQuantity(*exact);
        return exact;
    }
    const QString query = withoutNoise(written.words);
    if (query.isEmpty())
        return std::nullopt;

    ParsedLine parsed;
    parsed.qty = positive(written.qty.value_or(1));
    parsed.query = query;
    // A refused line skips the search, which could otherwise give it a product or candidates
    // again.
    if (!refusedForQuantity(parsed))
        search(parsed, catalogue);
    return parsed;
}

bool OrderParser::refusedForQuantity(ParsedLine& line) {
    line.refusal = LineQuantity::refusalOf(line.qty);
    if (!line.refusal)
        return false;
    // The query stays, so the refused line can still be told apart, while qty 0 and no product
    // keep the rule stated for ParsedLine.
    line.qty = 0;
    line.product.reset();
    line.candidates.clear();
    return true;
}

std::optional<ParsedLine> OrderParser::byExactCode(const QString& text,
                                                   const OrderCatalogue& catalogue) {
    const QStringList tokens = text.split(u' ', Qt::SkipEmptyParts);
    // The first word that is a code decides; later codes in the same line are not looked at.
    for (qsizetype at = 0; at < tokens.size(); ++at) {
        const std::optional<int> product = catalogue.byCode(tokens.at(at));
        if (!product)
            continue;
        ParsedLine line;
        line.query = tokens.at(at);
        line.product = product;
        // The scan starts again from the first word, so the number may stand before or after the
        // code. In "quiero 3 c5 frio", if c5 is the only code, the quantity is 3. Zero and
        // negative numbers are passed over, and with no number the quantity stays 1.
        for (qsizetype other = 0; other < tokens.size(); ++other) {
            if (other == at)
                continue;
            const std::optional<double> number = numberOf(tokens.at(other));
            if (number && *number > 0) {
                line.qty = *number;
                break;
            }
            if (numberWords().contains(tokens.at(other))) {
                line.qty = numberWords().value(tokens.at(other));
                break;
            }
        }
        return line;
    }
    return std::nullopt;
}

QString OrderParser::withoutNoise(const QString& text) {
    QStringList kept;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        if (!noiseWords().contains(word))
            kept.append(word);
    // A line made only of noise words keeps them, so "caja" alone is searched as "caja" instead of
    // being lost.
    return kept.isEmpty() ? text.trimmed() : kept.join(u' ');
}

void OrderParser::search(ParsedLine& line, const OrderCatalogue& catalogue) {
    // This refers into the line, so line.query must not change during the search.
    const QString& query = line.query;
    line.product = catalogue.byCode(query);
    if (line.product)
        return;
    line.product = catalogue.byName(query);
    if (line.product)
        return;
    const QList<int> prefixed = catalogue.withNamePrefix(query);
    // A single prefix match settles the line. Several are set aside, because the word search below
    // may narrow them to one; they are used only if it finds nothing.
    if (prefixed.size() == 1) {
        line.product = prefixed.first();
        return;
    }
    QStringList significant;
    for (const QString& word : query.split(u' ', Qt::SkipEmptyParts))
        if (word.size() > 2)
            significant.append(word);
    if (!significant.isEmpty()) {
        const QList<int> holdingAll = catalogue.holdingAll(significant, kMaxCandidates);
        if (holdingAll.size() == 1) {
            line.product = holdingAll.first();
            return;
        }
        if (!holdingAll.isEmpty()) {
            line.candidates = holdingAll;
            return;
        }
        // No product holds all the words, so the first word of four letters or more that some
        // product holds supplies the candidates. Even a single hit stays a candidate, since the
        // other words did not agree with it.
        for (const QString& word : significant) {
            if (word.size() < 4)
                continue;
            const QList<int> holdingWord = catalogue.holdingAll({word}, kMaxCandidates);
            if (!holdingWord.isEmpty()) {
                line.candidates = holdingWord;
                return;
            }
        }
    }
    // One match has already returned, so there are several or none here; with none the line comes
    // back as missing.
    if (prefixed.size() >= 2)
        line.candidates = prefixed;
}
