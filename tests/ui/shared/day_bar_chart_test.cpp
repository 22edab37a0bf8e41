/*
 * Checks how day totals become bars, first through the numbers of the layout alone and then
 * through the pixels of the painted widget. The layout gives an axis top plus one bar and one
 * highlight flag a day, both in the order of the values. The widget test computes that layout
 * again at the widget's own size to know where to look for a bar.
 */
#include "ui/shared/charts/day_bar_chart.h"
#include "ui/shared/charts/day_bar_geometry.h"
#include "ui/shared/text/day_text.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr double kWidth = 38 + 7 * 60;
// Bars stand on this line. y grows downwards, so it lies kBaseLift above the bottom edge of the
// chart.
constexpr double kBase = DayBarGeometry::kHeight - DayBarGeometry::kBaseLift;

}  // namespace

// A bar's height is its share of the axis top times 170: 400 of 500 gives 136, 3400 of 5000 gives
// 115.6. One of 1000 would give 0.17 and is drawn as a stub of 3, as zero and negative days are.
TEST(DayBarGeometry, ScalesBarsToTheAxisTopAndHighlightsEveryHighestDay) {
    const struct {
        const char* label;
        QList<double> values;
        double top;
        QList<double> heights;
        QList<bool> highlighted;
    } cases[] = {
        {"no sales: stubs, nothing highlighted", {0, 0, 0}, 1000, {3, 3, 3}, {false, false, false}},
        {"two tied highest days", {400, 100, 400}, 500, {136, 34, 136}, {true, false, true}},
        {"a tiny day still shows a stub", {1000, 1}, 1000, {170, 3}, {true, false}},
        {"a single day fills its scale", {3400}, 5000, {115.6}, {true}},
        {"a negative day is a stub", {-50, 20}, 20, {3, 170}, {false, true}},
    };
    for (const auto& c : cases) {
        const DayBarLayout chart = DayBarGeometry::layout(c.values, kWidth);
        EXPECT_DOUBLE_EQ(chart.top, c.top) << c.label;
        // Asserted, since the loop below indexes the expected lists by the bars.
        ASSERT_EQ(chart.bars.size(), c.values.size()) << c.label;
        for (qsizetype i = 0; i < chart.bars.size(); ++i) {
            EXPECT_NEAR(chart.bars[i].height(), c.heights[i], 1e-9) << c.label << " bar " << i;
            EXPECT_DOUBLE_EQ(chart.bars[i].bottom(), kBase) << c.label;
            EXPECT_EQ(chart.highlighted[i], c.highlighted[i]) << c.label << " bar " << i;
        }
    }
}

TEST(DayBarGeometry, PacksMoreThanTwelveDaysCloserInsideThePlot) {
    const struct {
        int days;
        bool compact;
        double gap;
    } cases[] = {{1, false, 7}, {7, false, 7}, {12, false, 7}, {13, true, 1.5}, {31, true, 1.5}};
    for (const auto& c : cases) {
        const DayBarLayout chart = DayBarGeometry::layout(QList<double>(c.days, 10), kWidth);
        EXPECT_EQ(chart.compact, c.compact) << c.days;
        // The days share the width right of the axis equally, and the gap is taken off both sides
        // of each slot: 7 up to twelve days, 1.5 from thirteen on.
        const double slot = (kWidth - DayBarOptions{}.axisWidth) / c.days;
        EXPECT_NEAR(chart.bars.first().left(), DayBarOptions{}.axisWidth + c.gap, 1e-9);
        EXPECT_NEAR(chart.bars.last().right(), kWidth - c.gap, 1e-9) << c.days;
        EXPECT_NEAR(chart.bars.first().width(), slot - 2 * c.gap, 1e-9) << c.days;
    }
    EXPECT_TRUE(DayBarGeometry::layout({}, kWidth).bars.isEmpty());
    EXPECT_EQ(DayBarGeometry::axisValues(5000), (QList<double>{5000, 3750, 2500, 1250, 0}));
}

TEST(DayBarChart, PaintsTheHighestBarInTheFullAccent) {
    DayBarChart chart;
    chart.resize(static_cast<int>(kWidth), static_cast<int>(DayBarGeometry::kHeight));
    chart.setDays({100, 0, 200}, {DayText::weekdayAndDay(QDate(2026, 3, 5)), "b", "c"});
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);
    // The chart was resized to this same width, so these rectangles are where it painted its bars.
    const DayBarLayout layout = DayBarGeometry::layout(chart.values(), kWidth);
    const QColor high = image.pixelColor(layout.bars[2].center().toPoint());
    const QColor pale = image.pixelColor(layout.bars[0].center().toPoint());
    EXPECT_NE(high, pale);
    EXPECT_LT(high.lightness(), pale.lightness());
    EXPECT_EQ(chart.labels().first(), QStringLiteral("Jue 5"));
}
