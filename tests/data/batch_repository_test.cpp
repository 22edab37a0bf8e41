/*
 * Checks how a batch is classed by its expiry date, read from a row, stored and counted for
 * alerts. The first two tests work on a Batch in memory, while the other two build a
 * CatalogueFixture before the BatchRepository, which takes no arguments and works on the company
 * the fixture has set up. Dates are passed in or held by a fixed clock, so results don't change
 * with the day of the run.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/batch_repository.h"
#include "data/company/local_db.h"
#include "db/db_error.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>

TEST(BatchRecord, ExpiryStatusAroundTheAlertPeriod) {
    const QDate today(2026, 3, 14);
    struct Case {
        int offset;
        int alertDays;
        ExpiryStatus status;
    };
    // Both ends of the period are inside it: with 30 alert days, 30 days left is soon and 31 is
    // ok. The expiry day itself is still soon, even with an alert of 0; a batch expires at -1.
    for (const Case& c : {Case{0, 30, ExpiryStatus::soon}, Case{30, 30, ExpiryStatus::soon},
                          Case{31, 30, ExpiryStatus::ok}, Case{-1, 30, ExpiryStatus::expired},
                          Case{0, 0, ExpiryStatus::soon}, Case{1, 0, ExpiryStatus::ok}}) {
        Batch b;
        b.expiry = today.addDays(c.offset).toString(Qt::ISODate);
        EXPECT_EQ(b.daysLeft(today), c.offset);
        EXPECT_EQ(b.status(c.alertDays, today), c.status)
            << c.offset << " days, alert " << c.alertDays;
    }
}

TEST(BatchRecord, MappingNeedsAValidCreationMoment) {
    const Row row = {{"name", "Lote"}, {"expiry", "2026-01-01"}, {"created_at", "ayer"}};
    EXPECT_THROW(Batch::fromMap(row), DbError);
}

TEST(BatchRepository, CreateKeepsStockAndListsByExpiry) {
    // The last millisecond of a month, so the createdAt check below fails if storing the moment
    // drops its milliseconds.
    const FixedClock clock(QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59, 999)));
    CatalogueFixture f;
    const qint64 id = f.addProduct("MED", 3);
    BatchRepository repo;
    const Batch later = repo.create("MED", "2026-05-01", "Producto MED", id, 10);
    // Created second but expiring first, so insertion order can't pass for expiry order.
    repo.create("MED", "2026-02-01", "Producto MED", id, 4);
    EXPECT_TRUE(later.id);
    EXPECT_DOUBLE_EQ(f.stockOf("MED"), 3) << "a batch is a record beside the stock";
    QList<Batch> all = repo.all();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].expiry, "2026-02-01");
    EXPECT_EQ(all[1].createdAt, clock.now());
    repo.updateQty(*later.id, 6);
    repo.remove(*all[0].id);
    all = repo.all();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].qty, 6);
    EXPECT_DOUBLE_EQ(f.stockOf("MED"), 3);
}

TEST(BatchRepository, AlertDaysAndCounts) {
    CatalogueFixture f;
    BatchRepository repo;
    EXPECT_EQ(repo.alertDays(), 30);
    // Text that isn't a number must fall back to the same 30 days as a missing setting.
    LocalDb::instance().setMeta("expiry_days", "pronto");
    EXPECT_EQ(repo.alertDays(), 30);
    repo.setAlertDays(10);
    EXPECT_EQ(LocalDb::instance().getMeta("expiry_days"), "10");

    const QDate today(2026, 3, 14);
    // With 10 alert days, -5 and -1 are expired, 0 and 10 are soon, and 11 and 40 are in neither
    // count.
    for (const int offset : {-5, -1, 0, 10, 11, 40})
        repo.create("X", today.addDays(offset).toString(Qt::ISODate), "X", std::nullopt, 0);
    const BatchRepository::AlertCounts counts = repo.alertCounts(today);
    EXPECT_EQ(counts.expired, 2);
    EXPECT_EQ(counts.soon, 2) << "every batch counts, empty ones too";
}
