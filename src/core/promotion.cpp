/*
 * Decides when a promotion runs, which products and price levels it covers, what it saves and how
 * it is described in Spanish. The constructor turns weekdays and hours into a day mask and minutes
 * since midnight, which the time checks then read; dates stay as text. runsOn, appliesTo and
 * appliesToLevel are separate checks, and priceFrom and freeUnits make none of them, so a caller
 * has to combine them.
 */
#include "core/promotion.h"

#include "core/money.h"
#include "core/text_format.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kMonday = 1;
constexpr int kSunday = 7;
// Far below a cent, far above the error of binary sums of prices.
constexpr double kDecimalSlack = 1e-9;

const std::array<QString, 7> kDayNames = {QStringLiteral("lunes"),     QStringLiteral("martes"),
                                          QStringLiteral("miércoles"), QStringLiteral("jueves"),
                                          QStringLiteral("viernes"),   QStringLiteral("sábado"),
                                          QStringLiteral("domingo")};

// A piece that is not a whole number reads as 0.
int wholeOr0(const QString& text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number : 0;
}

// Day d, from Monday as 1 to Sunday as 7, sets bit d: "1,3" gives 2 + 8 = 10. Repeats change
// nothing, and an empty mask means no limit by weekday.
quint8 dayMaskOf(const QString& weekdays) {
    quint8 mask = 0;
    for (const QString& piece : weekdays.split(u',')) {
        const int day = wholeOr0(piece.trimmed());
        if (day >= kMonday && day <= kSunday)
            mask |= quint8(1u << day);
    }
    return mask;
}

}  // namespace

// The mask and minutes are computed from the fields already moved in, so those must be declared
// before them in the class. An empty end becomes 1440, which leaves the last minute of the day,
// 1439, inside.
Promotion::Promotion(Fields fields)
    : f_(std::move(fields)),
      dayMask_(dayMaskOf(f_.weekdays)),
      startMinute_(f_.startsAt.isEmpty() ? 0 : minutesOf(f_.startsAt)),
      endMinute_(f_.endsAt.isEmpty() ? kMinutesPerDay : minutesOf(f_.endsAt)) {}

// The slack keeps a saving equal to the tolerance from passing through binary error alone.
bool Promotion::isRealSaving(double saving) {
    return saving > Money::kPriceTolerance + kDecimalSlack;
}

Promotion Promotion::withCreatedAt(const QString& createdAt) const {
    Fields fields = f_;
    fields.createdAt = createdAt;
    return Promotion(std::move(fields));
}

int Promotion::minutesOf(const QString& time) {
    const QStringList pieces = time.split(u':');
    if (pieces.size() != 2)
        return 0;
    // "21:30" gives 21 × 60 + 30 = 1290.
    return wholeOr0(pieces.at(0)) * 60 + wholeOr0(pieces.at(1));
}

QString Promotion::dayMonth(const QString& day) {
    const QStringList pieces = day.split(u'-');
    if (pieces.size() != 3)
        return day;
    return pieces.at(2) + u'/' + pieces.at(1);
}

QSet<int> Promotion::days() const {
    QSet<int> days;
    for (int day = kMonday; day <= kSunday; ++day) {
        if (hasDay(day))
            days.insert(day);
    }
    return days;
}

// Equal start and end times count as crossing, which makes the window a full 24 hours.
bool Promotion::crossesMidnight() const {
    return !f_.startsAt.isEmpty() && !f_.endsAt.isEmpty() && startMinute_ >= endMinute_;
}

Promotion::Moment::Moment(const QDateTime& now) {
    const QDate date = now.date();
    const QTime time = now.time();
    // Seconds are dropped, so 21:59:59 is still minute 1319, before a 22:00 limit.
    minute = time.hour() * 60 + time.minute();
    day = date.toString(Qt::ISODate);
    weekday = date.dayOfWeek();
    dayBefore = date.addDays(-1).toString(Qt::ISODate);
    weekdayBefore = date.addDays(-1).dayOfWeek();
}

