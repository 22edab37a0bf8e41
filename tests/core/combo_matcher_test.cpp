/*
 * Checks how ComboMatcher turns the lines of a sale into combo hits, from the number of sets
 * formed to each line's share of the saving. Small helpers build promotions and lines with plain
 * defaults, and match receives them together with the sets, keyed by promotion id, and a fixed
 * moment. The hits are then flattened into one string, so a whole result is compared at once. A
 * table covers a single promotion at a time, and a second test lets two combos compete for the
 * same product.
 */
#include "core/combo_matcher.h"

#include <gtest/gtest.h>

namespace {

using F = Promotion::Fields;

// Noon on weekday 5 lies outside both 18:00 to 23:00 and weekdays "6,7", which the schedule cases
// rely on; a moment read from the clock would make their result vary.
const QDateTime kNow(QDate(2026, 12, 18), QTime(12, 0));  // a Friday
constexpr qint64 kA = 1;
constexpr qint64 kB = 2;
constexpr qint64 kC = 3;

// The arguments overwrite id, name, kind and value, so a case can't set those four through fields;
// the others, such as hours or price level, pass through.
Promotion combo(qint64 id, double packagePrice, F fields = {}) {
    fields.id = id;
    fields.name = QStringLiteral("Combo %1").arg(id);
    fields.kind = Promotion::kCombo;
    fields.value = packagePrice;
    return Promotion(std::move(fields));
}

// A negative price means "same as the list price", which leaves 0 usable as a real price.
ComboLine line(qint64 product, double qty, double listPrice, double price = -1,
               double discount = 0) {
    return {product, qty, listPrice, price < 0 ? listPrice : price, discount};
}

// "promotion id xtimes: line=share ..." for each hit, joined by " | ".
std::string described(const QList<ComboHit>& hits) {
    QStringList out;
    for (const ComboHit& hit : hits) {
        QString text = QStringLiteral("%1 x%2:").arg(*hit.promotion.id()).arg(hit.times);
        // The keys are positions in the list of lines, not product ids: "0=7.00 2=3.00" speaks of
        // the first and the third line.
        for (auto it = hit.discounts.constBegin(); it != hit.discounts.constEnd(); ++it)
            text += QStringLiteral(" %1=%2").arg(it.key()).arg(it.value(), 0, 'f', 2);
        out << text;
    }
    return out.join(" | ").toStdString();
}

}  // namespace

