/*
 * Checks the calculations and wording behind the dashboard with literal inputs and worked results,
 * without a database or a window. The geometry tests turn values into points, bars and axis
 * labels. The text tests cover the comparison with yesterday and the stock and expiry lines, and
 * the last two cover the choice of alarms and the colour of a product badge.
 */
#include "core/compact_number.h"
#include "ui/dashboard/dashboard_load.h"
#include "ui/dashboard/dashboard_texts.h"
#include "ui/dashboard/product_badge.h"
#include "ui/dashboard/sparkline_geometry.h"
#include "ui/shared/charts/day_bar_geometry.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

constexpr double kPlot = 600;

QStringList axisLabels(double top) {
    QStringList labels;
    for (const double value : DayBarGeometry::axisValues(top))
        labels << (value == 0 ? QStringLiteral("0") : CompactNumber::text(value));
    return labels;
}

// Turns the flag kept for each bar into a list of day indexes, so that an empty list means no bar
// is highlighted.
QList<qsizetype> highlightedOf(const DayBarLayout& chart) {
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < chart.highlighted.size(); ++i)
        if (chart.highlighted[i])
            shown << i;
    return shown;
}

}  // namespace

TEST(SparklineGeometry, PlacesPointsBetweenInsets) {
    const QList<QPointF> rising = SparklineGeometry::points({0, 5, 10}, 100, 40);
    // With 4 px kept free above and below in a height of 40, the lowest value lies at 36, the
    // highest at 4 and the middle one at 20. Three points over a width of 100 stand 50 apart.
    EXPECT_EQ(rising, (QList<QPointF>{{0, 36}, {50, 20}, {100, 4}}));
    // Equal values have a range of zero, which must not end up as a divisor; the points rest on
    // the lower inset.
    for (const QPointF& point : SparklineGeometry::points({7, 7, 7, 7}, 90, 40))
        EXPECT_DOUBLE_EQ(point.y(), 36) << "a flat series lies 4 px above the bottom";
    // A box lower than both insets keeps one pixel of height.
    EXPECT_EQ(SparklineGeometry::points({0, 1}, 10, 6), (QList<QPointF>{{0, 5}, {10, 4}}));
}

TEST(SparklineGeometry, DrawsNothingWithoutTwoValuesOrRoom) {
    struct Case {
        QList<double> values;
        double width;
        double height;
    };
    // In turn: no value, a single value, no width and no height.
    for (const Case& c :
         {Case{{}, 100, 40}, Case{{5}, 100, 40}, Case{{1, 2}, 0, 40}, Case{{1, 2}, 100, 0}})
        EXPECT_TRUE(SparklineGeometry::points(c.values, c.width, c.height).isEmpty());
    // The line ends on the last point; the fill closes along the bottom.
    const QList<QPointF> points = SparklineGeometry::points({0, 10, 5}, 100, 40);
    EXPECT_EQ(SparklineGeometry::line(points).currentPosition(), points.last());
    EXPECT_EQ(SparklineGeometry::area(points, 100, 40).boundingRect().bottom(), 40);
}

TEST(DashboardChart, ScalesAndLabelsTheAxis) {
    struct Case {
        QList<double> values;
        double top;
        QStringList labels;
    };
    // The top is a round number at or above the largest value: 3400 gives 5000, 1000 stays as it
    // is, and a chart of zeros still gets 1000. Labels go down in quarters, so 3750 reads "3.8K"
    // and 1250 reads "1.3K".
    const QList<Case> cases{
        {{0, 0, 0}, 1000, {"1K", "750", "500", "250", "0"}},
        {{1200, 3400, 800}, 5000, {"5K", "3.8K", "2.5K", "1.3K", "0"}},
        {{1000, 10}, 1000, {"1K", "750", "500", "250", "0"}},
        {{0.5, 0.1}, 0.5, axisLabels(0.5)},
    };
    for (const Case& c : cases) {
        const DayBarLayout chart =
            DayBarGeometry::layout(c.values, kPlot, DayBarOptions::dashboard());
        EXPECT_DOUBLE_EQ(chart.top, c.top);
        EXPECT_EQ(axisLabels(chart.top), c.labels) << c.top;
    }
}

TEST(DashboardChart, DrawsStubsAndOnePeak) {
    const DayBarOptions options = DayBarOptions::dashboard();
    // Days without sales still get a bar of the stub height, so the chart keeps one bar for each
    // day.
    const DayBarLayout empty = DayBarGeometry::layout({0, 0, 0}, kPlot, options);
    for (const QRectF& bar : empty.bars)
        EXPECT_DOUBLE_EQ(bar.height(), DayBarGeometry::kStub);
    EXPECT_TRUE(highlightedOf(empty).isEmpty()) << "no peak, so no pill";
    EXPECT_EQ(DayBarGeometry::peakIndex({0, 0, 0}), -1);

    const DayBarLayout tie = DayBarGeometry::layout({100, 400, 400, 50}, kPlot, options);
    EXPECT_EQ(highlightedOf(tie), (QList<qsizetype>{1})) << "a tie keeps the earlier day";
    // The largest value, 400, gives an axis top of 500, so a day of 100 fills a fifth of the 176
    // px, which is 35.2.
    EXPECT_DOUBLE_EQ(tie.bars[0].height(), 100.0 / 500 * 176);
    // The first bar starts after the 34-px axis, its 8-px gap and its 7-px margin.
    EXPECT_DOUBLE_EQ(tie.bars[0].left(), 34 + 8 + 7);
    // The reports page keeps its own: every day at the top is highlighted.
    EXPECT_EQ(highlightedOf(DayBarGeometry::layout({100, 400, 400}, kPlot)),
              (QList<qsizetype>{1, 2}));
}

