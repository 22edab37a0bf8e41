/*
 * Runs the reports against a recording executor and then asks SQLite how it would carry out each
 * recorded query. Queries that touch sales, purchases, stock moves, transfers or returns must use
 * an index and must not scan those tables whole. The reports have to run first, since their
 * results are ignored and only the recorded SQL and arguments are examined.
 */
#include "sales_fixture.h"

#include "core/date_time_text.h"
#include "data/reports/real_cost_repository.h"
#include "data/reports/report_repository.h"
#include "db/app_exec.h"

#include <QRegularExpression>
#include <QTime>

#include "support/recording_exec.h"

#include <gtest/gtest.h>

namespace {

// The names (tables and the aliases the reports give them) that a range must
// never read whole.
const QRegularExpression kWholeScan(QStringLiteral(
    "^SCAN (sales|s|sale_items|si|x|sale_payments|sp|returns|purchases|pu|purchase_items|pi|"
    "stock_moves|transfers|t)\\b"));

}  // namespace

TEST(ReportQueryPlans, EveryRangeQueryReadsThroughAnIndex) {
    SalesFixture f;
    const QDate day(2026, 3, 10);
    f.addProduct("A", 1);
    const qint64 purchase = f.db().insert(
        "purchases",
        {{"reference", "C-1"}, {"date", DateTimeText::isoLocal(QDateTime(day, QTime(9, 0)))}});
    f.db().insert("purchase_items", {{"purchase_id", purchase},
                                     {"code", "A"},
                                     {"name", "A"},
                                     {"qty", 1.0},
                                     {"cost", 1.0},
                                     {"total", 1.0}});
    // Both repositories get the recorder in place of the database, so their reads are collected in
    // recorder.reads with their arguments.
    RecordingExec recorder(f.db());
    ReportRepository reports(&recorder);
    const QDateTime from(day, QTime(0, 0));
    const QDateTime to(day.addDays(30), QTime(23, 59, 59, 999));
    reports.summary(from, to);
    reports.byProduct(from, to);
    reports.byCategory(from, to);
    reports.byBrand(from, to);
    reports.bySeller(from, to);
    reports.byPaymentMethod(from, to);
    reports.isvDeclaration(from, to);
    reports.salesBook(from, to, 301);
    reports.salesBookTotals(from, to);
    reports.purchasesBook(from, to, 301);
    reports.purchasesBookTotals(from, to);
    reports.purchasesBySupplier(from, to);
    reports.catalog();
    reports.idleStock(to.addDays(-60));
    reports.salesByDay(30, day);
    reports.todayFigures(day);
    reports.topProducts(to);
    RealCostRepository(&recorder).report(from, to);

    int planned = 0;
    for (const RecordingExec::Read& read : recorder.reads) {
        // Queries that name none of these tables, such as ones on the catalogue alone, may scan
        // freely and are not counted.
        if (!read.sql.contains(QStringLiteral(" sales")) &&
            !read.sql.contains(QStringLiteral(" purchases")) &&
            !read.sql.contains(QStringLiteral(" stock_moves")) &&
            !read.sql.contains(QStringLiteral(" transfers")) &&
            !read.sql.contains(QStringLiteral(" returns")))
            continue;
        ++planned;
        SCOPED_TRACE(read.sql.toStdString());
        bool usesIndex = false;
        // The plan is asked of the database itself, not the recorder, so the list being looped
        // over does not grow.
        for (const Row& step :
             f.db().rawQuery(QStringLiteral("EXPLAIN QUERY PLAN ") + read.sql, read.args)) {
            const QString detail = step.toText(QStringLiteral("detail"));
            // A scan that walks an index from end to end is also reported as SCAN and fails here;
            // a SEARCH passes.
            EXPECT_FALSE(kWholeScan.match(detail).hasMatch()) << detail.toStdString();
            // One indexed step is enough, since small tables joined to it may be scanned. A lookup
            // by INTEGER PRIMARY KEY does not contain the word INDEX and does not count.
            usesIndex = usesIndex || detail.contains(QStringLiteral("INDEX"));
        }
        EXPECT_TRUE(usesIndex);
    }
    // The lower bound keeps the loop from passing with little to check, for instance if the filter
    // stopped matching.
    EXPECT_GE(planned, 23) << "the real cost's losses were read too";
}
