/*
 * Checks the two lists drawn from stock and recent sales: what to buy and what sits unsold. Each
 * test writes products and sales straight into a temporary company's tables, at ages measured back
 * from a fixed now, then asks the repository for a list and looks products up in it by id or
 * compares the order of names. Much of the data sits exactly on a limit or just beside it, so
 * small changes in the figures can turn a case into a different one.
 */
#include "data/stock/restock_repository.h"

#include "core/date_time_text.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0));

// Takes fractions of a day, so daysAgo(29 + 23.0 / 24) is 2,588,400 seconds before kNow. Rounding
// keeps a tiny floating-point error from moving a sale by a second, which would matter right at a
// cut-off.
QDateTime daysAgo(double days) {
    return kNow.addSecs(-qint64(std::llround(days * 24 * 60 * 60)));
}

// Defaults for a product of no particular interest, so a test names only the fields it is about.
// Designated initializers must follow the order of the fields here, so reordering them breaks the
// callers.
struct Stocked {
    double stock = 0;
    double minStock = 0;
    double cost = 10;
    QString type = QStringLiteral("product");
    QString category = QStringLiteral("Abarrotes");
};

// One line of a sale; qty is in the unit sold and unitFactor says how many base units each of
// those holds.
struct Line {
    qint64 productId = 0;
    double qty = 1;
    double unitFactor = 1;
};

// A company's catalogue and sales written straight into its tables, at a
// fixed now.
class RestockRepositoryTest : public OnBothExecutors {
protected:
    AppDb& db() { return LocalDb::instance().database(); }

    qint64 addProduct(const QString& name, const Stocked& s = {}) {
        return db().insert(QStringLiteral("products"),
                           {{"code", QStringLiteral("C-%1").arg(++products_)},
                            {"name", name},
                            {"category", s.category},
                            {"cost", s.cost},
                            {"stock", s.stock},
                            {"min_stock", s.minStock},
                            {"type", s.type}});
    }

    // Stores one sale with all its lines. A voided sale gets a voided_at one minute after its
    // date, while an empty text means it stands.
    void sell(const QList<Line>& lines, const QDateTime& when, bool voided = false) {
        const qint64 saleId = db().insert(
            QStringLiteral("sales"),
            {{"reference", QStringLiteral("V-%1").arg(++sales_)},
             {"date", DateTimeText::isoLocal(when)},
             {"voided_at", voided ? DateTimeText::isoLocal(when.addSecs(60)) : QString()}});
        for (const Line& line : lines)
            db().insert(QStringLiteral("sale_items"), {{"sale_id", saleId},
                                                       {"product_id", line.productId},
                                                       {"code", "C"},
                                                       {"name", "N"},
                                                       {"qty", line.qty},
                                                       {"price", 1.0},
                                                       {"total", line.qty},
                                                       {"unit_factor", line.unitFactor}});
    }

    // Shorthand for a sale of a single line with a unit factor of 1.
    void sell(qint64 productId, double qty, const QDateTime& when, bool voided = false) {
        sell({{productId, qty}}, when, voided);
    }

    // Picks a product's row out of the list, or nullopt when it isn't listed, which many tests
    // expect. The overload below does the same for idle stock.
    static std::optional<BuySuggestion> find(const QList<BuySuggestion>& list, qint64 id) {
        for (const BuySuggestion& s : list)
            if (s.productId == id)
                return s;
        return std::nullopt;
    }
    static std::optional<IdleStock> find(const QList<IdleStock>& list, qint64 id) {
        for (const IdleStock& s : list)
            if (s.productId == id)
                return s;
        return std::nullopt;
    }
    // Keeps the order of the list, so comparing the names checks the sorting too; auto lets it
    // take either kind of row.
    static QStringList namesOf(const auto& list) {
        QStringList names;
        for (const auto& s : list)
            names << s.name;
        return names;
    }

    // Declared before the company and the repository so that time is already fixed when they are
    // built.
    const FixedClock clock_{kNow};
    TempCompany company_;
    RestockRepository repo_;
    int products_ = 0;
    int sales_ = 0;
};

