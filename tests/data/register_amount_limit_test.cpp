/*
 * Tries an amount above the limit as opening float, movement and final count, and expects the same
 * sentence each time with the tables and the open register left as they were.
 */
#include "core/typed_number.h"
#include "data/cash/register_repository.h"
#include "data/models/cash_movement.h"
#include "sales_fixture.h"
#include "support/message_of.h"

#include <gtest/gtest.h>

// The cash desk stores no amount a money field would refuse, whichever page
// (or register on the LAN) hands it over.
TEST(RegisterAmountLimit, FloatMovementAndCountPastTheMostAreRefusedWithNothingWritten) {
    SalesFixture f;
    RegisterRepository repo;
    const QString sentence = QStringLiteral("El monto no puede pasar de L 99,999,999.99.");
    const double tooMuch = 100'000'000;
    EXPECT_EQ(messageOf([&] { repo.open(1, "Ana", tooMuch); }), sentence);
    EXPECT_EQ(f.countOf("cash_registers"), 0);

    // The limit itself is accepted; tooMuch is one cent above the figure in the sentence.
    const CashRegister opened = repo.open(1, "Ana", kMaxTypedAmount);
    EXPECT_DOUBLE_EQ(opened.openingCash, kMaxTypedAmount);
    EXPECT_EQ(messageOf([&] {
                  repo.addMovement(opened.id, CashMovement::kIncome, "Otros", "Efectivo", {},
                                   tooMuch, 1);
              }),
              sentence);
    EXPECT_EQ(f.countOf("cash_movements"), 0);
    EXPECT_EQ(messageOf([&] { repo.close(opened, tooMuch, {}, {}); }), sentence);
    // The refused count must leave the register open, so it can still be closed with a proper one.
    EXPECT_TRUE(repo.currentOpen());
}
