/*
 * Exercises bulk price changes on the database of a SalesFixture. A preview works out the new
 * value of the products in scope and lists those that change; apply then takes such rows, writes
 * them to one price field and adds a single activity log entry. Products therefore have to be
 * stored before the preview, and the preview taken before apply. The last tests cover an empty
 * list and a failure partway through.
 */
#include "sales_fixture.h"

#include "data/catalogue/price_update_service.h"
#include "db/app_exec.h"
#include "db/db_error.h"

#include <gtest/gtest.h>

namespace {

using Preview = PriceUpdateService::PreviewRow;

// Holds the SalesFixture whose database the helpers share. Google Test builds a new fixture object
// for each test, so products added in one test come from that test's own SalesFixture.
class PriceUpdate : public ::testing::Test {
protected:
    // A product of the given kind, category and brand with its four prices.
    qint64 add(const QString& code, double price, double cost = 0,
               const QString& category = "General", const QString& brand = "",
               const QString& type = Product::kTypeProduct) {
        const qint64 id = f.addProduct(code, 0, type, price, cost);
        // price2 starts equal to price, so a test can change one of the two columns and see that
        // the other stayed as it was.
        f.db().update("products", {{"category", category}, {"brand", brand}, {"price2", price}},
                      "id = ?", {id});
        return id;
    }
    QList<Preview> preview(PriceMode mode, double v, PriceRounding rounding = PriceRounding::none,
                           const PriceUpdateService::Scope& scope = {},
                           PriceField field = PriceField::price) {
        return PriceUpdateService::instance().preview(f.db(), field, mode, rounding, scope, v);
    }
    static QStringList codesOf(const QList<Preview>& rows) {
        QStringList codes;
        for (const Preview& r : rows)
            codes << r.code;
        return codes;
    }
    double column(const QString& code, const QString& name) {
        // The column name is joined into the SQL because a bound parameter can stand only for a
        // value. The code must exist, since the first row is taken without a check.
        return f.db()
            .rawQuery("SELECT " + name + " FROM products WHERE code = ?", {code})
            .first()
            .toDouble(name);
    }

    SalesFixture f;
};

}  // namespace

TEST_F(PriceUpdate, PreviewListsOnlyProductsWhoseValueChanges) {
    add("A", 23.40);
    add("B", 4);
    // A goes from 23.40 to 25.74 with 10 %, and rounding to the unit makes it 26. Without rounding
    // the cents stay, as the last check of this group shows.
    const QList<Preview> rounded = preview(PriceMode::increasePercent, 10, PriceRounding::toUnit);
    ASSERT_EQ(codesOf(rounded), QStringList({"A"})) << "B: 4.40 rounds back to 4";
    EXPECT_EQ(rounded.first(), (Preview{rounded.first().id, "A", "Producto A", 23.40, 26}));
    EXPECT_DOUBLE_EQ(preview(PriceMode::increasePercent, 10).first().after, 25.74);

    // A result of zero or less is not offered. Subtracting 5 leaves A at 18.40, so only A is
    // listed.
    EXPECT_TRUE(preview(PriceMode::decreasePercent, 100).isEmpty()) << "0 keeps the old value";
    EXPECT_EQ(codesOf(preview(PriceMode::addAmount, -5)), QStringList({"A"})) << "B: −1 keeps 4";
    // At two decimals 23.404 and 4.004 are still 23.40 and 4.00, so neither product counts as
    // changed.
    EXPECT_TRUE(preview(PriceMode::addAmount, 0.004).isEmpty()) << "under half a cent";
}

TEST_F(PriceUpdate, MarginOnCostSkipsProductsWithoutCost) {
    add("A", 80, 70);
    add("B", 80, 0);
    const QList<Preview> rows = preview(PriceMode::marginOnCost, 30);
    ASSERT_EQ(codesOf(rows), QStringList({"A"}));
    // The margin is a share of the selling price, not a markup on the cost: 70 / (1 − 0.30) = 100,
    // where a markup would give 91.
    EXPECT_DOUBLE_EQ(rows.first().after, 100);
    // With a margin of 100 % the divisor 1 − 1 is zero, so there is no price to offer, even for A.
    EXPECT_TRUE(preview(PriceMode::marginOnCost, 100).isEmpty());
}

