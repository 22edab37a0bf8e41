/*
 * Checks which days a chart series ends up with when a whole load and the user's choice of a
 * period overlap. Choosing starts a read that is waited for through busy(), and takeLoaded() then
 * settles whether the loaded days or the chosen ones stay. The totals tell the sources apart: 1 is
 * held at the start, 2 comes from the whole load and 3 from the chosen period.
 */
#include "ui/shared/charts/day_chart_series.h"

#include "kit_fixture.h"
#include "support/temp_company.h"
#include "support/wait_until.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// `count` days, each of `total`.
QList<DayTotal> daysOf(qsizetype count, double total) {
    return QList<DayTotal>(count, DayTotal{QDateTime(), total});
}

class DayChartSeriesTest : public KitTest {
protected:
    TempCompany company;
};

// A whole load reads the days of the period chosen when it left; whatever the
// user chose while it ran wins when its own days came in.
TEST_F(DayChartSeriesTest, AWholeLoadKeepsTheDaysChosenWhileItRan) {
    const struct {
        const char* label;
        bool chosen;
        bool readFails;
        qsizetype days;
        double total;
        int period;
    } cases[] = {
        {"nothing chosen meanwhile", false, false, 7, 2, 7},
        {"30 chosen and read", true, false, 30, 3, 30},
        {"30 chosen, its read failed", true, true, 7, 2, 7},
    };
    for (const auto& c : cases) {
        QList<DayTotal> held = daysOf(7, 1);
        DayChartSeries series(held, 7, nullptr);
        QSignalSpy failures(&series, &DayChartSeries::failed);
        if (c.chosen) {
            // The flag is copied into the read, which may run after this call has returned.
            series.choose(30, [fails = c.readFails](AppDb&) {
                if (fails)
                    throw std::runtime_error("sin conexión");
                return daysOf(30, 3);
            });
            // The new period shows at once, before its days are in. When the read fails it is 7
            // again by the end of the case.
            EXPECT_EQ(series.period(), 30) << c.label;
            ASSERT_TRUE(waitUntil([&series] { return !series.busy(); })) << c.label;
        }
        QList<DayTotal> loaded = daysOf(7, 2);
        // Must come before `held` is overwritten: takeLoaded() changes `loaded` in place, so with
        // 30 days chosen and read it leaves here holding those 30 instead of its own 7.
        series.takeLoaded(loaded, 7);
        held = std::move(loaded);
        EXPECT_EQ(held.size(), c.days) << c.label;
        EXPECT_EQ(held.first().total, c.total) << c.label;
        EXPECT_EQ(series.period(), c.period) << c.label;
        ASSERT_EQ(failures.size(), c.readFails ? 1 : 0) << c.label;
        if (c.readFails) {
            EXPECT_EQ(failures.first().at(1).toString(),
                      QStringLiteral("No se pudieron leer las ventas por día"));
        }
    }
}

TEST_F(DayChartSeriesTest, ThePeriodChosenAlreadyReadsNothing) {
    QList<DayTotal> held = daysOf(7, 1);
    DayChartSeries series(held, 7, nullptr);
    QSignalSpy changes(&series, &DayChartSeries::changed);
    bool read = false;
    series.choose(7, [&read](AppDb&) {
        read = true;
        return daysOf(7, 5);
    });
    // Not busy means no read is pending either; `read` alone could still be false just because the
    // read had not started.
    EXPECT_FALSE(series.busy());
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(read);
}

}  // namespace
