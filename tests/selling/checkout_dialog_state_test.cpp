/*
 * Checks the arithmetic and the confirmation rules behind the checkout dialog with no widgets
 * involved. A test fills a CheckoutInput, builds a CheckoutDialogState from it, writes raw text
 * into the public fields as a cashier would, and reads back totals, refusals and the
 * CheckoutResult. The input is taken at construction, so a change to it afterwards needs a new
 * state, while the text fields are read again at each query. Amounts are doubles in lempiras, and
 * tax is already contained in the cart total.
 */
#include "selling/checkout_dialog_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Grants both rights, so a test that is about a missing right has to switch it off itself. The
// customer, tip, loyalty and unpaid settings are left at their defaults.
CheckoutInput inputOf(double total) {
    CheckoutInput input;
    input.cartTotal = total;
    input.canDiscount = true;
    input.canSellCredit = true;
    return input;
}

}  // namespace

TEST(CheckoutDialogState, TheTipIsSuggestedWithoutTheIsvAndTheFieldsOpenWithTheTotal) {
    // The tip base is the total less its tax: 230 - 30 = 200, and 10% of that is 20.00. Taking 10%
    // of 230 would suggest 23.00 instead. Both payment fields then open with 230 + 20 = 250.00.
    CheckoutInput input = inputOf(230);
    input.isv = 30;
    input.taxRate = 15;
    input.tipOn = true;
    input.tipRate = 10;
    const CheckoutDialogState state(input);
    EXPECT_EQ(state.tipText, QStringLiteral("20.00"));
    EXPECT_EQ(state.receivedText, QStringLiteral("250.00"));
    EXPECT_EQ(state.amountText, QStringLiteral("250.00"));
    EXPECT_DOUBLE_EQ(state.total(), 250);
}

TEST(CheckoutDialogState, TheDiscountIsHeldWithinTheTotal) {
    struct Case {
        const char* typed;
        bool pct;
        double amount;
    };
    // A discount of 500 on 120 is cut to 120, and 10% gives 12. In "1,0" the comma is dropped as a
    // thousands separator and not read as a decimal point, so the result is 10 and not 1.
    const QList<Case> cases = {
        {"500", false, 120}, {"10", true, 12}, {"100", true, 120}, {"1,0", false, 10}};
    for (const Case& c : cases) {
        CheckoutDialogState state(inputOf(120));
        state.discountText = QString::fromUtf8(c.typed);
        state.pct = c.pct;
        EXPECT_DOUBLE_EQ(state.discountAmount(), c.amount) << c.typed << " pct " << c.pct;
    }
    // Without the right, the typed 50 counts as zero and is not reported as an error.
    CheckoutInput noRight = inputOf(120);
    noRight.canDiscount = false;
    CheckoutDialogState state(noRight);
    state.discountText = QStringLiteral("50");
    EXPECT_DOUBLE_EQ(state.discountAmount(), 0) << "only with the right to discount";
}

TEST(CheckoutDialogState, PointsRedeemWholeAndNeverCoverTheTip) {
    // The 50 cents matter: at L 1 a point, 500 points could pay for everything, but only whole
    // points are taken, so 120 are redeemed and 0.50 stays payable.
    CheckoutInput input = inputOf(120.50);
    input.loyaltyOn = true;
    input.hasCustomer = true;
    input.pointValue = 1;
    input.customerPoints = 500;
    CheckoutDialogState state(input);
    ASSERT_TRUE(state.canRedeem());
    state.redeem = true;
    EXPECT_EQ(state.redeemPoints(), 120);
    // Subtracting doubles may leave a tiny remainder, hence the tolerance.
    EXPECT_NEAR(state.total(), 0.50, 1e-9);
    EXPECT_EQ(state.confirm().pointsRedeemed, 120);
    // Redeemed points reach the result as part of the discount: 120 points at L 1 are L 120,
    // although no discount was typed.
    EXPECT_DOUBLE_EQ(state.confirm().discount, 120);

    // The balance of 500 is under the new minimum of 600. The state is built again because the
    // existing one was made from the earlier input.
    input.minRedeem = 600;
    EXPECT_FALSE(CheckoutDialogState(input).canRedeem()) << "below the minimum balance";
    input.minRedeem = 0;
    input.loyaltyOn = false;
    EXPECT_FALSE(CheckoutDialogState(input).canRedeem()) << "the walk-in customer";
}

