#pragma once

#include <QString>

#include <optional>
#include <variant>

// The kinds of number a person types into a form.
enum class TypedKind { amount, quantity, stock, percentage };

// What a typed number may be: its kind and bounds. Every form reads its
// numbers through one of these, so "abc", an empty required field, a
// negative or a figure past its limit is refused with the same sentence
// everywhere instead of becoming a silent 0.
struct TypedRule {
    TypedKind kind = TypedKind::amount;
    // Empty text is refused; otherwise it reads as 0.
    bool required = true;
    bool negativeAllowed = false;
    bool zeroAllowed = true;

    // Money, at most the money limit; 0 allowed.
    static TypedRule amount();
    // Of one line, above 0 and at most LineQuantity::kMax.
    static TypedRule quantity();
    // Units on hand, 0 or more, at most TypedValue::kMaxStock.
    static TypedRule stock();
    // Above 0 and at most 100.
    static TypedRule percentage();

    TypedRule optional() const { return with(&TypedRule::required, false); }
    TypedRule signedValue() const { return with(&TypedRule::negativeAllowed, true); }
    TypedRule aboveZero() const { return with(&TypedRule::zeroAllowed, false); }
    TypedRule orZero() const { return with(&TypedRule::zeroAllowed, true); }

private:
    // This rule with one of its switches set to `value`.
    TypedRule with(bool TypedRule::*flag, bool value) const {
        TypedRule rule = *this;
        rule.*flag = value;
        return rule;
    }
};

class TypedValue {
public:
    static constexpr double kMaxStock = 99'999'999;
    static constexpr double kMaxPercentage = 100;

    // The number in `text`, or the Spanish sentence that refuses it.
    static std::variant<double, QString> read(const QString& text, const TypedRule& rule);
    static std::optional<QString> refusalOf(const QString& text, const TypedRule& rule);
    // The number, or UserError with the sentence.
    static double require(const QString& text, const TypedRule& rule);
    // The sentence `read` gives for text of that kind that is no number.
    static QString notANumberSentence(TypedKind kind);
};