// TEST_P cases don't run until they are instantiated; this line gives them their parameters.
INSTANTIATE_ON_BOTH_EXECUTORS(RestockRepositoryTest);

TEST_P(RestockRepositoryTest, ListsWhatRunsOutByTheMonthsSalesOrUnderTheMinimum) {
    // Days left for a product that never sold: there is no pace to divide by, so the stock never
    // runs out.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // A product is listed when its stock lasts 10 days or less, or is at or under a minimum above
    // 0. Selling 30 in the month is 1 a day, so 10 left are 10 days and listed, and 11 are not.
    // The quantity tops up to 21 days of sales, 21 - 10 = 11; without sales it fills up to the
    // minimum, 5 - 2 = 3. It is at least 1, as in the last case, where 21 days need only 2.1 and 5
    // are left.
    const struct Case {
        const char* name;
        double sold, stock, minStock;
        bool listed;
        double daysLeft, suggestedQty;
    } cases[] = {
        {"30 vendidos, quedan 10", 30, 10, 0, true, 10, 11},
        {"30 vendidos, quedan 11", 30, 11, 0, false, 0, 0},
        {"30 vendidos, quedan 11, mínimo 11", 30, 11, 11, true, 11, 10},
        {"vendido y agotado", 30, 0, 0, true, 0, 21},
        {"nunca vendido, mínimo 5, quedan 5", 0, 5, 5, true, kInf, 1},
        {"nunca vendido, mínimo 5, quedan 2", 0, 2, 5, true, kInf, 3},
        {"nunca vendido, mínimo 0, agotado", 0, 0, 0, false, 0, 0},
        {"nunca vendido, mínimo 0, en negativo", 0, -4, 0, false, 0, 0},
        {"3 vendidos, quedan 5, mínimo 10", 3, 5, 10, true, 50, 1},
    };
    // Ids go in the order of the cases, so ids[i] belongs to cases[i] in the loop that checks the
    // list.
    QList<qint64> ids;
    for (const Case& c : cases) {
        ids << addProduct(c.name, {.stock = c.stock, .minStock = c.minStock});
        if (c.sold > 0)
            sell(ids.last(), c.sold, daysAgo(2));
    }
    const QList<BuySuggestion> list = repo_.whatToBuy();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const Case& c = cases[i];
        const std::optional<BuySuggestion> s = find(list, ids[i]);
        // A product expected to be missing has nothing more to check, which is why the loop moves
        // on when there is no row.
        ASSERT_EQ(s.has_value(), c.listed) << c.name;
        if (!s)
            continue;
        EXPECT_DOUBLE_EQ(s->soldPerDay, c.sold / 30) << c.name;
        EXPECT_EQ(s->daysLeft, c.daysLeft) << c.name;
        EXPECT_EQ(s->suggestedQty, c.suggestedQty) << c.name;
        EXPECT_EQ(s->stock, c.stock) << c.name;
        EXPECT_EQ(s->minStock, c.minStock) << c.name;
        EXPECT_EQ(s->lastSale.has_value(), c.sold > 0) << c.name;
    }
}

TEST_P(RestockRepositoryTest, BuyListMostUrgentFirstTiesByNameNonSellersLast) {
    // Days left decide the order: Debe owes 2 at 1 a day, so -2 comes first, then the two at 0,
    // then Pronto with 5. Alfa goes before Zeta because case is ignored, and although it sells
    // less. The two that only fall under their minimum have no end date and go last, by name.
    const qint64 zeta = addProduct("Zeta", {.stock = 0});
    const qint64 alfa = addProduct("alfa", {.stock = 0});
    const qint64 owed = addProduct("Debe", {.stock = -2});
    const qint64 soon = addProduct("Pronto", {.stock = 5});
    addProduct("Mínimo B", {.stock = 1, .minStock = 3});
    addProduct("Mínimo A", {.stock = 1, .minStock = 3});
    sell(zeta, 30, daysAgo(1));
    sell(alfa, 3, daysAgo(1));
    sell(owed, 30, daysAgo(1));
    sell(soon, 30, daysAgo(1));
    EXPECT_EQ(namesOf(repo_.whatToBuy()),
              QStringList({"Debe", "alfa", "Zeta", "Pronto", "Mínimo A", "Mínimo B"}));
}

