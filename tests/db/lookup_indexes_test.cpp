/*
 * Drops four named indexes from a temporary company's database, reopens the same file through
 * LocalDb and expects all four to be back.
 */
#include "data/company/local_db.h"
#include "db/app_exec.h"

#include "support/temp_company.h"

#include <gtest/gtest.h>

// A file already at the current version still gets the lookup indexes added
// since, the next time it is opened.
TEST(LookupIndexes, AnExistingFileGetsTheMissingOnesOnOpen) {
    TempCompany company;
    const QStringList added = {"idx_sale_payments_date", "idx_return_items_sale",
                               "idx_cash_movements_date", "idx_serials_sale"};
    // Names are collected in the order of the list above, so comparing the two lists checks each
    // index by name.
    const auto present = [&] {
        QStringList found;
        for (const QString& name : added) {
            if (!company.db()
                     .rawQuery(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' "
                                              "AND name = ?"),
                               {name})
                     .isEmpty())
                found << name;
        }
        return found;
    };
    EXPECT_EQ(present(), added);
    for (const QString& name : added)
        company.db().execute(QStringLiteral("DROP INDEX ") + name);
    // Without this stop, a drop that removed nothing would let the last expectation pass.
    ASSERT_TRUE(present().isEmpty());
    LocalDb::instance().switchTo(company.dbPath(), false);
    EXPECT_EQ(present(), added);
}
