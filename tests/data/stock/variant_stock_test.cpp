/*
 * Checks that stock is read as the sum of a product's variants wherever it is shown or used:
 * product lists, the till, low stock and its alerts, what to buy, idle stock and reports. The
 * constructor stores the same five products for each test, and the tests ask different
 * repositories about them. The sandpaper has 8 in its own column and none in its variants, so a
 * query that reads the wrong one gives itself away.
 */
#include "alerts/alert_inputs.h"
#include "alerts/alert_service.h"
#include "core/date_time_text.h"
#include "data/catalogue/counter_product_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/company/local_db.h"
#include "data/reports/report_repository.h"
#include "data/stock/restock_repository.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0));

// A variant as the tests write it; the name is a UTF-8 literal, turned into a QString when stored.
struct Variant {
    const char* name;
    double stock;
};

// A paint shop whose products with variants keep no stock of their own: the
// paint (Blanco 6, Rojo 6, Azul 0) and the gloves (S, M, L 10 each), beside a
// thinner with little left in its variants, sandpaper sold out in all of them
// and a brush without variants.
class VariantStockTest : public OnBothExecutors {
protected:
    // Runs after clock_ and company_ are built, so the database is there to insert into. The sums
    // the tests rely on are paint 12, gloves 30, thinner 3, sandpaper 0 and brush 40.
    VariantStockTest() {
        paint_ = add("PIN-1", "Pintura", 50, 0, {{"Blanco", 6}, {"Rojo", 6}, {"Azul", 0}});
        gloves_ = add("GUA-1", "Guantes", 25, 0, {{"S", 10}, {"M", 10}, {"L", 10}});
        thinner_ = add("THI-1", "Thinner", 30, 0, {{"Litro", 2}, {"Galón", 1}});
        sandpaper_ = add("LIJ-1", "Lija", 5, 8, {{"Fina", 0}, {"Gruesa", 0}});
        brush_ = add("BRO-1", "Brocha", 10, 40, {});
    }

    AppDb& db() { return LocalDb::instance().database(); }

    // Stores ownStock in the product's own column and the variants through the repository. An
    // empty list, as for the brush, leaves a product whose own column is its stock. The price is
    // twice the cost.
    qint64 add(const QString& code, const QString& name, double cost, double ownStock,
               const QList<Variant>& variants) {
        const qint64 id = db().insert(QStringLiteral("products"), {{"code", code},
                                                                   {"name", name},
                                                                   {"price", cost * 2},
                                                                   {"cost", cost},
                                                                   {"stock", ownStock}});
        QList<ProductVariant> stored;
        for (const Variant& variant : variants) {
            ProductVariant v;
            v.name = QString::fromUtf8(variant.name);
            v.stock = variant.stock;
            stored << v;
        }
        ProductRepository().setVariants(id, stored);
        return id;
    }

    static double stockOf(const QList<Product>& products, qint64 id) {
        // A product that isn't in the list gives -1, so it can't pass for one that is sold out
        // with 0.
        const auto found = std::find_if(products.cbegin(), products.cend(),
                                        [id](const Product& p) { return p.id == id; });
        return found == products.cend() ? -1 : found->stock;
    }

    static QStringList namesOf(const QList<Product>& products) {
        QStringList names;
        for (const Product& product : products)
            names << product.name;
        return names;
    }

    const FixedClock clock_{kNow};
    TempCompany company_;
    qint64 paint_ = 0;
    qint64 gloves_ = 0;
    qint64 thinner_ = 0;
    qint64 sandpaper_ = 0;
    qint64 brush_ = 0;
};

INSTANTIATE_ON_BOTH_EXECUTORS(VariantStockTest);

TEST_P(VariantStockTest, TheProductsListAndTheTillsCardsShowTheVariantsSum) {
    const ProductRepository products;
    // No search, a list of two names and a single letter found in both: each must list the paint
    // and the gloves, and show their sums.
    for (const QString& query :
         {QString(), QStringLiteral("pintura, guantes"), QStringLiteral("u")}) {
        SCOPED_TRACE(query.toStdString());
        const QList<Product> listed = products.all(query);
        EXPECT_EQ(stockOf(listed, paint_), 12);
        EXPECT_EQ(stockOf(listed, gloves_), 30);
    }
    EXPECT_EQ(stockOf(products.all(), brush_), 40) << "a product without variants keeps its own";
    EXPECT_EQ(stockOf(products.all(), sandpaper_), 0)
        << "its own 8 cannot be sold: the till sells only a variant";

    // The till reads products in three ways, whole, flagged and with parts, and each has to add up
    // the variants.
    const CounterProductRepository counter;
    EXPECT_EQ(stockOf(counter.all(), paint_), 12);
    EXPECT_EQ(stockOf(counter.flagged({paint_, gloves_}).products, gloves_), 30);
    EXPECT_EQ(stockOf(counter.withParts({paint_}), paint_), 12);
}

TEST_P(VariantStockTest, ASaleOfAVariantTakesItOnceFromTheProductsStock) {
    // Taking 2 from a single variant must lower the paint from 12 to 10. The call carries both the
    // variant's id and the product's, so the test makes sure the sale is taken from just one of
    // the two.
    const qint64 red = ProductRepository().variants(paint_).at(1).id.value();
    db().transaction([&](AppExec& exec) {
        applyLineStockDelta(exec, red, QStringLiteral("PIN-1"), QStringLiteral("sale"),
                            QStringLiteral("V-1"), QString(), -2, {.note = {}, .productId = paint_});
        return 0;
    });
    EXPECT_EQ(stockOf(ProductRepository().all(), paint_), 10);
    // Read from the column itself, since the list shows the sum and would hide it if the column
    // had dropped to -2.
    EXPECT_EQ(company_.productValue(QStringLiteral("PIN-1"), QStringLiteral("stock")).toDouble(), 0)
        << "the product's own column is not moved as well";
}

