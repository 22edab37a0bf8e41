/*
 * Checks the conversion between a stored Promotion and the editable draft, in both directions. One
 * group of tests builds a draft from stored fields and reads the texts it would show; another
 * edits a draft and compares what assembled() gives back. The table-driven tests set SCOPED_TRACE
 * to the row at hand, so a failure names its case, and they build a new draft for each row so that
 * no edit carries over. Everything here works on values in memory, without a window or a
 * repository.
 */
#include "ui/promotions/promotion_draft.h"

#include <gtest/gtest.h>

namespace {

// Lets a test name just the fields it cares about; those left out keep the defaults of
// Promotion::Fields.
Promotion stored(Promotion::Fields fields) {
    return Promotion(std::move(fields));
}

// The id is what matters to a product scope: assembled() is expected to turn it into productId 7,
// while the name and price have no place in the expected fields.
PickerProduct soda() {
    PickerProduct product;
    product.id = 7;
    product.name = QStringLiteral("Coca-Cola 600 ml");
    product.price = 25;
    return product;
}

}  // namespace

TEST(PromotionDraft, ANewOneIsAPercentOnEverythingAlways) {
    PromotionDraft draft;
    // The blanks at both ends are deliberate: the assembled name must come out as "Martes de
    // pollo".
    draft.name = QStringLiteral("  Martes de pollo ");
    draft.value = QStringLiteral("20");
    const Promotion::Fields made = draft.assembled().fields();
    EXPECT_EQ(made.id, std::nullopt);
    EXPECT_EQ(made.name, "Martes de pollo");
    EXPECT_EQ(made.kind, Promotion::kPercent);
    EXPECT_EQ(made.value, 20);
    EXPECT_EQ(made.scope, Promotion::kScopeAll);
    EXPECT_EQ(made.priceLevel, 0);
    // No limit is stored as empty text. QString compares null and empty as equal, so either passes
    // here.
    for (const QString& empty : {made.startsOn, made.endsOn, made.weekdays, made.startsAt,
                                 made.endsAt, made.target, made.createdAt})
        EXPECT_EQ(empty, QString());
    EXPECT_TRUE(made.active);
}

