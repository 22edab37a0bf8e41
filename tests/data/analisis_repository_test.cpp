#include "sales_fixture.h"

#include "core/date_time_text.h"
#include "data/catalogue/product_saver.h"
#include "data/reports/analisis_repository.h"
#include "data/sales/sale_repository.h"
#include "data/stock/restock_repository.h"
#include "db/app_exec.h"
#include "db/db_error.h"

#include <QTime>

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

QDateTime startOf(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

QDateTime endOf(const QDate& day) {
    return QDateTime(day, QTime(23, 59, 59, 999));
}

std::optional<Hallazgo> titled(const QList<Hallazgo>& findings, const QString& prefix) {
    for (const Hallazgo& h : findings)
        if (h.titulo.startsWith(prefix))
            return h;
    return std::nullopt;
}

}  // namespace

// Without ISV, so a sale's base is its total and a margin reads plainly.
class AnalisisData : public OnBothExecutors {
protected:
    qint64 product(const QString& code, double price, double cost, double stock = 100) {
        return f.addProduct(code, stock, Product::kTypeProduct, price, cost);
    }

    void sell(const QDateTime& at, const QList<SaleItem>& lines) {
        clock.set(at);
        SaleRepository().create(std::nullopt, lines);
    }

    static SaleItem lineOf(qint64 productId, const QString& code, double qty, double price) {
        SaleItem item = SalesFixture::line(code, qty, price);
        item.productId = productId;
        return item;
    }

    void setStock(qint64 id, double stock, double minStock) {
        f.db().update("products", {{"stock", stock}, {"min_stock", minStock}}, "id = ?", {id});
    }

    FixedClock clock{startOf(QDate(2026, 1, 1))};
    SalesFixture f{0};
};
INSTANTIATE_ON_BOTH_EXECUTORS(AnalisisData);

// A sold at a margin of 50 % on the period's first and last instant, B at
// 90 % on the previous period's, and C at 0 % just outside both.
TEST_P(AnalisisData, ComparesWithTheSameNumberOfCalendarDaysBefore) {
    struct Case {
        const char* label;
        QDate first;
        QDate last;
        QDate previousFirst;
        QDate previousLast;
    };
    const Case cases[] = {
        {"one day against the day before", QDate(2026, 3, 10), QDate(2026, 3, 10),
         QDate(2026, 3, 9), QDate(2026, 3, 9)},
        {"the 1st to the 16th against the 16 days before the 1st", QDate(2026, 3, 1),
         QDate(2026, 3, 16), QDate(2026, 2, 13), QDate(2026, 2, 28)},
    };
    const qint64 a = product("A", 100, 50);
    const qint64 b = product("B", 100, 10);
    const qint64 c = product("C", 100, 100);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        f.db().execute("DELETE FROM sale_items");
        f.db().execute("DELETE FROM sales");
        sell(startOf(k.first), {lineOf(a, "A", 1, 100)});
        sell(endOf(k.last), {lineOf(a, "A", 1, 100)});
        sell(startOf(k.previousFirst), {lineOf(b, "B", 1, 100)});
        sell(endOf(k.previousLast), {lineOf(b, "B", 1, 100)});
        sell(startOf(k.previousFirst).addMSecs(-1), {lineOf(c, "C", 1, 100)});
        sell(endOf(k.last).addMSecs(1), {lineOf(c, "C", 1, 100)});
        sell(QDateTime(QDate(k.previousFirst.year(), k.previousFirst.month(), 1), QTime(12, 0)),
             {lineOf(c, "C", 1, 100)});

        // Only the calendar days of the bounds count.
        const QList<Hallazgo> findings = AnalisisRepository().delPeriodo(
            QDateTime(k.first, QTime(15, 30)), QDateTime(k.last, QTime(8, 0)), endOf(k.last));
        const std::optional<Hallazgo> fall = titled(findings, "Tu margen cayó");
        ASSERT_TRUE(fall);
        EXPECT_EQ(fall->titulo, "Tu margen cayó 40.0 puntos");
        EXPECT_EQ(fall->detalle,
                  "Antes te quedaba 90.0% de cada venta y ahora 50.0%. Sobre lo que vendiste, "
                  "son L 80.00 que no entraron.");
        const std::optional<Hallazgo> result = titled(findings, "Te quedaron");
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->detalle.endsWith(", en 2 ventas.")) << result->detalle.toStdString();
    }
}

