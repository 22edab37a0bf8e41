/*
 * Reads typed numbers by rule and answers with either the value or the Spanish sentence that
 * refuses it. TypedValue::read makes the decision, and refusalOf and require only reshape its
 * answer, so a form's check and its final reading agree. The wording comes from wordsFor and the
 * upper limits from pastLimit. Both switch on the rule's kind, so a new TypedKind needs a case in
 * each.
 */
#include "core/typed_value.h"

#include "core/line_quantity.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "core/user_error.h"

#include <cmath>

namespace {

// The members are UTF-8 literals and go through QString::fromUtf8 to keep their accents.
struct Words {
    const char* missing;
    const char* notANumber;
    const char* negative;
    const char* zero;
};

Words wordsFor(TypedKind kind) {
    switch (kind) {
        case TypedKind::amount:
            return {"Escribí el monto.", "Escribí el monto sólo con números, como 150.50.",
                    "El monto no puede ser negativo.", "El monto tiene que ser mayor que cero."};
        case TypedKind::quantity:
            return {"Escribí la cantidad.", "Escribí la cantidad sólo con números, como 2 o 1.5.",
                    "La cantidad no puede ser negativa.",
                    "La cantidad tiene que ser mayor que cero."};
        case TypedKind::stock:
            return {"Escribí la existencia.", "Escribí la existencia sólo con números, como 12.",
                    "La existencia no puede ser negativa.",
                    "La existencia tiene que ser mayor que cero."};
        case TypedKind::percentage:
            return {"Escribí el porcentaje.", "Escribí el porcentaje sólo con números, como 15.",
                    "El porcentaje no puede ser negativo.",
                    "El porcentaje tiene que ser mayor que cero."};
    }
    return {};
}

// Limits are tested without the sign, so a rule made with signedValue() is bounded on both sides:
// a stock of -100,000,000 is refused just like 100,000,000.
std::optional<QString> pastLimit(double value, TypedKind kind) {
    switch (kind) {
        case TypedKind::amount:
            return amountRefusal(value);
        case TypedKind::quantity:
            return LineQuantity::refusalOf(std::abs(value));
        case TypedKind::stock:
            if (std::abs(value) <= TypedValue::kMaxStock)
                return std::nullopt;
            return QStringLiteral("La existencia no puede pasar de ") +
                   wholeNumber(static_cast<qint64>(TypedValue::kMaxStock)) + u'.';
        case TypedKind::percentage:
            if (std::abs(value) <= TypedValue::kMaxPercentage)
                return std::nullopt;
            return QStringLiteral("El porcentaje no puede pasar de 100.");
    }
    return std::nullopt;
}

}  // namespace

TypedRule TypedRule::amount() {
    return {};
}

// The three switches follow the field order: required, negativeAllowed, zeroAllowed.
TypedRule TypedRule::quantity() {
    return {TypedKind::quantity, true, false, false};
}

TypedRule TypedRule::stock() {
    return {TypedKind::stock, true, false, true};
}

TypedRule TypedRule::percentage() {
    return {TypedKind::percentage, true, false, false};
}

std::variant<double, QString> TypedValue::read(const QString& text, const TypedRule& rule) {
    const Words words = wordsFor(rule.kind);
    if (text.trimmed().isEmpty()) {
        if (rule.required)
            return QString::fromUtf8(words.missing);
        // An optional empty field reads as 0 only where 0 is allowed: quantity().optional() still
        // refuses it, and adding orZero() makes it 0.0.
        return rule.zeroAllowed ? std::variant<double, QString>(0.0)
                                : QString::fromUtf8(words.missing);
    }
    const std::optional<double> typed = parseTypedNumber(text);
    if (!typed)
        return notANumberSentence(rule.kind);
    // The order of the tests picks the sentence: -250 typed as a percentage is refused as
    // negative, before its size is looked at.
    if (*typed < 0 && !rule.negativeAllowed)
        return QString::fromUtf8(words.negative);
    if (const std::optional<QString> refusal = pastLimit(*typed, rule.kind))
        return *refusal;
    if (*typed == 0 && !rule.zeroAllowed)
        return QString::fromUtf8(words.zero);
    return *typed;
}

std::optional<QString> TypedValue::refusalOf(const QString& text, const TypedRule& rule) {
    // get_if returns a pointer into the variant, so the reading has to stay in a local while the
    // sentence is copied.
    const std::variant<double, QString> reading = read(text, rule);
    if (const QString* refusal = std::get_if<QString>(&reading))
        return *refusal;
    return std::nullopt;
}

double TypedValue::require(const QString& text, const TypedRule& rule) {
    const std::variant<double, QString> reading = read(text, rule);
    if (const QString* refusal = std::get_if<QString>(&reading))
        throw UserError(*refusal);
    return std::get<double>(reading);
}

QString TypedValue::notANumberSentence(TypedKind kind) {
    return QString::fromUtf8(wordsFor(kind).notANumber);
}