TEST(CheckoutDialogState, AnAmountToPayOfZeroIsNotConfirmable) {
    CheckoutDialogState state(inputOf(100));
    // The discount takes the whole 100, so nothing is owed and nothing received. Even with the
    // balance settled, a sale of zero is refused.
    state.discountText = QStringLiteral("100");
    state.receivedText = QStringLiteral("0");
    EXPECT_DOUBLE_EQ(state.total(), 0);
    EXPECT_FALSE(state.canConfirm());
}

TEST(CheckoutDialogState, PartPaidLeavesABalanceAsCredit) {
    CheckoutInput input = inputOf(250);
    // A customer is needed here because the unpaid 150 has to be owed by someone; inputOf already
    // gives the right to sell on credit.
    input.hasCustomer = true;
    CheckoutDialogState state(input);
    state.receivedText = QStringLiteral("100");
    EXPECT_DOUBLE_EQ(state.paid(), 100);
    EXPECT_DOUBLE_EQ(state.balance(), 150);
    EXPECT_TRUE(state.isCredit());
    EXPECT_TRUE(state.canConfirm());
    const CheckoutResult result = state.confirm();
    // The result carries a payment for the 100 handed over and none for the 150 still owed.
    ASSERT_EQ(result.payments.size(), 1);
    EXPECT_DOUBLE_EQ(result.payments.at(0).amount, 100);
}

TEST(CheckoutDialogState, TheConfirmationRulesAndTheirTitles) {
    // Kept as UTF-8 bytes like the other titles in the table, and converted with fromUtf8 before
    // comparing, so the accents match.
    const char* kNoCredit =
        "Solo un administrador o un cajero con permiso para vender al crédito "
        "puede hacer esto.";
    struct Case {
        const char* received;
        bool sellCredit;
        bool customer;
        bool allowUnpaid;
        bool confirmable;
        const char* title;
    };
    // Full payment needs no right at all. With a balance left, the right to sell on credit comes
    // first: allowUnpaid lifts the need for a customer but does not replace that right. Paying
    // nothing also needs allowUnpaid, even with a customer chosen, and an empty field counts as
    // zero.
    const QList<Case> cases = {
        {"250", false, false, false, true, "Venta lista para ser cobrada"},
        {"100", true, true, false, true, "Venta lista para ser cobrada"},
        {"100", true, false, true, true, "Venta lista para ser cobrada"},
        {"100", false, true, true, false, kNoCredit},
        {"100", true, false, false, false, "Elegí un cliente para dejar saldo pendiente"},
        {"0", true, true, false, false, "Completá el pago"},
        {"", true, true, false, false, "Completá el pago"},
        {"0", true, false, true, true, "Venta lista para ser cobrada"},
        {"0", false, false, true, false, kNoCredit},
    };
    for (const Case& c : cases) {
        CheckoutInput input = inputOf(250);
        input.canSellCredit = c.sellCredit;
        input.hasCustomer = c.customer;
        input.allowUnpaid = c.allowUnpaid;
        CheckoutDialogState state(input);
        state.receivedText = QString::fromUtf8(c.received);
        // Labels a failing row by its inputs, for example "100/101" for 100 received, credit
        // right, no customer, unpaid allowed.
        const QString what = QString::fromUtf8(c.received) + u'/' + QString::number(c.sellCredit) +
                             QString::number(c.customer) + QString::number(c.allowUnpaid);
        EXPECT_EQ(state.canConfirm(), c.confirmable) << what.toStdString();
        EXPECT_EQ(state.statusTitle(), QString::fromUtf8(c.title)) << what.toStdString();
    }
    CheckoutInput input = inputOf(250);
    input.allowUnpaid = true;
    input.canSellCredit = true;
    CheckoutDialogState unpaid(input);
    unpaid.receivedText = QStringLiteral("0");
    // A zero amount must not become a payment row of 0; the list stays empty.
    EXPECT_TRUE(unpaid.confirm().payments.isEmpty()) << "nothing paid, no payment";
}