// Days since the last sale run up to the moment given: exactly 60 is dormant,
// a millisecond under it is 59 days. Stock put in without a movement and
// never sold counts from the business's first sale, here 60 days ago;
// services and combos are never counted, whatever their stock.
TEST_P(AnalisisData, DormantStockIsGoodsWithStockUnsoldForSixtyDaysOrNever) {
    const QDateTime now(QDate(2026, 6, 30), QTime(10, 0));
    const qint64 old = product("VIEJO", 100, 2);
    const qint64 recent = product("RECIENTE", 100, 3);
    product("NUNCA", 100, 10, 5);
    product("AGOTADO", 100, 10, 0);
    f.addProduct("SERV", 7, Product::kTypeService, 100, 1000);
    f.addProduct("COMBO", 7, Product::kTypeCombo, 100, 1000);
    sell(now.addDays(-60), {lineOf(old, "VIEJO", 1, 100)});
    sell(now.addDays(-60).addMSecs(1), {lineOf(recent, "RECIENTE", 1, 100)});
    setStock(old, 4, 0);
    setStock(recent, 4, 0);

    const QList<Hallazgo> findings =
        AnalisisRepository().delPeriodo(now.addDays(-1), now.addDays(-1), now);
    const std::optional<Hallazgo> dormant = titled(findings, "Tenés");
    ASSERT_TRUE(dormant);
    EXPECT_EQ(dormant->titulo, "Tenés L 58.00 dormidos en bodega") << "5 × 10 never sold, 4 × 2";
    EXPECT_EQ(dormant->detalle,
              "2 producto(s) sin venderse hace más de 60 días. El que más pesa es «Producto "
              "NUNCA», con L 50.00.");
}

// Goods at or under a minimum above 0 are running out; minimum 0 never, and
// services and combos are in no list.
TEST_P(AnalisisData, RunningOutNeedsAMinimumAboveZero) {
    const QDate day(2026, 3, 10);
    const qint64 atMin = product("MIN5", 10, 5);
    const qint64 noMin = product("MIN0", 10, 5);
    const qint64 service = f.addProduct("SERV", 0, Product::kTypeService, 10, 5);
    const qint64 combo = f.addProduct("COMBO", 0, Product::kTypeCombo, 10, 5);
    sell(startOf(day).addSecs(3600),
         {lineOf(atMin, "MIN5", 3, 10), lineOf(noMin, "MIN0", 9, 10),
          lineOf(service, "SERV", 8, 10), lineOf(combo, "COMBO", 7, 10)});
    setStock(atMin, 5, 5);
    setStock(noMin, 0, 0);
    setStock(service, 0, 5);
    setStock(combo, 0, 5);

    const QList<Hallazgo> findings =
        AnalisisRepository().delPeriodo(startOf(day), startOf(day), endOf(day));
    const std::optional<Hallazgo> out = titled(findings, "Se te ");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->titulo, "Se te está acabando «Producto MIN5»");
    EXPECT_EQ(out->detalle, "«Producto MIN5» vendió 3 y te quedan 5.");
}