TEST_P(VariantStockTest, LowStockAndItsAlertsCountTheVariants) {
    const ProductRepository products;
    // The limit is 5. Thinner has 2 + 1 = 3 and sandpaper 0, although its own column holds 8;
    // paint and gloves have 0 in theirs but enough in their variants.
    const QList<Product> low = products.lowStock();
    EXPECT_EQ(namesOf(low).join(" | "), "Lija | Thinner") << "lowest first, at or below 5";
    EXPECT_EQ(stockOf(low, thinner_), 3);
    EXPECT_EQ(products.lowStockCount(), 2);
    // Highest stock first: 40, 30, 12.
    EXPECT_EQ(namesOf(products.topStock()).join(" | "), "Brocha | Guantes | Pintura");

    AlertInputs inputs;
    inputs.backupsOnPrincipal = true;
    const QList<AppAlert> alerts = AlertService(db()).build(inputs, kNow);
    // Finds an alert by its icon and joins its title and detail; without such an alert it gives an
    // empty text, which fails the checks below.
    const auto titled = [&alerts](const QString& icon) -> QString {
        for (const AppAlert& alert : alerts)
            if (alert.icon == icon)
                return alert.title + QStringLiteral(" | ") + alert.detail;
        return QString();
    };
    EXPECT_EQ(titled(QStringLiteral("remove_shopping_cart")),
              QStringLiteral("1 producto sin existencia | Se agotó: Lija"));
    // Of the two low products, the sandpaper is already told of as sold out, so this alert counts
    // just one.
    EXPECT_TRUE(titled(QStringLiteral("inventory_2")).startsWith(QStringLiteral("1 producto ")));
}

TEST_P(VariantStockTest, WhatToBuyAndIdleStockCountTheVariants) {
    // Thirty cans of paint sold in the month: one a day, twelve days left.
    const qint64 saleId =
        db().insert(QStringLiteral("sales"), {{"reference", "V-1"},
                                              {"date", DateTimeText::isoLocal(kNow.addDays(-3))},
                                              {"voided_at", QString()}});
    db().insert(QStringLiteral("sale_items"), {{"sale_id", saleId},
                                               {"product_id", paint_},
                                               {"code", "PIN-1"},
                                               {"name", "Pintura · Rojo"},
                                               {"qty", 30},
                                               {"price", 100.0},
                                               {"total", 3000.0},
                                               {"unit_factor", 1}});
    // At 1 a day, 12 cans last 12 days, too long to be listed for that alone. The minimum of 20
    // puts the paint on the list, so its stock and days left can be checked; read from its own
    // column, both would be 0.
    db().rawUpdate(QStringLiteral("UPDATE products SET min_stock = 20 WHERE id = ?"), {paint_});

    const RestockRepository restock;
    const QList<BuySuggestion> toBuy = restock.whatToBuy();
    const auto paint = std::find_if(toBuy.cbegin(), toBuy.cend(), [this](const BuySuggestion& s) {
        return s.productId == paint_;
    });
    ASSERT_NE(paint, toBuy.cend()) << "under its minimum of 20";
    EXPECT_EQ(paint->stock, 12) << "not sold out";
    EXPECT_DOUBLE_EQ(paint->daysLeft, 12);

    QStringList idle;
    for (const IdleStock& s : restock.deadStock())
        idle << s.name + QStringLiteral(" ") + QString::number(s.stock) + QStringLiteral(" ") +
                    QString::number(s.value);
    // Value is the sum of the variants times the product's cost: 30 × 25 = 750, 40 × 10 = 400, 3 ×
    // 30 = 90. The paint sold three days ago and the sandpaper has none left, so neither is idle.
    EXPECT_EQ(idle.join(" | "), "Guantes 30 750 | Brocha 40 400 | Thinner 3 90");
}

TEST_P(VariantStockTest, ReportsValueTheVariantsAtTheProductsCost) {
    const ReportRepository reports;
    QStringList inventory;
    for (const InventoryRow& row : reports.inventory())
        inventory << row.name + QStringLiteral(" ") + QString::number(row.stock);
    // Ordered by value, not by units: 750, 600, 400, 90 and 0, which is why 12 cans of paint come
    // before 40 brushes.
    EXPECT_EQ(inventory.join(" | "), "Guantes 30 | Pintura 12 | Brocha 40 | Thinner 3 | Lija 0");

    const QList<LocationStockRow> byLocation = reports.inventoryByLocation();
    ASSERT_EQ(byLocation.size(), 1);
    // One location holds everything, so its row must add up to 85 units worth 1840. The sandpaper
    // adds nothing; its own 8 would raise the units to 93 and the value by 40.
    EXPECT_EQ(byLocation.first().stock, 12 + 30 + 3 + 0 + 40);
    EXPECT_EQ(byLocation.first().value, 12 * 50 + 30 * 25 + 3 * 30 + 0 + 40 * 10);

    QStringList catalogue;
    for (const CatalogRow& row : reports.catalog())
        catalogue << row.name + QStringLiteral(" ") + QString::number(row.stock);
    // The catalogue goes by name and keeps products that are sold out.
    EXPECT_EQ(catalogue.join(" | "), "Brocha 40 | Guantes 30 | Lija 0 | Pintura 12 | Thinner 3");
}

}  // namespace