// The value's text depends on the kind. An offer price takes two decimals even when whole (49
// reads "49.00"), while a percent takes them when it has a fraction (20 reads "20", 12.5 reads
// "12.50"). A pay that was not set reads "0".
TEST(PromotionDraft, StartsFromAStoredOne) {
    const struct {
        const char* what;
        Promotion::Fields fields;
        QString value;
        QString pay;
    } cases[] = {
        {"offer price", {.kind = Promotion::kPrice, .value = 49}, "49.00", "0"},
        {"offer price with cents", {.kind = Promotion::kPrice, .value = 12.5}, "12.50", "0"},
        {"whole percent", {.kind = Promotion::kPercent, .value = 20}, "20", "0"},
        {"percent with cents", {.kind = Promotion::kPercent, .value = 12.5}, "12.50", "0"},
        {"3x2", {.kind = Promotion::kNxM, .value = 3, .pay = 2}, "3", "2"},
        {"package", {.kind = Promotion::kCombo, .value = 120}, "120", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PromotionDraft draft(stored(c.fields));
        EXPECT_EQ(draft.value, c.value);
        EXPECT_EQ(draft.pay, c.pay);
        EXPECT_EQ(draft.kind, c.fields.kind);
    }
}

// Each text goes through both parsers, so a day must not pass for a time nor a time for a day. A
// date outside the calendar, such as February 30, gives nullopt, and so does hour 25. Minutes may
// have one digit ("07:5" is 07:05), and a time needs exactly one colon.
TEST(PromotionDraft, ReadsStoredDaysAndTimesBack) {
    const struct {
        const char* text;
        std::optional<QDate> day;
        std::optional<QTime> time;
    } cases[] = {
        {"", std::nullopt, std::nullopt},
        {"2026-12-24", QDate(2026, 12, 24), std::nullopt},
        {"2026-02-30", std::nullopt, std::nullopt},
        {"mañana", std::nullopt, std::nullopt},
        {"22:00", std::nullopt, QTime(22, 0)},
        {"07:5", std::nullopt, QTime(7, 5)},
        {"xx:30", std::nullopt, QTime(0, 30)},
        {"10", std::nullopt, std::nullopt},
        {"10:00:00", std::nullopt, std::nullopt},
        {"25:00", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The table holds plain char text, so it is decoded as UTF-8 for the ñ in "mañana" to
        // arrive whole.
        EXPECT_EQ(PromotionDraft::parseDay(QString::fromUtf8(c.text)), c.day);
        EXPECT_EQ(PromotionDraft::parseTime(QString::fromUtf8(c.text)), c.time);
    }
}

// A round trip with nearly every field away from its default, including the id, the inactive state
// and the creation time, so a field lost on the way through the draft makes the comparison fail.
TEST(PromotionDraft, KeepsWhatItDoesNotShow) {
    const Promotion existing = stored({.id = 4,
                                       .name = QStringLiteral("Liquidación"),
                                       .kind = Promotion::kPercent,
                                       .value = 30,
                                       .scope = Promotion::kScopeCategory,
                                       .target = QStringLiteral("Ropa de invierno"),
                                       .priceLevel = 2,
                                       .startsOn = QStringLiteral("2026-12-01"),
                                       .endsOn = QStringLiteral("2026-12-31"),
                                       .weekdays = QStringLiteral("6,7"),
                                       .startsAt = QStringLiteral("08:00"),
                                       .endsAt = QStringLiteral("17:00"),
                                       .active = false,
                                       .createdAt = QStringLiteral("2026-11-20 09:15:00")});
    PromotionDraft draft(existing);
    // The list offered leaves out the stored category, "Ropa de invierno". The draft must still
    // give it back as the target instead of replacing it with one from the list.
    draft.categories = {QStringLiteral("Bebidas")};
    EXPECT_EQ(draft.assembled(), existing) << "nothing touched, nothing changed";
}

TEST(PromotionDraft, AssemblesWhatWasChosen) {
    // Expected fields name just what differs from the defaults, but the whole struct is compared,
    // so a leftover in some other field fails too. For example, " 1,250.50 " must give 1250.5 and
    // leave the rest untouched.
    const struct {
        const char* what;
        std::function<void(PromotionDraft&)> edit;
        Promotion::Fields expected;
    } cases[] = {
        {"thousands typed with commas",
         [](PromotionDraft& d) { d.value = QStringLiteral(" 1,250.50 "); },
         {.value = 1250.5}},
        {"no number reads 0", [](PromotionDraft& d) { d.value = QStringLiteral("veinte"); }, {}},
        {"Wednesday then Monday",
         [](PromotionDraft& d) {
             d.toggleDay(3);
             // Tapped as 3, then 1, but stored in ascending order as "1,3".
             d.toggleDay(1);
         },
         {.weekdays = QStringLiteral("1,3")}},
        {"a day taken out again",
         [](PromotionDraft& d) {
             d.toggleDay(5);
             d.toggleDay(2);
             // The second toggle of day 5 takes it out, which leaves "2".
             d.toggleDay(5);
         },
         {.weekdays = QStringLiteral("2")}},
        {"dates and hours",
         [](PromotionDraft& d) {
             d.startsOn = QDate(2027, 1, 5);
             d.endsOn = QDate(2027, 2, 28);
             d.startsAt = QTime(22, 0);
             // An end earlier than the start is kept as entered, since 22:00 to 02:00 is a valid
             // overnight range.
             d.endsAt = QTime(2, 0);
         },
         {.startsOn = QStringLiteral("2027-01-05"),
          .endsOn = QStringLiteral("2027-02-28"),
          .startsAt = QStringLiteral("22:00"),
          .endsAt = QStringLiteral("02:00")}},
        {"a category",
         [](PromotionDraft& d) {
             d.scope = Promotion::kScopeCategory;
             d.category = QStringLiteral("Bebidas");
             // A product is chosen as well, to show that the scope decides: the target is filled
             // and productId stays unset.
             d.product = soda();
         },
         {.scope = Promotion::kScopeCategory, .target = QStringLiteral("Bebidas")}},
        {"a product",
         [](PromotionDraft& d) {
             d.scope = Promotion::kScopeProduct;
             // The reverse case: a category left from an earlier choice must not reach the target.
             d.category = QStringLiteral("Bebidas");
             d.product = soda();
         },
         {.scope = Promotion::kScopeProduct, .productId = 7}},
        {"a product scope with none chosen",
         [](PromotionDraft& d) { d.scope = Promotion::kScopeProduct; },
         {.scope = Promotion::kScopeProduct}},
        {"a 3x2 for level 1",
         [](PromotionDraft& d) {
             d.kind = Promotion::kNxM;
             d.value = QStringLiteral("3");
             d.pay = QStringLiteral("2");
             d.level = 1;
         },
         {.kind = Promotion::kNxM, .value = 3, .pay = 2, .priceLevel = 1}},
        {"a combo after a category drops the scope",
         [](PromotionDraft& d) {
             d.scope = Promotion::kScopeCategory;
             d.category = QStringLiteral("Bebidas");
             // The kind changes after the scope and category were set, and the result must still
             // fall back to the default scope with an empty target.
             d.kind = Promotion::kCombo;
             d.value = QStringLiteral("120");
         },
         {.kind = Promotion::kCombo, .value = 120}},
        {"a combo after a product drops it",
         [](PromotionDraft& d) {
             d.scope = Promotion::kScopeProduct;
             d.product = soda();
             d.kind = Promotion::kCombo;
         },
         {.kind = Promotion::kCombo}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PromotionDraft draft;
        c.edit(draft);
        EXPECT_EQ(draft.assembled().fields(), c.expected);
    }
}

// The end counts as the next day when it is not later than the start. Equal hours therefore cross
// too: 10:00 to 10:00 is true, while 08:00 to 17:00 is false.
TEST(PromotionDraft, CrossingMidnightFollowsTheHours) {
    const struct {
        QTime from;
        QTime to;
        bool crosses;
    } cases[] = {
        {QTime(22, 0), QTime(2, 0), true},
        {QTime(10, 0), QTime(10, 0), true},
        {QTime(8, 0), QTime(17, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString().toStdString());
        PromotionDraft draft;
        draft.startsAt = c.from;
        draft.endsAt = c.to;
        EXPECT_EQ(draft.assembled().crossesMidnight(), c.crosses);
        // The start stays set, so this checks a range with just one end, even for the rows that
        // crossed a moment ago.
        draft.endsAt.reset();
        EXPECT_FALSE(draft.assembled().crossesMidnight()) << "an open end never crosses";
    }
}