TEST(CheckoutDialogState, ABigBanknoteWarnsButStaysConfirmable) {
    CheckoutDialogState state(inputOf(230));
    // 2,500 against 230 gives 2,270 in change, which looks like a typing slip. The flag is advice
    // only: the sale can still be confirmed and the change is passed on unaltered.
    state.receivedText = QStringLiteral("2,500");
    EXPECT_DOUBLE_EQ(state.change(), 2270);
    EXPECT_TRUE(state.suspiciousChange());
    EXPECT_TRUE(state.canConfirm());
    EXPECT_DOUBLE_EQ(state.confirm().change, 2270);
}

TEST(CheckoutDialogState, TypedAmountsDropTheirThousandsCommas) {
    CheckoutDialogState state(inputOf(5000));
    // A parser that stopped at the comma would read 1 here; the expected value keeps the decimals
    // too.
    state.receivedText = QStringLiteral("1,250.50");
    EXPECT_DOUBLE_EQ(state.paid(), 1250.5);
}

TEST(CheckoutDialogState, ACardNeedsItsLastFourDigits) {
    CheckoutDialogState state(inputOf(230));
    state.selectMethod(CheckoutDialogState::kCard);
    EXPECT_EQ(state.amountText, QStringLiteral("230.00"));
    // Beyond too few digits and letters, two inputs catch shortcuts: the Arabic-Indic digits are
    // four characters that a Unicode digit test would accept, and " 12 " is four characters long
    // with just two digits.
    for (const char* typed : {"12", "12ab", "١٢٣٤", " 12 "}) {
        state.last4Text = QString::fromUtf8(typed);
        EXPECT_FALSE(state.canConfirm()) << typed;
        EXPECT_EQ(state.statusTitle(), QStringLiteral("Faltan los últimos 4 dígitos")) << typed;
    }
    state.last4Text = QStringLiteral("1234");
    EXPECT_TRUE(state.canConfirm());
    // Cash may exceed the total and give change, a card may not: 999 is held to 230, so no change
    // can arise.
    state.amountText = QStringLiteral("999");
    EXPECT_DOUBLE_EQ(state.paid(), 230) << "a card pays at most the total";
    EXPECT_DOUBLE_EQ(state.change(), 0);
    const CheckoutResult result = state.confirm();
    ASSERT_EQ(result.payments.size(), 1);
    // The digits travel in the payment's note behind a mask, and the method is stored under its
    // Spanish name.
    EXPECT_EQ(result.payments.at(0).note, QStringLiteral("****1234"));
    EXPECT_EQ(result.payments.at(0).method, QStringLiteral("Tarjeta"));
}