TEST(DashboardChart, PacksTheBarsAfterTwelveDays) {
    struct Case {
        int days;
        bool compact;
        double margin;
    };
    // Twelve days is the last wide layout and thirteen the first compact one. The first bar
    // follows the 34 + 8 = 42 px of axis and gap plus its margin: 49 px when wide, 43.5 when
    // compact.
    for (const Case& c : {Case{12, false, 7}, Case{13, true, 1.5}}) {
        const DayBarLayout chart =
            DayBarGeometry::layout(QList<double>(c.days, 10), kPlot, DayBarOptions::dashboard());
        EXPECT_EQ(chart.compact, c.compact) << c.days;
        EXPECT_DOUBLE_EQ(chart.bars.first().left(), 42 + c.margin) << c.days;
        EXPECT_DOUBLE_EQ(DayBarOptions::dashboard().radius(chart.compact), c.compact ? 3 : 6);
    }
}

TEST(DashboardTexts, ComparesTodayWithYesterday) {
    struct Case {
        double today;
        double yesterday;
        double change;
    };
    // A yesterday of 0 cannot be divided by, so any sale today counts as 100 and none as 0.
    // Otherwise it is the difference over yesterday: (876 - 1000) / 1000 gives -12.4 percent.
    for (const Case& c : {Case{250, 0, 100}, Case{0, 0, 0}, Case{876, 1000, -12.4},
                          Case{150, 100, 50}, Case{0, 80, -100}})
        EXPECT_NEAR(DashboardTexts::changePercent(c.today, c.yesterday), c.change, 1e-9)
            << c.today << " vs " << c.yesterday;
}

TEST(DashboardTexts, WordsLowStockAndExpiry) {
    struct Low {
        int listed;
        int out;
        QString text;
    };
    // The first number includes the products that ran out: 3 listed with 1 out leaves 2 below the
    // minimum. With none out the first half is dropped, and the noun follows the count.
    for (const Low& c : {Low{3, 1, "1 sin existencia y 2 por debajo del mínimo"},
                         Low{1, 0, "1 producto por debajo del mínimo"},
                         Low{4, 0, "4 productos por debajo del mínimo"},
                         Low{2, 2, "2 sin existencia y 0 por debajo del mínimo"}})
        EXPECT_EQ(DashboardTexts::lowStockSubtitle(c.listed, c.out, QStringLiteral("producto")),
                  c.text);
    struct Expiry {
        qint64 expired;
        qint64 soon;
        QString text;
    };
    // A count of zero drops its part of the text, and the separator goes with it.
    for (const Expiry& c :
         {Expiry{2, 3, "Productos: 2 vencido(s) · 3 por vencer"},
          Expiry{0, 3, "Productos: 3 por vencer"}, Expiry{1, 0, "Productos: 1 vencido(s)"}})
        EXPECT_EQ(DashboardTexts::expiryText(c.expired, c.soon), c.text);
}

TEST(DashboardFindings, KeepsTheFirstTwoAlarms) {
    const auto finding = [](Gravedad gravedad, const char* titulo) {
        Hallazgo h;
        h.gravedad = gravedad;
        h.titulo = QString::fromUtf8(titulo);
        return h;
    };
    // Findings of other gravities are skipped, the given order is kept, and "tres" is cut because
    // two alarms are already taken.
    const QList<Hallazgo> kept = DashboardLoad::firstAlertas(
        {finding(Gravedad::atencion, "mirar"), finding(Gravedad::alerta, "uno"),
         finding(Gravedad::bien, "bien"), finding(Gravedad::alerta, "dos"),
         finding(Gravedad::alerta, "tres")});
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].titulo, QStringLiteral("uno"));
    EXPECT_EQ(kept[1].titulo, QStringLiteral("dos"));
    EXPECT_TRUE(DashboardLoad::firstAlertas({finding(Gravedad::atencion, "mirar")}).isEmpty());
}

TEST(ProductBadge, ColoursANameAlikeInEveryRun) {
    // Fixed answers of FNV-1a over UTF-16: a hash seeded per process would
    // give another colour at the next start.
    struct Case {
        QString name;
        int index;
    };
    // The empty name is a valid input and gets a colour too. Different names may share one, as the
    // first two do.
    for (const Case& c : {Case{"Café molido", 2}, Case{"Arroz", 2}, Case{"Ñame", 0}, Case{"", 1}})
        EXPECT_EQ(ProductBadge::colorIndex(c.name), c.index) << c.name.toStdString();
}
