/*
 * Checks the letters drawn from a person's name, as initials or as a single letter. Both functions
 * must skip surrounding blanks, give capitals, return "?" for a blank name and treat a letter with
 * a separate combining accent as one letter.
 */
#include "core/text_format.h"

#include <gtest/gtest.h>

namespace {

// "É" typed as E and a combining acute accent.
const QString kDecomposedE = QStringLiteral("E\u0301");

}  // namespace

TEST(TextFormat, InitialsTakeTheFirstAndLastWordsLetterByLetter) {
    const struct {
        QString name, initials;
    } cases[] = {
        {QStringLiteral("  ana  maría lópez "), QStringLiteral("AL")},
        {QString(), QStringLiteral("?")},
        {QStringLiteral("   "), QStringLiteral("?")},
        {QStringLiteral("Sin asignar"), QStringLiteral("SA")},
        {QStringLiteral("luis"), QStringLiteral("L")},
        {kDecomposedE + QStringLiteral("dgar"), kDecomposedE},
        {QStringLiteral("ana ") + kDecomposedE.toLower() + QStringLiteral("lida"),
         QStringLiteral("A") + kDecomposedE},
        {QStringLiteral("Ñoño\tÚrsula"), QStringLiteral("ÑÚ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(initialsOf(c.name), c.initials) << c.name.toStdString();
}

TEST(TextFormat, FirstLetterKeepsAnAccentTypedApart) {
    const struct {
        QString name, letter;
    } cases[] = {
        {QStringLiteral(" maría"), QStringLiteral("M")},
        {QStringLiteral("ana lópez"), QStringLiteral("A")},
        {QString(), QStringLiteral("?")},
        {kDecomposedE.toLower() + QStringLiteral("lida"), kDecomposedE},
    };
    // The decomposed e takes two QChars, so cutting the name after one would lose the accent.
    for (const auto& c : cases)
        EXPECT_EQ(firstLetterOf(c.name), c.letter) << c.name.toStdString();
}
