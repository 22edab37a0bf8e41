/*
 * Turns numbers, words and names into short display text. Document and trimmed quantities build on
 * the basic quantity format, which rounds to cents, while the exact and decimal forms keep the
 * shortest digits that read back as the same double. Initials are cut by grapheme, not by QChar.
 */
#include "core/text_format.h"

#include "core/money.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <cmath>

QString plural(const QString& word, double count) {
    const QString trimmed = word.trimmed();
    // Anything but exactly 1 is plural, 0 and 1.5 included.
    if (trimmed.isEmpty() || count == 1)
        return trimmed;
    const QChar last = trimmed.back().toLower();
    if (QStringLiteral("aeiouáéíóú").contains(last))
        return trimmed + QLatin1Char('s');
    if (last == QLatin1Char('s'))
        return trimmed;
    // "vez" becomes "veces".
    if (last == QLatin1Char('z'))
        return trimmed.chopped(1) + QStringLiteral("ces");
    return trimmed + QStringLiteral("es");
}

QString countOf(qint64 count, const QString& word) {
    return QString::number(count) + u' ' + plural(word, static_cast<double>(count));
}

QString formatQuantity(double quantity) {
    // The bound keeps the cast well inside the range of qint64.
    if (std::isfinite(quantity) && quantity == std::trunc(quantity) && std::abs(quantity) < 1e15)
        return QString::number(static_cast<qint64>(quantity));
    return QString::number(Money::roundCents(quantity), 'f', 2);
}

QString documentQuantity(double quantity) {
    // Works in thousandths: 1.25 gives 1250, whose last digit is 0, so two decimals suffice; 1.234
    // gives 1234 and needs three.
    const double grams = std::round(quantity * 1000);
    if (!std::isfinite(quantity) || std::fmod(grams, 10) == 0 || std::abs(quantity) >= 1e12)
        return formatQuantity(quantity);
    return QString::number(grams / 1000, 'f', 3);
}

QString trimmedQuantity(double quantity) {
    QString text = formatQuantity(quantity);
    // Without this exit the loop below would strip "100" down to "1".
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative that rounds to "-0.00" is trimmed to "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString exactQuantity(double quantity) {
    if (std::isfinite(quantity) && quantity == std::trunc(quantity) && std::abs(quantity) < 1e15)
        return QString::number(static_cast<qint64>(quantity));
    return QString::number(quantity, 'g', QLocale::FloatingPointShortest);
}

double finiteNumberOr(const QString& text, double fallback) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

QString decimalText(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 2 becomes "2.0"; exponent forms such as "1e+20" stay as they are.
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QString wholeNumber(qint64 count) {
    QString digits = QString::number(count < 0 ? -count : count);
    // Going from right to left keeps the remaining positions valid: "1234567" becomes "1234,567",
    // then "1,234,567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return count < 0 ? QLatin1Char('-') + digits : digits;
}

QString singleLine(const QString& text) {
    QString line = text;
    // Must come first, or each Windows line break would leave two spaces.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

namespace {

// The first grapheme of a text that is not blank.
QString firstGrapheme(const QString& text) {
    // A letter with a combining accent, or an emoji, can span several QChars and must not be cut
    // apart.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    return text.left(end > 0 ? end : 1);
}

}  // namespace

QString firstLetterOf(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : firstGrapheme(trimmed).toUpper();
}

QString initialsOf(const QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    if (words.size() == 1)
        return firstGrapheme(words.first()).toUpper();
    // Middle words are ignored: "Juan Carlos Pérez" gives "JP".
    return (firstGrapheme(words.first()) + firstGrapheme(words.last())).toUpper();
}
