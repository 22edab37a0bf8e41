/*
 * Checks how typed text becomes a number or a name, or else a sentence telling the user what to
 * correct. A rule carries the limits and wording of one kind of field, and modifiers loosen or
 * tighten it. Reading returns either the value or the refusal, while the require functions return
 * the value or throw, so both forms are run on the same number cases.
 */
#include "core/typed_name.h"
#include "core/typed_value.h"
#include "core/user_error.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* typed;
    TypedRule rule;
    // Empty when a refusal is expected; this field decides which branch of the test runs.
    std::optional<double> value;
    // Null in the rows that expect a value.
    const char* refusal;
};

}  // namespace

TEST(TypedValue, ReadsANumberOrTheSentenceThatRefusesIt) {
    // The base rules are const, so amount.optional() hands back an adjusted rule and leaves amount
    // unchanged for the rows that follow.
    const TypedRule amount = TypedRule::amount();
    const TypedRule quantity = TypedRule::quantity();
    const TypedRule stock = TypedRule::stock();
    const TypedRule percentage = TypedRule::percentage();
    // A blank optional field reads as 0, but adding aboveZero() makes blank a missing entry again.
    // 1e308 is a number and fails on size; 1e400 does not fit a double and is refused as
    // unreadable. Upper limits are inclusive: a quantity of 10000 and a percentage of 100 pass. A
    // negative value gets its own sentence even where zero is refused too.
    const Case cases[] = {
        {"150.50", amount, 150.5, nullptr},
        {"1,250.00", amount, 1250, nullptr},
        {" 0 ", amount, 0, nullptr},
        {"abc", amount, {}, "Escribí el monto sólo con números, como 150.50."},
        {"", amount, {}, "Escribí el monto."},
        {"   ", amount, {}, "Escribí el monto."},
        {"", amount.optional(), 0, nullptr},
        {"", amount.optional().aboveZero(), {}, "Escribí el monto."},
        {"-5", amount, {}, "El monto no puede ser negativo."},
        {"-5", amount.signedValue(), -5, nullptr},
        {"0", amount.aboveZero(), {}, "El monto tiene que ser mayor que cero."},
        {"1e308", amount, {}, "El monto no puede pasar de L 99,999,999.99."},
        {"1e400", amount, {}, "Escribí el monto sólo con números, como 150.50."},
        {"999999999999", amount, {}, "El monto no puede pasar de L 99,999,999.99."},
        {"-999999999999", amount.signedValue(), {}, "El monto no puede pasar de L 99,999,999.99."},
        {"1.5", quantity, 1.5, nullptr},
        {"0", quantity, {}, "La cantidad tiene que ser mayor que cero."},
        {"-5", quantity, {}, "La cantidad no puede ser negativa."},
        {"abc", quantity, {}, "Escribí la cantidad sólo con números, como 2 o 1.5."},
        {"", quantity, {}, "Escribí la cantidad."},
        {"10000", quantity, 10000, nullptr},
        {"99999999999", quantity, {},
         "La cantidad pasa de 10,000: revisala con el cliente y cargá esa línea a mano."},
        {"0", stock, 0, nullptr},
        {"-5", stock, {}, "La existencia no puede ser negativa."},
        {"-5", stock.signedValue(), -5, nullptr},
        {"abc", stock, {}, "Escribí la existencia sólo con números, como 12."},
        {"99999999", stock, 99999999, nullptr},
        {"1e308", stock, {}, "La existencia no puede pasar de 99,999,999."},
        {"100", percentage, 100, nullptr},
        {"0.5", percentage, 0.5, nullptr},
        {"150", percentage, {}, "El porcentaje no puede pasar de 100."},
        {"0", percentage, {}, "El porcentaje tiene que ser mayor que cero."},
        {"0", percentage.orZero(), 0, nullptr},
        {"-5", percentage, {}, "El porcentaje no puede ser negativo."},
        {"", percentage, {}, "Escribí el porcentaje."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const std::variant<double, QString> reading = TypedValue::read(typed, c.rule);
        if (c.value) {
            // The message is built only on failure, when the variant does hold the text; reading
            // it otherwise would throw.
            ASSERT_TRUE(std::holds_alternative<double>(reading)) << std::get<QString>(reading).toStdString();
            EXPECT_DOUBLE_EQ(std::get<double>(reading), *c.value);
            EXPECT_DOUBLE_EQ(TypedValue::require(typed, c.rule), *c.value);
        } else {
            // Has to stop the test here, since std::get on the wrong alternative throws.
            ASSERT_TRUE(std::holds_alternative<QString>(reading));
            EXPECT_EQ(std::get<QString>(reading), QString::fromUtf8(c.refusal));
            EXPECT_THROW(TypedValue::require(typed, c.rule), UserError);
        }
    }
}

TEST(TypedName, RefusesBlankOverlongAndControlCharacters) {
    // Length is tested on both sides of the limit, 60 and 61. Blanks at the ends are dropped, but
    // a tab or a null character between words is refused, not repaired.
    const struct {
        QString typed;
        const char* refusal;
    } cases[] = {
        {QStringLiteral("  Ferretería El Martillo  "), nullptr},
        {QString(60, u'a'), nullptr},
        {QString(61, u'a'), "El nombre no puede pasar de 60 caracteres."},
        {QString(), "Escribí el nombre."},
        {QStringLiteral("   "), "Escribí el nombre."},
        {QStringLiteral("Juan") + QChar(0) + QStringLiteral("Pérez"),
         "El nombre tiene caracteres que no se pueden guardar."},
        {QStringLiteral("Juan\tPérez"), "El nombre tiene caracteres que no se pueden guardar."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const std::optional<QString> refusal = TypedName::refusalOf(c.typed);
        if (c.refusal) {
            // The fallback to an empty string turns a missing refusal into a plain mismatch
            // instead of a read from an empty optional.
            EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.refusal));
        } else {
            EXPECT_FALSE(refusal);
            EXPECT_EQ(TypedName::require(c.typed), c.typed.trimmed());
        }
    }
    // The second argument replaces "el nombre" within the sentence, article included, so callers
    // pass the article along with the noun.
    EXPECT_EQ(TypedName::refusalOf(QString(), QStringLiteral("la razón social")).value_or(QString()),
              QStringLiteral("Escribí la razón social."));
}