TEST_P(RestockRepositoryTest, CountsBaseUnitsOfSalesNotVoided) {
    const qint64 boxed = addProduct("Jugo en caja", {.stock = 10});
    // The two odd lines count as 2 + 1 = 3 units, or 0.1 a day, so the 1 in stock lasts 10 days
    // and the product just makes the list.
    const qint64 oddFactor = addProduct("Factor raro", {.stock = 1});
    const qint64 voided = addProduct("Anulado", {.stock = 1});
    // 3 boxes of 12 are 36 units; a factor not above 0 counts the line as units.
    sell({{boxed, 3, 12}, {oddFactor, 2, 0}, {oddFactor, 1, -5}}, daysAgo(3));
    sell(voided, 30, daysAgo(3), true);
    const QList<BuySuggestion> list = repo_.whatToBuy();
    const std::optional<BuySuggestion> box = find(list, boxed);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->soldPerDay, 36.0 / 30);
    EXPECT_DOUBLE_EQ(box->daysLeft, 10 / (36.0 / 30));
    // 21 × 1.2 is 25.2, less 10 leaves 15.2, and a part of a unit is rounded up to 16.
    EXPECT_EQ(box->suggestedQty, 16) << "21 days of 1.2 a day, less the 10 in stock";
    const std::optional<BuySuggestion> odd = find(list, oddFactor);
    ASSERT_TRUE(odd);
    EXPECT_DOUBLE_EQ(odd->soldPerDay, 3.0 / 30);
    EXPECT_FALSE(find(list, voided)) << "a voided sale sells nothing";
}

TEST_P(RestockRepositoryTest, ServicesAndCombosNeverListed) {
    for (const char* type : {"service", "combo"}) {
        // For each type, this product would qualify for the buy list by its sales and by its
        // minimum; the one called "parado" has stock and no sales, so it would qualify as idle.
        // Only the type keeps them out.
        const qint64 id = addProduct(type, {.stock = 0, .minStock = 5, .type = type});
        sell(id, 300, daysAgo(1));
        sell(id, 1, daysAgo(200));
        addProduct(QStringLiteral("%1 parado").arg(type),
                   {.stock = 9, .minStock = 20, .type = type});
    }
    EXPECT_TRUE(repo_.whatToBuy().isEmpty());
    EXPECT_TRUE(repo_.deadStock().isEmpty());
}

TEST_P(RestockRepositoryTest, TheWindowIsThirtyTimesTwentyFourHours) {
    const qint64 inside = addProduct("Adentro", {.stock = 10});
    const qint64 outside = addProduct("Afuera", {.stock = 10});
    const qint64 edge = addProduct("En el borde", {.stock = 10});
    const QDateTime lastOfInside = daysAgo(29 + 23.0 / 24);
    // Both sales are needed: together they make 1 a day and exactly 10 days left. Without the 10
    // sold near the edge the stock would last 15 days and the product would not be listed.
    sell(inside, 20, daysAgo(29.99));
    sell(inside, 10, lastOfInside);
    sell(outside, 30, daysAgo(30 + 1.0 / (24 * 60)));
    sell(edge, 30, daysAgo(30));
    const QList<BuySuggestion> list = repo_.whatToBuy();
    const std::optional<BuySuggestion> in = find(list, inside);
    ASSERT_TRUE(in) << "sold 29 days and 23 hours ago counts";
    EXPECT_EQ(in->lastSale, lastOfInside);
    EXPECT_DOUBLE_EQ(in->soldPerDay, 1);
    EXPECT_FALSE(find(list, outside)) << "sold 30 days and a minute ago does not";
    EXPECT_TRUE(find(list, edge)) << "the cut-off itself is inside";
}

