#pragma once

#include <QString>

#include <optional>

// A required name typed into a form (a customer, a product, a unit, a
// supplier...): something besides blanks, no control characters, at most
// kMaxLength characters once trimmed.
class TypedName {
public:
    static constexpr int kMaxLength = 60;

    // The Spanish sentence that refuses `text`, or none. `what` names the
    // field in the sentence, with its article ("el nombre", "la razón social").
    static std::optional<QString> refusalOf(const QString& text,
                                            const QString& what = QStringLiteral("el nombre"));
    // The trimmed name, or UserError with the sentence.
    static QString require(const QString& text, const QString& what = QStringLiteral("el nombre"));
};