bool Promotion::runsOn(const Moment& now) const {
    if (!f_.active)
        return false;
    // The hours after midnight belong to the day the window opened. For Fridays from 22:00 to
    // 02:00, Saturday at 01:00 is tested as Friday and runs, while Saturday at 23:00 is tested as
    // Saturday and does not.
    const bool nightBefore = crossesMidnight() && now.minute < endMinute_;
    const QString& day = nightBefore ? now.dayBefore : now.day;
    // Both dates are compared as text, which follows the calendar only while they are stored in
    // ISO form. The first and last days are included.
    if (!f_.startsOn.isEmpty() && day < f_.startsOn)
        return false;
    if (!f_.endsOn.isEmpty() && day > f_.endsOn)
        return false;
    if (dayMask_ != 0 && !hasDay(nightBefore ? now.weekdayBefore : now.weekday))
        return false;
    return withinHours(now.minute);
}

bool Promotion::withinHours(int minute) const {
    if (!hasWindow())
        return true;
    if (crossesMidnight())
        return minute >= startMinute_ || minute < endMinute_;
    // The end minute is outside: a window up to 10:00 last holds at 09:59.
    return startMinute_ <= minute && minute < endMinute_;
}

bool Promotion::appliesTo(const QString& category, qint64 productId) const {
    if (f_.scope == kScopeProduct)
        return f_.productId && *f_.productId == productId;
    // An empty target matches no category, not even an empty one.
    if (f_.scope == kScopeCategory)
        return !f_.target.isEmpty() && f_.target.compare(category, Qt::CaseInsensitive) == 0;
    return true;
}

bool Promotion::appliesToLevel(int level) const {
    // Level 0 in the promotion covers all levels; a level below 1 passed in counts as 1.
    return f_.priceLevel == 0 || f_.priceLevel == std::max(level, 1);
}

double Promotion::priceFrom(double unitPrice) const {
    // An NxM offer leaves the unit price alone; its saving comes from freeUnits.
    if (unitPrice <= 0 || isNxM())
        return unitPrice;
    const double price =
        isPercent() ? unitPrice * (1 - std::clamp(f_.value, 0.0, 100.0) / 100) : f_.value;
    if (price < 0)
        return 0;
    // A promotion never raises a price: a fixed 50 on a product of 40 leaves 40.
    return price >= unitPrice ? unitPrice : price;
}

double Promotion::freeUnits(double qty) const {
    if (!isNxM())
        return 0;
    const double n = std::floor(f_.value);
    const double m = std::floor(f_.pay);
    if (m >= n || m <= 0 || qty < n)
        return 0;
    // For 3x2 and a quantity of 7 there are two full groups, so 1 × 2 = 2 units are free. The
    // guard above leaves n at 2 or more, so the division is never by zero.
    return (n - m) * std::floor(qty / n);
}

QString Promotion::shortLabel() const {
    if (isPercent())
        return u'-' + formatQuantity(f_.value) + u'%';
    if (isNxM())
        return formatQuantity(f_.value) + u'x' + formatQuantity(f_.pay);
    if (isCombo())
        return QStringLiteral("Combo");
    return QStringLiteral("a ") + formatQuantity(f_.value);
}

QString Promotion::vigencia() const {
    QStringList parts;
    if (!f_.startsOn.isEmpty() && !f_.endsOn.isEmpty())
        parts << QStringLiteral("del ") + dayMonth(f_.startsOn) + QStringLiteral(" al ") +
                     dayMonth(f_.endsOn);
    else if (!f_.startsOn.isEmpty())
        parts << QStringLiteral("desde el ") + dayMonth(f_.startsOn);
    else if (!f_.endsOn.isEmpty())
        parts << QStringLiteral("hasta el ") + dayMonth(f_.endsOn);
    if (dayMask_ != 0) {
        QStringList names;
        for (int day = kMonday; day <= kSunday; ++day) {
            if (hasDay(day))
                names << kDayNames.at(day - 1);
        }
        parts << names.join(QStringLiteral(", "));
    }
    // An open side is shown with the limit the constructor assumes for it: a start at 18:00 alone
    // reads "de 18:00 a 24:00".
    if (hasWindow())
        parts << QStringLiteral("de ") +
                     (f_.startsAt.isEmpty() ? QStringLiteral("00:00") : f_.startsAt) +
                     QStringLiteral(" a ") +
                     (f_.endsAt.isEmpty() ? QStringLiteral("24:00") : f_.endsAt);
    return parts.isEmpty() ? QStringLiteral("Siempre") : parts.join(QStringLiteral(" · "));
}