TEST_P(RestockRepositoryTest, IdleStockIsWhatDidNotSellInSixtyDays) {
    // Value is stock times cost, which gives the expected order: Viejo 2 × 50 = 100, Nunca 5,
    // Pasado 4, Solo anulado 3.
    const qint64 quiet = addProduct("Viejo", {.stock = 2, .cost = 50});
    const qint64 never = addProduct("Nunca", {.stock = 1, .cost = 5, .category = ""});
    const qint64 onlyVoided = addProduct("Solo anulado", {.stock = 3, .cost = 1});
    const qint64 recent = addProduct("Reciente", {.stock = 5, .cost = 1});
    const qint64 justInside = addProduct("Casi", {.stock = 5, .cost = 1});
    // Quiet for 90 days and costly, but with nothing in stock there is no money tied up, so it
    // must not be listed.
    const qint64 empty = addProduct("Agotado", {.stock = 0, .cost = 100});
    const qint64 justOutside = addProduct("Pasado", {.stock = 4, .cost = 1});
    const QDateTime lastOfQuiet = daysAgo(75 + 23.0 / 24);
    sell(quiet, 1, daysAgo(300));
    sell(quiet, 1, lastOfQuiet);
    // If voided sales counted, this one would make Viejo look sold 10 days ago and drop it from
    // the list.
    sell(quiet, 1, daysAgo(10), true);
    sell(onlyVoided, 1, daysAgo(5), true);
    sell(recent, 1, daysAgo(59));
    sell(justInside, 1, daysAgo(59 + 23.0 / 24));
    sell(empty, 1, daysAgo(90));
    sell(justOutside, 1, daysAgo(60 + 1.0 / (24 * 60)));

    const QList<IdleStock> list = repo_.deadStock();
    EXPECT_EQ(namesOf(list), QStringList({"Viejo", "Nunca", "Pasado", "Solo anulado"}))
        << "largest value first";
    const std::optional<IdleStock> old = find(list, quiet);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->value, 100);
    EXPECT_EQ(old->lastSale, lastOfQuiet);
    EXPECT_EQ(old->daysQuiet, 75) << "whole days, cut";
    EXPECT_EQ(old->category, "Abarrotes");
    for (const qint64 id : {never, onlyVoided}) {
        const std::optional<IdleStock> s = find(list, id);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->lastSale);
        // Without a sale that stands there is no date to count from, so the days shown are the 60
        // of the window itself.
        EXPECT_EQ(s->daysQuiet, 60);
    }
    EXPECT_EQ(find(list, never)->category, "Sin categoría");
    EXPECT_EQ(find(list, justOutside)->daysQuiet, 60);
}

TEST_P(RestockRepositoryTest, ALineOfADeletedProductChangesNothing) {
    const qint64 idle = addProduct("Parado", {.stock = 2});
    const qint64 selling = addProduct("Se vende", {.stock = 1});
    sell(selling, 30, daysAgo(1));
    const qint64 gone = addProduct("Borrado", {.stock = 1});
    sell({{gone, 5}, {selling, 1}}, daysAgo(2));
    // The line stays in its sale but points to no product, as it would once the product is
    // deleted. The other line of that sale must still count: 30 + 1 = 31 for "Se vende".
    db().update(QStringLiteral("sale_items"), {{"product_id", QVariant()}},
                QStringLiteral("product_id = ?"), {gone});
    db().remove(QStringLiteral("products"), QStringLiteral("id = ?"), {gone});
    EXPECT_EQ(namesOf(repo_.deadStock()), QStringList({"Parado"}));
    const QList<BuySuggestion> buy = repo_.whatToBuy();
    ASSERT_EQ(buy.size(), 1);
    EXPECT_DOUBLE_EQ(buy[0].soldPerDay, 31.0 / 30);
    EXPECT_FALSE(find(buy, idle));
}

TEST_P(RestockRepositoryTest, IdleTiesByName) {
    // The first three are all worth 6 (2 × 3, 3 × 2, 1 × 6), so they go by name, ignoring case; D
    // is worth 7 and comes first despite its name.
    addProduct("b", {.stock = 2, .cost = 3});
    addProduct("C", {.stock = 3, .cost = 2});
    addProduct("A", {.stock = 1, .cost = 6});
    addProduct("D", {.stock = 1, .cost = 7});
    EXPECT_EQ(namesOf(repo_.deadStock()), QStringList({"D", "A", "b", "C"}));
}

}  // namespace