// List prices of 70 + 50 less the package price of 100 save 20. By list value, 20 * 70 / 120
// floors to 11.66 and 20 * 50 / 120 to 8.33; the missing 0.01 goes to the lowest index, which
// gives 11.67. With 3 A and 2 B, B limits the sets to two and the saving is 40.
TEST(ComboMatcher, FormsSetsAndSplitsTheSavingInCents) {
    const ComboSets ab = {{10, {{kA, 1}, {kB, 1}}}};
    // The quotient cases are sensitive to binary rounding: 15 * 9 / 125 is exactly 1.08, but a
    // result a hair lower would floor to 1.07 and push the spare cent to the first line, as 13.93.
    const struct {
        const char* label;
        ComboSets sets;
        QList<Promotion> promotions;
        QList<ComboLine> lines;
        // Empty text means no hit. The combo must save more than the lines already do: 10 + 10
        // equals its 20 and blocks it. With two sets saving 40, a line discount of 39.996 still
        // blocks it, while 39.99 lets it through.
        const char* hits;
    } cases[] = {
        {"one set, the first line takes the remainder",
         ab,
         {combo(10, 100)},
         {line(kA, 1, 70), line(kB, 1, 50)},
         "10 x1: 0=11.67 1=8.33"},
        {"the first line is the lowest index",
         ab,
         {combo(10, 100)},
         {line(kB, 1, 50), line(kA, 1, 70)},
         "10 x1: 0=8.34 1=11.66"},
        {"3 A and 2 B form two sets",
         ab,
         {combo(10, 100)},
         {line(kA, 3, 70), line(kB, 2, 50)},
         "10 x2: 0=23.34 1=16.66"},
        {"A alone forms none", ab, {combo(10, 100)}, {line(kA, 3, 70)}, ""},
        {"lines without a product take no part",
         ab,
         {combo(10, 100)},
         {{std::nullopt, 5, 50, 50, 0}, line(kA, 1, 70)},
         ""},
        {"the floor of the exact quotient",
         ab,
         {combo(10, 110)},
         {line(kA, 1, 116), line(kB, 1, 9)},
         "10 x1: 0=13.92 1=1.08"},
        {"the floor of the exact quotient of decimal prices",
         ab,
         {combo(10, 1.10)},
         {line(kA, 1, 1.00), line(kB, 1, 1.20)},
         "10 x1: 0=0.50 1=0.60"},
        {"saving of 0.005", ab, {combo(10, 119.995)}, {line(kA, 1, 70), line(kB, 1, 50)}, ""},
        {"saving of 0.006",
         ab,
         {combo(10, 119.994)},
         {line(kA, 1, 70), line(kB, 1, 50)},
         "10 x1: 0=0.01 1=0.00"},
        {"beats the lower price of a line",
         ab,
         {combo(10, 100)},
         {line(kA, 1, 70, 60), line(kB, 1, 50)},
         "10 x1: 0=11.67 1=8.33"},
        {"does not beat an equal discount",
         ab,
         {combo(10, 100)},
         {line(kA, 1, 70, 60), line(kB, 1, 50, 40)},
         ""},
        {"a line discount within the tolerance",
         ab,
         {combo(10, 100)},
         {line(kA, 2, 70, 70, 39.996), line(kB, 2, 50)},
         ""},
        {"a line discount below it",
         ab,
         {combo(10, 100)},
         {line(kA, 2, 70, 70, 39.99), line(kB, 2, 50)},
         "10 x2: 0=23.34 1=16.66"},
        {"a quantity per set of 0 is ignored",
         {{10, {{kA, 1}, {kB, 1}, {kC, 0}}}},
         {combo(10, 100)},
         {line(kA, 1, 70), line(kB, 1, 50)},
         "10 x1: 0=11.67 1=8.33"},
        {"one weighted line takes it all",
         {{10, {{kA, 2}}}},
         {combo(10, 100)},
         {line(kA, 3, 70)},
         "10 x1: 0=40.00"},
        {"without its set", {}, {combo(10, 100)}, {line(kA, 1, 70), line(kB, 1, 50)}, ""},
        {"switched off",
         ab,
         {combo(10, 100, {.active = false})},
         {line(kA, 1, 70), line(kB, 1, 50)},
         ""},
        {"out of hours",
         ab,
         {combo(10, 100, {.startsAt = "18:00", .endsAt = "23:00"})},
         {line(kA, 1, 70), line(kB, 1, 50)},
         ""},
        {"another day",
         ab,
         {combo(10, 100, {.weekdays = "6,7"})},
         {line(kA, 1, 70), line(kB, 1, 50)},
         ""},
        {"another level",
         ab,
         {combo(10, 100, {.priceLevel = 2})},
         {line(kA, 1, 70), line(kB, 1, 50)},
         ""},
        {"not a combo",
         ab,
         {Promotion(F{.id = 10, .kind = "percent", .value = 10})},
         {line(kA, 1, 70), line(kB, 1, 50)},
         ""},
    };
    for (const auto& c : cases) {
        // The leading 1 is the price level, so the promotion limited to level 2 doesn't apply.
        EXPECT_EQ(described(ComboMatcher::match(1, c.sets, c.lines, c.promotions, kNow)), c.hits)
            << c.label;
    }
}

TEST(ComboMatcher, TwoCombosShareAProductFromWhatIsLeft) {
    const ComboSets sets = {{10, {{kA, 1}, {kB, 1}}}, {20, {{kA, 1}, {kC, 1}}}};
    const QList<Promotion> promotions = {combo(10, 100), combo(20, 90)};

    const QList<ComboHit> hits = ComboMatcher::match(
        1, sets, {line(kA, 2, 70), line(kB, 1, 50), line(kC, 1, 30)}, promotions, kNow);
    EXPECT_EQ(described(hits), "10 x1: 0=11.67 1=8.33 | 20 x1: 0=7.00 2=3.00");
    double total = 0;
    for (const ComboHit& hit : hits) {
        for (const double share : hit.discounts)
            total += share;
    }
    EXPECT_DOUBLE_EQ(total, 30) << "both savings, 20 and 10";

    EXPECT_EQ(described(ComboMatcher::match(
                  1, sets, {line(kA, 1, 70), line(kB, 1, 50), line(kC, 1, 30)}, promotions, kNow)),
              "10 x1: 0=11.67 1=8.33")
        << "the second finds no A left";
}
