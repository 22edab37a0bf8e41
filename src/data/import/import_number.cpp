/*
 * Brings a figure as a shop writes it to plain decimal text, then has TypedValue judge that text
 * by the field's rule. plainText() strips the currency and, by the marks it finds, hands the
 * figure to withBothMarks() or withOneMark(). Their Reading is plain text, an ambiguity or a
 * failure; read() turns the last two into a sentence for the user.
 */
#include "data/import/import_number.h"

#include "core/money.h"

#include <QRegularExpression>

namespace {

// Both readings of a figure like "1,250".
struct Ambiguous {
    QString asThousands;
    QString asDecimal;
};
struct NotANumber {};
// Plain decimal text for the form's rules, or why there is none.
using Reading = std::variant<QString, Ambiguous, NotANumber>;

QString withoutCurrency(const QString& cell) {
    // The lookahead wants a figure right after the currency, so "Lote 5" keeps its "L". A sign in
    // front survives: "-L 50" becomes "-50".
    static const QRegularExpression kCurrency(
        QStringLiteral("^([+-]?)\\s*(?:lps|l)\\.?\\s*(?=[-+\\d.,])"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kCurrency.match(cell);
    if (!match.hasMatch())
        return cell;
    return match.captured(1) + cell.mid(match.capturedLength());
}

// "1,250" or "1.250.000": groups of three after one to three digits, the
// first not 0, so "0,125" is no thousands figure.
bool isGrouped(const QString& digits, QChar mark) {
    static const QRegularExpression kCommaGroups(QStringLiteral("^[1-9]\\d{0,2}(,\\d{3})+$"));
    static const QRegularExpression kDotGroups(QStringLiteral("^[1-9]\\d{0,2}(\\.\\d{3})+$"));
    return (mark == u',' ? kCommaGroups : kDotGroups).match(digits).hasMatch();
}

Reading withBothMarks(const QString& sign, const QString& body) {
    const qsizetype lastComma = body.lastIndexOf(u',');
    const qsizetype lastDot = body.lastIndexOf(u'.');
    // The mark furthest right is the decimal one. It must occur once, after a properly grouped
    // part: "1.250,00" gives "1250.00", while "12,50.00" is no number.
    const QChar decimal = lastComma > lastDot ? u',' : u'.';
    const QChar thousands = decimal == u',' ? u'.' : u',';
    const qsizetype at = std::max(lastComma, lastDot);
    if (body.count(decimal) != 1 || !isGrouped(body.left(at), thousands))
        return NotANumber{};
    return sign + body.left(at).remove(thousands) + u'.' + body.mid(at + 1);
}

Reading withOneMark(const QString& sign, const QString& body, QChar mark) {
    // A mark that repeats can only divide thousands: "1.250.000" becomes "1250000", and "1.25.00"
    // is no number.
    if (body.count(mark) > 1) {
        if (!isGrouped(body, mark))
            return NotANumber{};
        return sign + QString(body).remove(mark);
    }
    const qsizetype at = body.indexOf(mark);
    const QString whole = body.left(at);
    const QString fraction = body.mid(at + 1);
    const QString decimal = sign + whole + u'.' + fraction;
    // Three digits after a lone mark leave a doubt only when the front could be a group: "1,250"
    // is 1250 or 1.25, but "0,125" and "1250,125" can only be decimals and go on with a dot.
    if (fraction.size() == 3 && isGrouped(body, mark))
        return Ambiguous{sign + whole + fraction, QString::number(decimal.toDouble(), 'g', 15)};
    return decimal;
}

Reading plainText(const QString& cell) {
    static const QRegularExpression kFigure(QStringLiteral("^([+-]?)([\\d.,]+)$"));
    const QString text = withoutCurrency(cell.trimmed());
    const QRegularExpressionMatch figure = kFigure.match(text);
    // Text that is no figure goes on as it stands for TypedValue to judge, unless it holds a
    // comma, which nothing here has resolved.
    if (!figure.hasMatch())
        return text.contains(u',') ? Reading(NotANumber{}) : Reading(text);
    const QString sign = figure.captured(1);
    const QString body = figure.captured(2);
    const bool commas = body.contains(u',');
    const bool dots = body.contains(u'.');
    if (commas && dots)
        return withBothMarks(sign, body);
    if (commas || dots)
        return withOneMark(sign, body, commas ? u',' : u'.');
    return text;
}

}  // namespace

std::variant<double, QString> ImportNumber::read(const QString& cell, const TypedRule& rule,
                                                 const QString& what, bool exact) {
    // Stored as a number, "1.250" is 1.25 and raises no doubt; the field's rule below still
    // applies to it.
    const Reading reading = exact ? Reading(cell.trimmed()) : plainText(cell);
    // A single arg() call fills every place in one pass, so a "%1" inside the cell is not taken
    // for a place.
    if (const Ambiguous* ambiguous = std::get_if<Ambiguous>(&reading))
        return QStringLiteral(
                   "no se sabe si %1 «%2» es %3 o %4: escribilo sin separador de miles, como %3 "
                   "o %4.")
            .arg(what, cell.trimmed(), ambiguous->asThousands, ambiguous->asDecimal);
    const QString* text = std::get_if<QString>(&reading);
    const std::variant<double, QString> typed =
        text ? TypedValue::read(*text, rule)
             : std::variant<double, QString>(TypedValue::notANumberSentence(rule.kind));
    if (const QString* refusal = std::get_if<QString>(&typed))
        return QStringLiteral("%1 «%2»: %3").arg(what, cell.trimmed(), *refusal);
    const double value = std::get<double>(typed);
    // Only amounts are rounded; other kinds keep the decimals their rule let through.
    return rule.kind == TypedKind::amount ? Money::roundCents(value) : value;
}