TEST(CheckoutDialogState, ATypedFieldItsRuleRefusesStopsTheSaleWithItsSentence) {
    // The type function plays the cashier on a fresh state; the sentence is what both typedRefusal
    // and the status title must show.
    struct Case {
        const char* field;
        std::function<void(CheckoutDialogState&)> type;
        const char* sentence;
    };
    const QList<Case> cases = {
        {"received, letters", [](CheckoutDialogState& s) { s.receivedText = "abc"; },
         "Escribí el monto sólo con números, como 150.50."},
        {"received, negative", [](CheckoutDialogState& s) { s.receivedText = "-5"; },
         "El monto no puede ser negativo."},
        {"card amount, letters",
         [](CheckoutDialogState& s) {
             s.selectMethod(CheckoutDialogState::kCard);
             // Valid digits are filled in so that the amount is the one thing wrong; otherwise the
             // title could be about the digits.
             s.last4Text = QStringLiteral("1234");
             s.amountText = QStringLiteral("abc");
         },
         "Escribí el monto sólo con números, como 150.50."},
        {"discount, letters", [](CheckoutDialogState& s) { s.discountText = "abc"; },
         "Escribí el monto sólo con números, como 150.50."},
        {"discount, negative", [](CheckoutDialogState& s) { s.discountText = "-5"; },
         "El monto no puede ser negativo."},
        {"discount, a percentage above 100",
         [](CheckoutDialogState& s) {
             s.pct = true;
             s.discountText = QStringLiteral("150");
         },
         "El porcentaje no puede pasar de 100."},
        {"tip, letters", [](CheckoutDialogState& s) { s.tipText = "abc"; },
         "Escribí el monto sólo con números, como 150.50."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        CheckoutInput input = inputOf(230);
        input.tipOn = true;
        input.tipRate = 10;
        // With unpaid sales allowed, receiving zero would be confirmable. This shows that
        // unreadable text is refused and not quietly taken as zero.
        input.allowUnpaid = true;
        CheckoutDialogState state(input);
        c.type(state);
        EXPECT_EQ(state.typedRefusal(), QString::fromUtf8(c.sentence));
        EXPECT_FALSE(state.canConfirm()) << "not even as an unpaid sale";
        EXPECT_EQ(state.statusTitle(), QString::fromUtf8(c.sentence));
    }
    // Empty reads as nothing typed: nothing received, no discount, no tip.
    CheckoutInput input = inputOf(230);
    input.tipOn = true;
    input.tipRate = 10;
    CheckoutDialogState state(input);
    // Clearing the tip brings the total back to 230, so the 230 received next pays it exactly.
    state.discountText = state.tipText = QString();
    state.receivedText = QStringLiteral("230");
    EXPECT_FALSE(state.typedRefusal());
    EXPECT_TRUE(state.canConfirm());
    // Without the right to discount, the field is not read at all.
    CheckoutInput noRight = inputOf(230);
    noRight.canDiscount = false;
    CheckoutDialogState plain(noRight);
    plain.discountText = QStringLiteral("abc");
    EXPECT_FALSE(plain.typedRefusal());
}

TEST(CheckoutDialogState, ATypedAmountPastTheMostStopsTheSale) {
    const QString sentence = QStringLiteral("El monto no puede pasar de L 99,999,999.99.");
    // One cent above the largest accepted amount, 99,999,999.99. The lambdas below capture it by
    // reference, which works because the table is used up within this test.
    const QString tooMuch = QStringLiteral("100,000,000");
    struct Case {
        const char* field;
        std::function<void(CheckoutDialogState&)> type;
        bool refused;
    };
    // The limit is inclusive and applies to each field by itself: three fields at the maximum pass
    // together. A field the chosen method does not read, such as the card amount during a cash
    // sale, cannot block the sale.
    const QList<Case> cases = {
        {"received cash", [&](CheckoutDialogState& s) { s.receivedText = tooMuch; }, true},
        {"received, the most", [](CheckoutDialogState& s) { s.receivedText = "99,999,999.99"; },
         false},
        {"received with the tip and discount at the most",
         [](CheckoutDialogState& s) {
             s.receivedText = s.discountText = s.tipText = QStringLiteral("99999999.99");
         },
         false},
        {"card amount",
         [&](CheckoutDialogState& s) {
             s.selectMethod(CheckoutDialogState::kCard);
             s.last4Text = QStringLiteral("1234");
             s.amountText = tooMuch;
         },
         true},
        {"discount in money", [&](CheckoutDialogState& s) { s.discountText = tooMuch; }, true},
        {"tip", [&](CheckoutDialogState& s) { s.tipText = tooMuch; }, true},
        {"cash, an unread card amount", [&](CheckoutDialogState& s) { s.amountText = tooMuch; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        CheckoutInput input = inputOf(230);
        input.tipOn = true;
        input.tipRate = 10;
        CheckoutDialogState state(input);
        c.type(state);
        // Only the presence of a refusal is compared, since accepted rows have no sentence to
        // match.
        EXPECT_EQ(state.typedRefusal().has_value(), c.refused);
        if (c.refused) {
            EXPECT_FALSE(state.canConfirm());
            EXPECT_EQ(state.statusTitle(), sentence);
        }
    }
}

TEST(CheckoutDialogState, OtherRecordsWhatItStandsForAndTheReferenceFollowsTheMethod) {
    CheckoutDialogState state(inputOf(100));
    state.selectMethod(CheckoutDialogState::kOther);
    // The payment is stored under the text given here, not under the name of the "other" choice.
    state.otherMethod = QStringLiteral("Depósito");
    EXPECT_EQ(state.confirm().payments.at(0).method, QStringLiteral("Depósito"));

    state.selectMethod(CheckoutDialogState::kTransfer);
    // The reference typed for the transfer survives the switch to cash and ends up, trimmed, in
    // the cash payment's note.
    state.referenceText = QStringLiteral(" REF-9 ");
    state.selectMethod(CheckoutDialogState::kCash);
    EXPECT_EQ(state.confirm().payments.at(0).note, QStringLiteral("REF-9"));
}

TEST(CheckoutDialogState, QuickAmountsAreTheTotalThenTheNextNotes) {
    CheckoutDialogState state(inputOf(120));
    // Rounding 120 up to a multiple of 50, 100 and 500 gives 150, 200 and 500. The parentheses
    // around the list keep the macro from splitting it at its commas.
    EXPECT_EQ(state.quickAmounts(), (QList<double>{120, 150, 200, 500}));
    CheckoutDialogState round(inputOf(100));
    // 100 is already a multiple of 50 and of 100, so it appears once and 500 is the sole larger
    // suggestion.
    EXPECT_EQ(round.quickAmounts(), (QList<double>{100, 500}));
}

TEST(CheckoutDialogState, ADiscountTypedLaterMovesOnlyTheChange) {
    CheckoutDialogState state(inputOf(200));
    state.discountText = QStringLiteral("20");
    // The received text was filled in when the state was built and is not rewritten: 200 against a
    // new total of 180 leaves 20 in change.
    EXPECT_EQ(state.receivedText, QStringLiteral("200.00"));
    EXPECT_DOUBLE_EQ(state.change(), 20);
}

TEST(CheckoutDialogState, TheTipIsHeldToTwiceTheConsumption) {
    CheckoutInput input = inputOf(100);
    input.tipOn = true;
    input.tipRate = 10;
    CheckoutDialogState state(input);
    // A readable tip that is too large is reduced, not refused: 500 on a consumption of 100
    // becomes 2 x 100 = 200.
    state.tipText = QStringLiteral("500");
    EXPECT_DOUBLE_EQ(state.tip(), 200);
    input.tipOn = false;
    CheckoutDialogState off(input);
    // With tips switched off, the text has no effect on the sale.
    off.tipText = QStringLiteral("50");
    EXPECT_DOUBLE_EQ(off.tip(), 0);
}

// The summary shows the sale as it will be stored: the ISV after the discount
// (3.90 on L 10 exempt and L 30 taxed less 0.10), not the cart's 3.91.
TEST(CheckoutDialogState, TheSummaryShowsTheSalesIsvAfterTheDiscount) {
    CheckoutInput input = inputOf(40);
    // Tax inside the L 30 taxed part: 30 - 30 / 1.15 = 3.913, rounded to 3.91. The subtotal is the
    // remainder, 40 - 3.91 = 36.09.
    input.isv = 3.91;
    input.exempt = 10;
    input.taxRate = 15;
    CheckoutDialogState state(input);
    EXPECT_DOUBLE_EQ(state.saleIsv(), 3.91);
    EXPECT_DOUBLE_EQ(state.saleSubtotal(), 36.09);
    state.discountText = QStringLiteral("0.10");
    EXPECT_DOUBLE_EQ(state.total(), 39.90);
    EXPECT_DOUBLE_EQ(state.saleIsv(), 3.90);
    // Subtotal and tax must add up to the new total: 36.00 + 3.90 = 39.90.
    EXPECT_DOUBLE_EQ(state.saleSubtotal(), 36.00);
}
