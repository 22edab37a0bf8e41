#pragma once

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// The products of one combo: product id to the quantity of it in one set.
using ComboSet = QMap<qint64, double>;
// Every combo's set, by promotion id.
using ComboSets = QHash<qint64, ComboSet>;

// One promotion and the rules every caller asks of it: when it runs, to what
// and to whom it applies, the price it gives and its two texts. Immutable:
// the day list and the daily window are read once, when it is built, because
// pricing asks every promotion for every cart line.
class Promotion {
public:
    static inline const QString kPercent = QStringLiteral("percent");
    static inline const QString kPrice = QStringLiteral("price");
    static inline const QString kNxM = QStringLiteral("nxm");
    static inline const QString kCombo = QStringLiteral("combo");

    static inline const QString kScopeAll = QStringLiteral("all");
    static inline const QString kScopeCategory = QStringLiteral("category");
    static inline const QString kScopeProduct = QStringLiteral("product");

    // One per column of `promotions`. Every member has an initializer, so a
    // designated initializer may name only some.
    struct Fields {
        std::optional<qint64> id = {};
        QString name = {};
        QString kind = kPercent;
        double value = 0;  // percent off, offer price, N of "nxm" or the price of a set
        double pay = 0;    // M of "nxm"
        QString scope = kScopeAll;
        QString target = {};  // category name
        std::optional<qint64> productId = {};
        int priceLevel = 0;     // 0: every customer
        QString startsOn = {};  // "yyyy-MM-dd", empty: open
        QString endsOn = {};
        QString weekdays = {};  // "1,3,5" (Monday 1), empty: every day
        QString startsAt = {};  // "HH:mm", empty: open
        QString endsAt = {};
        bool active = true;
        QString createdAt = {};

        bool operator==(const Fields& other) const = default;
    };

    // A local moment taken apart once: judging every promotion at it then
    // converts and formats nothing.
    struct Moment {
        explicit Moment(const QDateTime& now);

        int minute;         // since midnight
        QString day;        // "yyyy-MM-dd"
        int weekday;        // 1 (Monday) to 7
        QString dayBefore;  // for the small hours of a window that began the evening before
        int weekdayBefore;
    };

    Promotion() : Promotion(Fields{}) {}
    explicit Promotion(Fields fields);

    const Fields& fields() const { return f_; }
    std::optional<qint64> id() const { return f_.id; }
    const QString& name() const { return f_.name; }
    const QString& kind() const { return f_.kind; }
    double value() const { return f_.value; }
    double pay() const { return f_.pay; }
    const QString& scope() const { return f_.scope; }
    const QString& target() const { return f_.target; }
    std::optional<qint64> productId() const { return f_.productId; }
    int priceLevel() const { return f_.priceLevel; }
    const QString& startsOn() const { return f_.startsOn; }
    const QString& endsOn() const { return f_.endsOn; }
    const QString& weekdays() const { return f_.weekdays; }
    const QString& startsAt() const { return f_.startsAt; }
    const QString& endsAt() const { return f_.endsAt; }
    bool active() const { return f_.active; }
    const QString& createdAt() const { return f_.createdAt; }

    // A saving counts only above the price tolerance, the amounts read as
    // meant in decimal: 10 − 9.995 is no saving though binary makes it a hair more.
    static bool isRealSaving(double saving);

    // A copy stamped with another creation time.
    Promotion withCreatedAt(const QString& createdAt) const;

    bool isCombo() const { return f_.kind == kCombo; }
    bool isNxM() const { return f_.kind == kNxM; }
    bool isPercent() const { return f_.kind == kPercent; }

    // Day numbers 1 (Monday) to 7 of `weekdays`; empty means every day.
    QSet<int> days() const;
    // A window whose start is not before its end runs through midnight.
    bool crossesMidnight() const;
    // In force at that local moment. After midnight, inside a window that
    // began the evening before, the moment counts as that evening's day.
    bool runsOn(const QDateTime& now) const { return runsOn(Moment(now)); }
    bool runsOn(const Moment& now) const;
    bool appliesTo(const QString& category, qint64 productId) const;
    // A customer level of 0 or less is level 1.
    bool appliesToLevel(int level) const;
    // Never above the unit price, never below 0; "nxm" keeps the unit price.
    double priceFrom(double unitPrice) const;
    // Units given away by "nxm": only whole groups of N count.
    double freeUnits(double qty) const;
    // "-10%", "a 12.50", "3x2", "Combo".
    QString shortLabel() const;
    // "hasta el 31/03 · sábado, domingo", "Siempre".
    QString vigencia() const;

    bool operator==(const Promotion& other) const { return f_ == other.f_; }

private:
    static int minutesOf(const QString& time);
    static QString dayMonth(const QString& day);
    bool withinHours(int minute) const;
    bool hasDay(int day) const { return dayMask_ & (1u << day); }
    bool hasWindow() const { return !f_.startsAt.isEmpty() || !f_.endsAt.isEmpty(); }

    Fields f_;
    quint8 dayMask_ = 0;  // bit d for day number d
    int startMinute_ = 0;
    int endMinute_ = 0;
};
