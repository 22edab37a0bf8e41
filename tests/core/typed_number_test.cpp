/*
 * Pins the largest amount a money field takes, on typed text and on numbers already read. Both
 * paths give the same sentence.
 */
#include "core/typed_number.h"
#include "core/user_error.h"

#include <gtest/gtest.h>

#include <limits>

TEST(TypedAmount, RefusesWhatPassesTheMostAMoneyFieldTakes) {
    const QString sentence = QStringLiteral("El monto no puede pasar de L 99,999,999.99.");
    const struct {
        const char* typed;
        // False also covers unreadable and empty text: this check judges size alone. The limit
        // holds for either sign and before any rounding, so 99999999.991 is already too much.
        bool refused;
    } cases[] = {
        {"99,999,999.99", false},
        {"-99,999,999.99", false},
        {"0", false},
        {"100,000,000.00", true},
        {"99999999.991", true},
        {"-100000000", true},
        {"99,999,999,999", true},
        {"abc", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> refusal = typedAmountRefusal(QString::fromLatin1(c.typed));
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            EXPECT_EQ(*refusal, sentence);
        }
    }
    EXPECT_NO_THROW(requireAmountFits(kMaxTypedAmount));
    // NaN compares false with everything, so a bare "greater than the limit" test would let it
    // pass.
    for (const double amount : {100'000'000.0, std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()}) {
        try {
            requireAmountFits(amount);
            ADD_FAILURE() << amount << " was let through";
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), sentence);
        }
    }
}
