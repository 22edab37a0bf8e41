/*
 * Turns the rule of a field into the wrong texts it must refuse, then runs the field's attempt
 * once for each of them and once more with a valid value. The expected sentences come from the
 * same rule functions, so a reworded refusal needs no change here.
 */
#include "ui/typed_fields/typed_field_case.h"

#include "core/typed_name.h"

#include <gtest/gtest.h>

std::vector<std::pair<QString, QString>> badTextsFor(const TypedFieldCase& field) {
    std::vector<std::pair<QString, QString>> bad;
    if (!field.rule) {
        // Without a rule the field is a required name: 61 letters is one past the limit of 60.
        // value() throws if TypedName ever accepts one of these.
        for (const QString& typed : {QString(), QStringLiteral("   "), QString(61, u'a')})
            bad.emplace_back(typed, TypedName::refusalOf(typed).value());
        return bad;
    }
    for (const char* typed : {"abc", "", "-5", "1e308", "999999999999"}) {
        const QString text = QString::fromLatin1(typed);
        if (const std::optional<QString> refusal = TypedValue::refusalOf(text, *field.rule))
            bad.emplace_back(text, *refusal);
    }
    return bad;
}

void expectEveryBadTextRefused(const TypedFieldCase& field) {
    SCOPED_TRACE(field.where.toStdString());
    for (const auto& [typed, sentence] : badTextsFor(field)) {
        SCOPED_TRACE("typed \"" + typed.toStdString() + '"');
        const FieldAttempt seen = field.attempt(typed);
        EXPECT_TRUE(seen.sentences.contains(sentence))
            << "expected \"" << sentence.toStdString() << "\", saw \""
            << seen.sentences.join(QStringLiteral("\" | \"")).toStdString() << '"';
        EXPECT_TRUE(seen.storedNothing);
        EXPECT_TRUE(seen.keptTyped);
    }
    SCOPED_TRACE("typed the valid \"" + field.valid.toStdString() + '"');
    // Proves the attempt can store at all; otherwise `storedNothing` could be true for the wrong
    // reason.
    EXPECT_FALSE(field.attempt(field.valid).storedNothing);
}