// `sellers` products sell 100 with a profit of 90 each; "PERD" sells 50 at a
// loss of 10 and sits at its minimum. Among 200 better sellers it is outside
// both the units sold and the profit rows examined.
TEST_P(AnalisisData, OnlyThe200BestSellersAreExamined) {
    struct Case {
        const char* label;
        int sellers;
        bool examined;
    };
    const Case cases[] = {
        {"ranked 200th", 199, true},
        {"ranked 201st", 200, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        SalesFixture company(0);
        const QDate day(2026, 3, 10);
        QList<SaleItem> lines;
        for (int i = 0; i < k.sellers; ++i) {
            const QString code = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
            lines << lineOf(company.addProduct(code, 100, Product::kTypeProduct, 100, 10), code, 1,
                            100);
        }
        const qint64 loss = company.addProduct("PERD", 100, Product::kTypeProduct, 50, 60);
        lines << lineOf(loss, "PERD", 1, 50);
        sell(startOf(day).addSecs(3600), lines);
        company.db().update("products", {{"stock", 5.0}, {"min_stock", 5.0}}, "id = ?", {loss});

        const QList<Hallazgo> findings =
            AnalisisRepository().delPeriodo(startOf(day), startOf(day), endOf(day));
        EXPECT_EQ(titled(findings, "Estás vendiendo «Producto PERD»").has_value(), k.examined);
        EXPECT_EQ(titled(findings, "Se te está acabando «Producto PERD»").has_value(), k.examined);
    }
}

// The idle stock, the products running out, the catalogue's last sales and
// the idle stock list on one company, with the figures as they always were:
// two equal heaviest never sold (the first by name is named), one never sold
// whose stock came in 10 days ago by a movement, a last sale voided (the
// catalogue and the findings still date it, the idle stock list does not),
// and a code sold under two names (the lesser row's units are told).
TEST_P(AnalisisData, IdleStockAndRunningOutReadOnlyTheProductsTheyName) {
    const QDateTime now(QDate(2026, 6, 30), QTime(10, 0));
    const qint64 tieB = product("TIE_B", 100, 10);
    const qint64 tieA = product("TIE_A", 100, 10);
    const qint64 moved = product("MOVED", 100, 1);
    const qint64 old = product("VIEJO", 100, 3);
    const qint64 voided = product("VOID", 100, 4);
    const qint64 twoNames = product("DOS", 10, 1);
    const qint64 low = product("BAJO", 10, 1);
    sell(now.addDays(-90), {lineOf(old, "VIEJO", 1, 100), lineOf(voided, "VOID", 1, 100)});
    sell(now.addDays(-10), {lineOf(voided, "VOID", 1, 100)});
    f.db().execute(
        "UPDATE sales SET voided_at = ?, status = 'voided' WHERE id = (SELECT MAX(id) "
        "FROM sales)",
        QVariantList{DateTimeText::isoLocal(now.addDays(-9))});
    SaleItem renamed = lineOf(twoNames, "DOS", 5, 1);
    renamed.name = QStringLiteral("Otro nombre");
    sell(now.addSecs(-3600), {lineOf(twoNames, "DOS", 2, 10), renamed, lineOf(low, "BAJO", 3, 10)});
    f.db().insert("stock_moves", {{"product_id", moved},
                                  {"code", "MOVED"},
                                  {"date", DateTimeText::isoLocal(now.addDays(-10))},
                                  {"kind", "ajuste"}});
    for (const auto& [id, stock] :
         {std::pair{tieB, 5.0}, std::pair{tieA, 5.0}, std::pair{moved, 1.0}, std::pair{old, 2.0},
          std::pair{voided, 1.0}})
        setStock(id, stock, 0);
    setStock(twoNames, 1, 1);
    setStock(low, 2, 4);
    clock.set(now);

    const QList<Hallazgo> findings = AnalisisRepository().delPeriodo(now, now, now);
    const std::optional<Hallazgo> idle = titled(findings, "Tenés");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->titulo, "Tenés L 106.00 dormidos en bodega");
    EXPECT_EQ(idle->detalle,
              "3 producto(s) sin venderse hace más de 60 días. El que más pesa es «Producto "
              "TIE_A», con L 50.00.");
    const std::optional<Hallazgo> out = titled(findings, "Se te ");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->titulo, "Se te están acabando 2 productos que sí se venden");
    EXPECT_EQ(out->detalle, "«Producto DOS» vendió 5 y te quedan 1.");

    QHash<QString, CatalogRow> catalogue;
    QStringList order;
    for (const CatalogRow& row : ReportRepository().catalog()) {
        catalogue.insert(row.code, row);
        order << row.code;
    }
    EXPECT_EQ(order, QStringList({"BAJO", "DOS", "MOVED", "TIE_A", "TIE_B", "VIEJO", "VOID"}));
    EXPECT_EQ(catalogue["VOID"].lastSale, now.addDays(-10));
    EXPECT_EQ(catalogue["VIEJO"].lastSale, now.addDays(-90));
    EXPECT_EQ(catalogue["DOS"].lastSale, now.addSecs(-3600));
    EXPECT_FALSE(catalogue["TIE_A"].lastSale);
    EXPECT_EQ(catalogue["TIE_A"].onHandSince, now.addDays(-90));
    EXPECT_EQ(catalogue["MOVED"].onHandSince, now.addDays(-10));

    QStringList idleCodes;
    QList<int> idleDays;
    for (const IdleStock& row : RestockRepository().deadStock()) {
        idleCodes << row.code;
        idleDays << row.daysQuiet;
    }
    EXPECT_EQ(idleCodes, QStringList({"TIE_A", "TIE_B", "VIEJO", "VOID", "MOVED"}));
    EXPECT_EQ(idleDays, QList<int>({60, 60, 90, 90, 60}));
}

