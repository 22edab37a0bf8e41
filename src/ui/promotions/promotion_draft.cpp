/*
 * Turns a stored promotion into editable fields and those fields back into a promotion. The
 * constructor parses the stored day and time texts into optionals, `refusal` checks the typed
 * texts, and `assembled` writes everything out again in the same formats. `assembled` does not
 * call `refusal` itself, so a caller that wants only accepted texts has to ask for the refusal
 * first.
 */
#include "ui/promotions/promotion_draft.h"

#include "core/text_format.h"
#include "core/typed_name.h"
#include "core/typed_number.h"

#include <QStringList>

#include <algorithm>

namespace {

// An absent day becomes empty text, which `parseDay` reads back as none, so an open bound survives
// loading and saving.
QString dayText(const std::optional<QDate>& day) {
    return day ? day->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString timeText(const std::optional<QTime>& time) {
    return time ? time->toString(QStringLiteral("HH:mm")) : QString();
}

// A QSet has no fixed order, so the days are sorted to give the same set the same text: {5, 1, 3}
// becomes "1,3,5", and an empty set gives empty text.
QString weekdaysText(const QSet<int>& days) {
    QList<int> sorted(days.cbegin(), days.cend());
    std::sort(sorted.begin(), sorted.end());
    QStringList numbers;
    for (const int day : sorted)
        numbers << QString::number(day);
    return numbers.join(QLatin1Char(','));
}

}  // namespace

PromotionDraft::PromotionDraft(const Promotion& existing)
    : name(existing.name()),
      value(existing.kind() == Promotion::kPrice ? QString::number(existing.value(), 'f', 2)
                                                 : formatQuantity(existing.value())),
      pay(formatQuantity(existing.pay())),
      kind(existing.kind()),
      scope(existing.scope()),
      category(existing.target()),
      level(existing.priceLevel()),
      startsOn(parseDay(existing.startsOn())),
      endsOn(parseDay(existing.endsOn())),
      weekdays(existing.days()),
      startsAt(parseTime(existing.startsAt())),
      endsAt(parseTime(existing.endsAt())),
      existing_(existing) {}

std::optional<QDate> PromotionDraft::parseDay(const QString& text) {
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    return day;
}

std::optional<QTime> PromotionDraft::parseTime(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    // `toInt` gives 0 for a part that is no number, so "x:30" reads as 00:30, while "24:00" is
    // refused because hours end at 23.
    const QTime time(parts.at(0).trimmed().toInt(), parts.at(1).trimmed().toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

void PromotionDraft::toggleDay(int day) {
    // `remove` returns false when the day was not in the set, and only then is it inserted.
    if (!weekdays.remove(day))
        weekdays.insert(day);
}

TypedRule PromotionDraft::valueRule() const {
    if (kind == Promotion::kPercent)
        return TypedRule::percentage();
    if (kind == Promotion::kNxM)
        return TypedRule::quantity();
    return TypedRule::amount().aboveZero();
}

TypedRule PromotionDraft::payRule() {
    return TypedRule::quantity();
}

std::optional<PromotionDraft::FieldRefusal> PromotionDraft::refusal() const {
    if (const std::optional<QString> refused = TypedName::refusalOf(name))
        return FieldRefusal{Field::name, *refused};
    if (const std::optional<QString> refused = TypedValue::refusalOf(value, valueRule()))
        return FieldRefusal{Field::value, *refused};
    // The pay text is checked for this kind alone, so one left over from it cannot hold up saving
    // another kind.
    if (kind == Promotion::kNxM) {
        if (const std::optional<QString> refused = TypedValue::refusalOf(pay, payRule()))
            return FieldRefusal{Field::pay, *refused};
    }
    return std::nullopt;
}

Promotion PromotionDraft::assembled() const {
    const bool combo = kind == Promotion::kCombo;
    // Works on a local value, so the draft keeps the chosen scope if the kind changes back from a
    // combo.
    const QString appliesTo = combo ? Promotion::kScopeAll : scope;
    Promotion::Fields fields;
    fields.id = existing_ ? existing_->id() : std::nullopt;
    fields.name = name.trimmed();
    fields.kind = kind;
    fields.value = readTypedNumber(value);
    fields.pay = readTypedNumber(pay);
    fields.scope = appliesTo;
    // Category and product are written only under their own scope; a choice left from another
    // scope stays in the draft but not in the result.
    fields.target = appliesTo == Promotion::kScopeCategory ? category : QString();
    if (appliesTo == Promotion::kScopeProduct && product)
        fields.productId = product->id;
    fields.priceLevel = level;
    fields.startsOn = dayText(startsOn);
    fields.endsOn = dayText(endsOn);
    fields.weekdays = weekdaysText(weekdays);
    fields.startsAt = timeText(startsAt);
    fields.endsAt = timeText(endsAt);
    // Id, active state and creation text carry over from the stored promotion; a new one has no
    // id, starts active and leaves the creation text empty.
    fields.active = existing_ ? existing_->active() : true;
    fields.createdAt = existing_ ? existing_->createdAt() : QString();
    return Promotion(fields);
}
