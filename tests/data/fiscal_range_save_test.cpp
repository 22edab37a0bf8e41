/*
 * Draws invoice numbers from a fiscal range, saves a range that was read before the drawing or
 * changed since, and checks which next number is stored. Under the same CAI a lower counter is
 * ignored and a higher one accepted; under another CAI the counter is taken as given. Both tests
 * also read caiNext of the business, which must agree with the invoice range.
 */
#include "sales_fixture.h"

#include "data/sales/fiscal_range_repository.h"
#include "data/settings/business_repository.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>

// The settings page saves a range it read earlier; numbers drawn meanwhile
// must never be handed out again.
TEST(FiscalRangeSave, AStaleCopyOfTheSameCaiKeepsTheNextNumber) {
    const FixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    SalesFixture f;
    f.setInvoiceRange(1, 100, 1);
    FiscalRangeRepository ranges;
    FiscalRange stale = *ranges.of(FiscalRange::kInvoice);
    for (const char* expected :
         {"000-001-01-00000001", "000-001-01-00000002", "000-001-01-00000003"})
        EXPECT_EQ(ranges.nextInvoice().number, expected);
    // The copy still says 1 while three numbers have been drawn, so this save brings an old
    // counter together with a new limit date.
    stale.limitDate = QStringLiteral("2028-12-19");
    ranges.save(stale);
    EXPECT_EQ(ranges.of(FiscalRange::kInvoice)->nextNumber, 4);
    EXPECT_EQ(ranges.of(FiscalRange::kInvoice)->limitDate, stale.limitDate) << "the rest is saved";
    EXPECT_EQ(BusinessRepository().get().caiNext, 4);
    EXPECT_EQ(ranges.nextInvoice().number, "000-001-01-00000004");

    stale.nextNumber = 50;
    ranges.save(stale);
    EXPECT_EQ(ranges.of(FiscalRange::kInvoice)->nextNumber, 50) << "moving forward is allowed";
}

TEST(FiscalRangeSave, ANewCaiStartsItsOwnNumbering) {
    SalesFixture f;
    f.setInvoiceRange(1, 100, 90);
    FiscalRangeRepository ranges;
    FiscalRange renewed = *ranges.of(FiscalRange::kInvoice);
    renewed.cai = "NUEVO-CAI-2027";
    renewed.rangeFrom = 101;
    renewed.rangeTo = 500;
    renewed.nextNumber = 101;
    ranges.save(renewed);
    EXPECT_EQ(ranges.of(FiscalRange::kInvoice)->nextNumber, 101);
    renewed.cai = "OTRO-CAI";
    // The counter falls from 101 back to 1, which would be ignored if the CAI had stayed the same.
    renewed.rangeFrom = renewed.nextNumber = 1;
    ranges.save(renewed);
    EXPECT_EQ(ranges.of(FiscalRange::kInvoice)->nextNumber, 1);
    EXPECT_EQ(BusinessRepository().get().caiNext, 1);
}
