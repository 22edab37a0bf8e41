/*
 * Checks how a promotion's state is read from its dates, weekdays, hours and on/off switch at a
 * given moment. Each row of the table holds the fields, the moment and the expected state, and a
 * single test body runs them all. The moment is passed in, so the results do not depend on the day
 * the tests run.
 */
#include "ui/promotions/promotion_status.h"

#include <gtest/gtest.h>

namespace {

// Wednesday 16 December 2026.
const QDate kToday(2026, 12, 16);

// Builds a local date and time; the minute can be left out for full hours.
QDateTime at(const QDate& day, int hour, int minute = 0) {
    return QDateTime(day, QTime(hour, minute));
}

struct StatusCase {
    const char* what;
    // Fields that a case leaves out keep their defaults, so each case names only the limits it is
    // about.
    Promotion::Fields fields;
    QDateTime now;
    PromotionStatus::Kind expected;
};

class PromotionStatusTest : public ::testing::TestWithParam<StatusCase> {};

// `what` is printed on failure, since the generated test names carry only an index.
TEST_P(PromotionStatusTest, ReadsTheMomentInTheTablesOrder) {
    const StatusCase& c = GetParam();
    EXPECT_EQ(PromotionStatus::of(Promotion(c.fields), c.now), c.expected) << c.what;
}

using Kind = PromotionStatus::Kind;

// Several limits can apply at once, and the cases fix which one wins: off comes before expired and
// scheduled, and a start date still ahead comes before matching hours. The end date is included,
// so a promotion ending on the 16th still runs at 23:59. A window from 22:00 to 02:00 belongs to
// the day it opens: at 01:00 on Wednesday Tuesday's window still runs, but at 23:00 on Wednesday
// the weekday no longer matches.
INSTANTIATE_TEST_SUITE_P(
    Moments, PromotionStatusTest,
    ::testing::Values(
        StatusCase{"ends today",
                   {.endsOn = QStringLiteral("2026-12-16")},
                   at(kToday, 23, 59),
                   Kind::running},
        StatusCase{"ended yesterday",
                   {.endsOn = QStringLiteral("2026-12-15")},
                   at(kToday, 0, 1),
                   Kind::expired},
        StatusCase{"starts tomorrow, hours matching",
                   {.startsOn = QStringLiteral("2026-12-17"),
                    .startsAt = QStringLiteral("08:00"),
                    .endsAt = QStringLiteral("17:00")},
                   at(kToday, 10),
                   Kind::scheduled},
        StatusCase{"switched off whatever its dates",
                   {.startsOn = QStringLiteral("2026-12-17"), .active = false},
                   at(kToday, 10),
                   Kind::off},
        StatusCase{"switched off and expired",
                   {.endsOn = QStringLiteral("2026-01-01"), .active = false},
                   at(kToday, 10),
                   Kind::off},
        StatusCase{"in its dates, another weekday",
                   {.startsOn = QStringLiteral("2026-12-01"), .weekdays = QStringLiteral("1,5")},
                   at(kToday, 10),
                   Kind::waiting},
        StatusCase{"in its dates, outside its hours",
                   {.startsAt = QStringLiteral("17:00"), .endsAt = QStringLiteral("20:00")},
                   at(kToday, 10),
                   Kind::waiting},
        StatusCase{"no limits", {}, at(kToday, 3), Kind::running},
        StatusCase{"Tuesday night window, early Wednesday",
                   {.weekdays = QStringLiteral("2"),
                    .startsAt = QStringLiteral("22:00"),
                    .endsAt = QStringLiteral("02:00")},
                   at(kToday, 1),
                   Kind::running},
        StatusCase{"Tuesday night window, Wednesday night",
                   {.weekdays = QStringLiteral("2"),
                    .startsAt = QStringLiteral("22:00"),
                    .endsAt = QStringLiteral("02:00")},
                   at(kToday, 23),
                   Kind::waiting}));

}  // namespace