TEST_P(AnalisisData, AFailingQueryEndsWithItsErrorAndNoList) {
    f.db().execute("DROP TABLE expenses");
    const QDate day(2026, 3, 10);
    EXPECT_THROW(AnalisisRepository().delPeriodo(startOf(day), startOf(day), endOf(day)), DbError);
}

// A business as the program makes it, with its sample products, whose goods
// come in through the product form (with their initial-stock movement).
class AnalisisNewBusiness : public OnBothExecutors {
protected:
    static QDateTime now() { return QDateTime(QDate(2026, 3, 10), QTime(18, 0)); }

    void create(const QString& code, double stock, double cost, const QDateTime& at) {
        clock.set(at);
        ProductSaveRequest request;
        request.product.code = code;
        request.product.name = code;
        request.product.stock = stock;
        request.product.cost = cost;
        request.product.price = cost * 2;
        ProductSaver(company.db()).save(request);
    }

    void sellSample(const QDateTime& at) {
        clock.set(at);
        SaleItem item = SalesFixture::line("00001", 1, 110);
        item.productId = company.productValue("00001", "id").toLongLong();
        SaleRepository().create(std::nullopt, {item});
    }

    std::optional<Hallazgo> dormant() {
        clock.set(now());
        return titled(AnalisisRepository().delPeriodo(now(), now(), now()), "Tenés");
    }

    FixedClock clock{now().addSecs(-40 * 60)};
    TempCompany company{true};
};
INSTANTIATE_ON_BOTH_EXECUTORS(AnalisisNewBusiness);

// Created 40 minutes ago: its sample stock and the goods loaded since have
// not had the time to lie idle, before the first sale or after it.
TEST_P(AnalisisNewBusiness, StockOfABusinessOfMinutesIsNotDormant) {
    create("TALADRO", 10, 500, now().addSecs(-35 * 60));
    const std::optional<Hallazgo> beforeSelling = dormant();
    EXPECT_FALSE(beforeSelling) << beforeSelling->detalle.toStdString();
    sellSample(now().addSecs(-5 * 60));
    const std::optional<Hallazgo> afterSelling = dormant();
    EXPECT_FALSE(afterSelling) << afterSelling->detalle.toStdString();
}

// Goods never sold are idle from the day they came in: 70 days is dormant,
// 59 is not, and the sample stock dates from the first sale, an hour ago.
TEST_P(AnalisisNewBusiness, GoodsNeverSoldAreIdleFromTheDayTheyCameIn) {
    create("VIEJO", 3, 100, now().addDays(-70));
    create("NUEVO", 8, 100, now().addDays(-59));
    sellSample(now().addSecs(-3600));
    const std::optional<Hallazgo> found = dormant();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->titulo, "Tenés L 300.00 dormidos en bodega");
    EXPECT_EQ(found->detalle,
              "1 producto(s) sin venderse hace más de 60 días. El que más pesa es «VIEJO», con "
              "L 300.00.");
}