TEST_F(PriceUpdate, ScopeFiltersByCategoryAndBrandAndNeverTouchesServicesOrCombos) {
    add("A", 10, 0, "Bebidas", "Sula");
    add("B", 10, 0, "Bebidas", "Maya");
    add("C", 10, 0, "Granos", "Sula");
    add("S", 10, 0, "Bebidas", "Sula", Product::kTypeService);
    add("K", 10, 0, "Bebidas", "Sula", Product::kTypeCombo);
    // A scope gives the brand first and the category second, and an empty text means no filter on
    // that part. S and K match both Sula and Bebidas, yet appear in no expected list because of
    // their type. The brand is compared with its case, so sula finds nothing.
    const struct {
        const char* label;
        PriceUpdateService::Scope scope;
        QStringList expected;
    } cases[] = {
        {"no filter", {}, {"A", "B", "C"}},  {"category", {"", "Bebidas"}, {"A", "B"}},
        {"brand", {"Sula", ""}, {"A", "C"}}, {"both", {"Sula", "Bebidas"}, {"A"}},
        {"exact text", {"sula", ""}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codesOf(preview(PriceMode::increasePercent, 10, PriceRounding::none, c.scope)),
                  c.expected)
            << c.label;
}

TEST_F(PriceUpdate, ApplyWritesThePreviewedValuesAndLogsOnce) {
    for (const char* code : {"A", "B", "C"})
        add(code, 20, 0, "Bebidas");
    // 20 plus 10 % is 22, and only price2 may take that value; price has to stay at 20.
    const QList<Preview> rows =
        preview(PriceMode::increasePercent, 10, PriceRounding::toUnit, {}, PriceField::price2);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(
        PriceUpdateService::instance().apply(f.db(), "Bebidas", PriceField::price2, rows, "Ana"),
        3);
    for (const char* code : {"A", "B", "C"}) {
        EXPECT_DOUBLE_EQ(column(code, "price2"), 22) << code;
        EXPECT_DOUBLE_EQ(column(code, "price"), 20) << code;
    }
    // The entry names the field, the number of rows and the scope text in parentheses. An empty
    // scope text, as in the second apply below, leaves the parentheses out.
    EXPECT_EQ(f.lastActivity(), "Cambió precio 2 a 3 producto(s) (Bebidas)");
    const Row entry = f.db().rawQuery("SELECT kind, user_name FROM activity_log").last();
    EXPECT_EQ(entry.toText("kind"), "price");
    EXPECT_EQ(entry.toText("user_name"), "Ana");

    EXPECT_EQ(
        PriceUpdateService::instance().apply(f.db(), "", PriceField::cost, rows.mid(0, 1), "Ana"),
        1);
    EXPECT_EQ(f.lastActivity(), "Cambió costo a 1 producto(s)");
}

TEST_F(PriceUpdate, ApplyWithoutRowsWritesNothing) {
    const qint64 before = f.countOf("activity_log");
    EXPECT_EQ(PriceUpdateService::instance().apply(f.db(), "Todo", PriceField::price, {}, "Ana"),
              0);
    EXPECT_EQ(f.countOf("activity_log"), before);
}

TEST_F(PriceUpdate, AFailureMidwayChangesNoPriceAndLogsNothing) {
    // Enough products that the refused one is written well after the first ones.
    constexpr int kProducts = 900;
    // One transaction for all the inserts avoids a commit per product. The codes are padded to
    // three digits, so they run from P000 to P899, the one the trigger refuses.
    f.db().transaction([](AppExec& exec) {
        for (int i = 0; i < kProducts; ++i) {
            Product p;
            p.code = QString("P%1").arg(i, 3, 10, QChar('0'));
            p.name = p.code;
            p.price = 20;
            exec.insert("products", p.toMap());
        }
    });
    // RAISE(ABORT) undoes only the statement that fails. Rows written by earlier statements go
    // back to 20 only if they share a transaction that is rolled back.
    f.db().execute(
        "CREATE TRIGGER refuse_last BEFORE UPDATE OF price ON products "
        "WHEN NEW.code = 'P899' BEGIN SELECT RAISE(ABORT, 'forzado'); END");
    const QList<Preview> rows = preview(PriceMode::increasePercent, 50);
    ASSERT_EQ(rows.size(), kProducts);
    const qint64 logged = f.countOf("activity_log");
    EXPECT_THROW(PriceUpdateService::instance().apply(f.db(), "", PriceField::price, rows, "Ana"),
                 DbError);
    // Every product was previewed to go from 20 to 30, so a single row left written would be
    // counted here.
    EXPECT_EQ(
        f.db().rawQuery("SELECT COUNT(*) AS n FROM products WHERE price <> 20").first().toInt("n"),
        0);
    EXPECT_EQ(f.countOf("activity_log"), logged);
}
