/*
 * Checks the geometry of the painted table: how the columns split a width, and which cell lies
 * under a point when a tip is asked for. Both tests use the same columns and the same width of
 * 434, so the spans proved in the first explain the points probed in the second.
 */
#include "ui/reports/report_painted_table.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

namespace {

const ReportColumns kColumns({{QStringLiteral("#"), 0, 34},
                              {QStringLiteral("Producto"), 3},
                              {QStringLiteral("Valor"), 1, 0, true}});

// One cell per column of kColumns, in the same order.
ReportPaintedTable::Row named(const QString& name) {
    return {{{AppCell{.text = QStringLiteral("1")}},
             {AppCell{.text = name, .subtitle = QStringLiteral("P-1")}},
             {AppCell{.text = QStringLiteral("L 5.00")}}}};
}

}  // namespace

TEST(ReportPaintedTable, ColumnsLieWhereTheHeadingPutsThem) {
    // 434 wide: 34 fixed, two gaps of 10, and 380 shared 3 to 1.
    const QList<QPair<int, int>> spans = kColumns.spans(434);
    // Each pair is a start and a width: 34 + 10 = 44, then 44 + 285 + 10 = 339, and 339 + 95 ends
    // at 434.
    EXPECT_EQ(spans, (QList<QPair<int, int>>{{0, 34}, {44, 285}, {339, 95}}));
}

TEST(ReportPaintedTable, ATextCutShortGivesItsWholeTextAsTheTip) {
    applyKitTheme(false);
    const QString longName = QStringLiteral(
        "Aceite de motor sintético 20W-50 para motocicletas de cuatro tiempos, galón");
    ReportPaintedTable table(kColumns, {named(longName), named(QStringLiteral("Sal"))});
    table.resize(434, table.height());
    // The height is rows and nothing else, so y divided by the row height gives the row.
    ASSERT_EQ(table.height(), 2 * table.rowHeight());
    const int middle = table.rowHeight() / 2;
    // x = 60 falls in the name column, which starts at 44. The tip joins the name and its
    // subtitle, while the short name in the second row fits and gives none. The last point lies
    // below both rows.
    EXPECT_EQ(table.cutTextAt(QPoint(60, middle)), longName + QStringLiteral("\nP-1"));
    EXPECT_EQ(table.cutTextAt(QPoint(60, table.rowHeight() + middle)), QString());
    EXPECT_EQ(table.cutTextAt(QPoint(10, middle)), QString());  // the position fits
    EXPECT_EQ(table.cutTextAt(QPoint(60, 3 * table.rowHeight())), QString());
}
