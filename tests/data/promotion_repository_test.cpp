/*
 * Exercises PromotionRepository from the rules checked on saving to the preview and the sales
 * report. Promotions are built from a Fields value, saved with an optional combo set, and read
 * back by id or as lists. The preview is run on promotions that were never saved, against products
 * in the catalogue, while the report is fed by sale lines that carry a promotion's name. Failed
 * saves are checked to leave neither a promotion nor any of its items.
 */
#include "sales_fixture.h"

#include "data/catalogue/promotion_repository.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "db/db_error.h"

#include "support/fixed_clock.h"
#include "support/message_of.h"

#include <gtest/gtest.h>

namespace {

using F = Promotion::Fields;

// A product of a category, as the preview reads it.
qint64 addProduct(AppDb& db, const QString& name, const QString& category, double price,
                  double cost = 0) {
    // The name doubles as the code, so names must differ within a test. A cost left at 0 never
    // shows as below cost in the preview cases here.
    Product p;
    p.code = name;
    p.name = name;
    p.category = category;
    p.price = price;
    p.cost = cost;
    return db.insert("products", p.toMap());
}

// "name before after units [bajo costo]" per product, joined by " | ".
std::string described(const QList<PromotionPreview>& previews) {
    QStringList out;
    // The order of the previews is kept, so comparing the text also checks how the repository
    // sorts them. Whole amounts print without decimals, as in "Coca 20 18 0".
    for (const PromotionPreview& p : previews)
        out << QStringLiteral("%1 %2 %3 %4%5")
                   .arg(p.product.name)
                   .arg(p.before)
                   .arg(p.after)
                   .arg(p.units)
                   .arg(p.belowCost() ? " bajo costo" : "");
    return out.join(" | ").toStdString();
}

// The discount is an amount for the whole line, not per unit: 2 units at 10 with one free carry
// 10. A percentage is shown the other way, with a price below the list price and no discount.
SaleItem promoLine(const QString& code, double qty, double price, const QString& promo,
                   double listPrice, double discount = 0) {
    SaleItem item = SalesFixture::line(code, qty, price);
    item.promo = promo;
    item.listPrice = listPrice;
    item.discount = discount;
    return item;
}

}  // namespace

TEST(PromotionRepository, RefusesByTheFirstBrokenRuleAndWritesNothing) {
    CatalogueFixture f;
    // Passed with a "lleva N paga M" promotion to show that having a valid set does not exempt it
    // from the rules of its own kind.
    const ComboSet two = {{1, 1}, {2, 1}};
    // Many cases break more than one rule on purpose, and the sentence expected tells which is
    // checked first. The combo without a price also has a single product, yet the price is
    // reported. The unchosen category comes with reversed dates, yet the category is reported.
    // Reversed dates in turn win over an offer price for the whole inventory. Moving a check in
    // save changes which sentence the user sees.
    const struct {
        const char* label;
        // Fields not named in a case keep their defaults, so leaving out value means 0 and leaving
        // out scope applies the promotion to everything.
        F fields;
        // Without a value, save is called with no set at all, which for a combo is refused with
        // the same sentence as a set of one product.
        std::optional<ComboSet> items;
        // N and M are cut to whole numbers before they are judged: 2.9 and 0.5 count as 2 and 0,
        // so it is refused for paying less than 1. A kind the rules do not know, such as "regalo",
        // is judged like an offer price.
        const char* message;
    } cases[] = {
        {"blank name",
         {.name = "  ", .kind = "combo"},
         std::nullopt,
         "La promoción necesita un nombre."},
        {"combo without a price",
         {.name = "C", .kind = "combo"},
         ComboSet{{1, 1}},
         "El precio del paquete tiene que ser mayor que cero."},
        {"combo of one product",
         {.name = "C", .kind = "combo", .value = 50, .scope = "category"},
         ComboSet{{1, 1}},
         "Un combo lleva al menos dos productos distintos."},
        {"combo without a set",
         {.name = "C", .kind = "combo", .value = 50},
         std::nullopt,
         "Un combo lleva al menos dos productos distintos."},
        {"combo with a product at 0",
         {.name = "C", .kind = "combo", .value = 50, .scope = "category"},
         ComboSet{{1, 1}, {2, 0}},
         "Cada producto del combo lleva al menos uno."},
        {"take 1 pay 1",
         {.name = "N", .kind = "nxm", .value = 1, .pay = 1, .scope = "product"},
         two,
         "Un \"lleva N paga M\" necesita llevar 2 o más y pagar al menos 1."},
        {"pay 0.5 counts 0",
         {.name = "N", .kind = "nxm", .value = 2.9, .pay = 0.5},
         std::nullopt,
         "Un \"lleva N paga M\" necesita llevar 2 o más y pagar al menos 1."},
        {"take 2 pay 2",
         {.name = "N", .kind = "nxm", .value = 2, .pay = 2, .scope = "category"},
         std::nullopt,
         "Pagando 2 de cada 2 no se regala nada. Lo que paga tiene que ser menos de lo que "
         "lleva."},
        {"percent 0",
         {.name = "P", .kind = "percent", .scope = "category"},
         std::nullopt,
         "El descuento tiene que ser mayor que cero."},
        {"offer price 0",
         {.name = "O", .kind = "price"},
         std::nullopt,
         "El precio de oferta tiene que ser mayor que cero."},
        {"another kind at 0",
         {.name = "O", .kind = "regalo", .scope = "category"},
         std::nullopt,
         "El precio de oferta tiene que ser mayor que cero."},
        {"percent 100",
         {.name = "P", .kind = "percent", .value = 100, .scope = "category"},
         std::nullopt,
         "Un 100% de descuento es regalar el producto. Si es lo que querés, usá un precio de "
         "oferta."},
        {"category not chosen",
         {.name = "P",
          .kind = "percent",
          .value = 5,
          .scope = "category",
          .target = " ",
          .startsOn = "2026-02-01",
          .endsOn = "2026-01-01"},
         std::nullopt,
         "Elegí la categoría."},
        {"product not chosen",
         {.name = "P",
          .kind = "price",
          .value = 5,
          .scope = "product",
          .startsOn = "2026-02-01",
          .endsOn = "2026-01-01"},
         std::nullopt,
         "Elegí el producto."},
        {"dates reversed",
         {.name = "P",
          .kind = "price",
          .value = 5,
          .startsOn = "2026-02-01",
          .endsOn = "2026-01-01"},
         std::nullopt,
         "La fecha final es anterior a la inicial."},
        {"offer price for everything",
         {.name = "P", .kind = "price", .value = 5},
         std::nullopt,
         "Un precio de oferta para TODO el inventario le pondría el mismo precio a todo. Elegí "
         "una categoría o un producto."},
    };
    PromotionRepository repo;
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf([&] { repo.save(Promotion(c.fields), c.items); }),
                  QString::fromUtf8(c.message))
            << c.label;
    }
    // Counted once after all the cases, so a row left by any of them fails here.
    EXPECT_EQ(f.countOf("promotions"), 0);
    EXPECT_EQ(f.countOf("promotion_items"), 0);
}

TEST(PromotionRepository, SavesAsTypedAndKeepsTheCreationTime) {
    CatalogueFixture f;
    PromotionRepository repo;
    // 99.99 is the near side of the limit: 100 is refused as giving the product away.
    const Promotion almostAll =
        repo.save(Promotion(F{.name = "Casi gratis", .kind = "percent", .value = 99.99}));
    EXPECT_DOUBLE_EQ(almostAll.value(), 99.99);
    EXPECT_FALSE(almostAll.createdAt().isEmpty());

    // The fractions are stored as typed and cut when used: 3.9 and 2.5 act as take 3 pay 2, so 3
    // units give 1 free. The hours cross midnight and are accepted, unlike dates in reverse order.
    const Promotion nxm = repo.save(Promotion(F{.name = "Raro",
                                                .kind = "nxm",
                                                .value = 3.9,
                                                .pay = 2.5,
                                                .weekdays = "1,5",
                                                .startsAt = "22:00",
                                                .endsAt = "02:00"}));
    EXPECT_DOUBLE_EQ(nxm.value(), 3.9);
    EXPECT_DOUBLE_EQ(nxm.pay(), 2.5);
    EXPECT_DOUBLE_EQ(nxm.freeUnits(3), 1) << "counts as 3x2";
    EXPECT_EQ(repo.byId(*nxm.id()), nxm);

    // These fields include the id, so saving them updates the stored row instead of adding
    // another.
    F edited = nxm.fields();
    edited.name = "Raro editado";
    // A creation time that is already present is kept; a new one is stamped when it is empty, as
    // for the first promotion above.
    edited.createdAt = "2020-01-01T08:00:00.000";
    EXPECT_EQ(repo.save(Promotion(edited)).createdAt(), "2020-01-01T08:00:00.000");

    F gone = edited;
    // An id with no row behind it is refused and not inserted as new, so a promotion deleted
    // elsewhere does not come back when it is edited.
    gone.id = 999;
    EXPECT_EQ(messageOf([&] { repo.save(Promotion(gone)); }), "La promoción ya no existe.");
    // The first promotion and the edited one; the refused save added nothing.
    EXPECT_EQ(f.countOf("promotions"), 2);
}

TEST(PromotionRepository, KeepsTheSetOfACombo) {
    CatalogueFixture f;
    PromotionRepository repo;
    const Promotion combo = repo.save(
        Promotion(F{.name = "Desayuno", .kind = "combo", .value = 80}), ComboSet{{1, 1}, {2, 2}});
    EXPECT_EQ(repo.itemsOf(*combo.id()), ComboSet({{1, 1}, {2, 2}}));

    // Saving with a set replaces the old one as a whole: products 1 and 2 are gone, not merged
    // with 3 and 4.
    repo.save(combo, ComboSet{{3, 1}, {4, 1}});
    EXPECT_EQ(repo.itemsOf(*combo.id()), ComboSet({{3, 1}, {4, 1}}));

    // A set given with another kind is dropped without an error, which keeps it out of
    // allComboItems below as well.
    const Promotion percent =
        repo.save(Promotion(F{.name = "P", .kind = "percent", .value = 5}), ComboSet{{1, 1}});
    EXPECT_TRUE(repo.itemsOf(*percent.id()).isEmpty()) << "only combos have sets";
    EXPECT_EQ(repo.allComboItems(), ComboSets({{*combo.id(), {{3, 1}, {4, 1}}}}));

    repo.setActive(*combo.id(), false);
    // The expected promotion is the earlier one with just the switch turned off, so any other
    // field that setActive touched would break the comparison.
    F off = combo.fields();
    off.active = false;
    EXPECT_EQ(repo.byId(*combo.id()), Promotion(off)) << "only the switch changes";
    EXPECT_EQ(repo.all(), QList<Promotion>({*repo.byId(*percent.id()), Promotion(off)}))
        << "active first";

    // The items must go with their promotion, or they would stay behind with no owner.
    repo.remove(*combo.id());
    EXPECT_FALSE(repo.byId(*combo.id()));
    EXPECT_EQ(f.countOf("promotion_items"), 0);
}

TEST(PromotionRepository, AFailedItemLeavesNoPromotion) {
    CatalogueFixture f;
    // The trigger rejects product 999 alone. In the sets below it is the second item, so the
    // failure comes once the save is under way and not in its checks.
    f.db().execute(
        "CREATE TRIGGER refuse_999 BEFORE INSERT ON promotion_items WHEN NEW.product_id = 999 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    PromotionRepository repo;
    // A database failure reaches the caller as DbError and not as one of the rule sentences.
    EXPECT_THROW(repo.save(Promotion(F{.name = "Combo", .kind = "combo", .value = 50}),
                           ComboSet{{1, 1}, {999, 1}}),
                 DbError);
    EXPECT_EQ(f.countOf("promotions"), 0);
    EXPECT_EQ(f.countOf("promotion_items"), 0);

    const Promotion stored = repo.save(Promotion(F{.name = "Combo", .kind = "combo", .value = 50}),
                                       ComboSet{{1, 1}, {2, 1}});
    F renamed = stored.fields();
    renamed.name = "Otro";
    // Both the new name and the new set are at stake here: the update and the replacement of items
    // have to be undone together, leaving the old name with the old set.
    EXPECT_THROW(repo.save(Promotion(renamed), ComboSet{{1, 1}, {999, 1}}), DbError);
    EXPECT_EQ(repo.byId(*stored.id()), stored);
    EXPECT_EQ(repo.itemsOf(*stored.id()), ComboSet({{1, 1}, {2, 1}}));
}

TEST(PromotionRepository, PreviewListsWhatItLowers) {
    CatalogueFixture f;
    // The three spellings of Bebidas and the lower-case "lácteos" used below show that categories
    // match whatever their case, accented letters included. Agua costs 0, so no promotion can
    // lower it and it is never listed.
    addProduct(f.db(), "Jugo", "Bebidas", 50, 46);
    addProduct(f.db(), "Agua", "bebidas", 0);
    addProduct(f.db(), "Coca", "BEBIDAS", 20, 10);
    addProduct(f.db(), "Pan", "Panadería", 10);
    addProduct(f.db(), "Queso", "Lácteos", 60);
    addProduct(f.db(), "Leche", "Lácteos", 50);
    addProduct(f.db(), "Crema", "Lácteos", 40);
    // The ids are kept because the promotions on a single product refer to it by id. Both sell at
    // 30 and differ in cost, 20 against 14.
    const qint64 chips = addProduct(f.db(), "Chips", "Snacks", 30, 20);
    const qint64 nuts = addProduct(f.db(), "Nueces", "Snacks", 30, 14);
    PromotionRepository repo;
    // A 10% discount takes Jugo from 50 to 45, under its cost of 46, and Coca from 20 to 18, over
    // its cost of 10. With 2x1 the unit price stays at 30 and the units show 2, but each unit
    // really brings in 15: below the cost of Chips (20) and above that of Nueces (14). At 50% Coca
    // lands on its cost of 10 exactly, which does not count as below.
    const struct {
        const char* label;
        F fields;
        const char* listed;
    } cases[] = {
        {"percent 10 on a category",
         {.kind = "percent", .value = 10, .scope = "category", .target = "Bebidas"},
         "Coca 20 18 0 | Jugo 50 45 0 bajo costo"},
        {"offer 50 skips those at 50 or less",
         {.kind = "price", .value = 50, .scope = "category", .target = "lácteos"},
         "Queso 60 50 0"},
        {"2x1 at 30 below cost",
         {.kind = "nxm", .value = 2, .pay = 1, .scope = "product", .productId = chips},
         "Chips 30 30 2 bajo costo"},
        {"2x1 at 30 above cost",
         {.kind = "nxm", .value = 2, .pay = 1, .scope = "product", .productId = nuts},
         "Nueces 30 30 2"},
        {"a category nobody has",
         {.kind = "percent", .value = 10, .scope = "category", .target = "Ferretería"},
         ""},
        {"everything, by name, ignoring dates and the switch",
         {.kind = "percent", .value = 50, .endsOn = "2000-01-01", .active = false},
         "Chips 30 15 0 bajo costo | Coca 20 10 0 | Crema 40 20 0 | Jugo 50 25 0 bajo costo | "
         "Leche 50 25 0 | Nueces 30 15 0 | Pan 10 5 0 | Queso 60 30 0"},
        {"a combo", {.kind = "combo", .value = 1}, ""},
    };
    // The promotions have no name and are not saved: preview applies none of the rules of save.
    for (const auto& c : cases)
        EXPECT_EQ(described(repo.preview(Promotion(c.fields))), c.listed) << c.label;
}

TEST(PromotionRepository, ReportCountsWhatPromotionsGaveInSalesNotVoided) {
    // Set before any sale is made so that the sales carry this time and the window around it is
    // sure to hold them.
    const FixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    SalesFixture f;
    for (const char* code : {"A", "B", "C"})
        f.addProduct(code, 100);
    SaleRepository sales;
    // The line for C has no promotion and must not show up in the report. No promotion is stored
    // in this test, so the report can rest on nothing but the names kept in the sale lines.
    sales.create(std::nullopt, {promoLine("A", 2, 10, "2x1", 10, 10),
                                promoLine("B", 1, 9, "Pct", 10), SalesFixture::line("C", 1, 5)});
    // Two lines of one sale carry the same promotion; they add to its units but count as a single
    // sale.
    sales.create(std::nullopt,
                 {promoLine("A", 4, 10, "2x1", 10, 20), promoLine("A", 2, 10, "2x1", 10, 10)});
    // Left in, this sale would raise Pct from 1 unit to 4 and its sales from 1 to 2.
    const Sale voided = sales.create(std::nullopt, {promoLine("B", 3, 9, "Pct", 10)});
    sales.voidSale("error", *voided.id, 1, "Ana");

    const QDateTime now = clock.now();
    const QList<PromotionResult> results =
        PromotionRepository().report(now.addSecs(-3600), now.addSecs(3600));
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results.at(0).name, "2x1");
    // Units are 2 + 4 + 2 = 8. At 10 each that is 80, less discounts of 10 + 20 + 10 = 40, which
    // leaves an amount of 40.
    EXPECT_DOUBLE_EQ(results.at(0).units, 8);
    EXPECT_DOUBLE_EQ(results.at(0).amount, 40);
    EXPECT_DOUBLE_EQ(results.at(0).discount, 40);
    EXPECT_EQ(results.at(0).sales, 2);
    EXPECT_EQ(results.at(1).name, "Pct");
    EXPECT_DOUBLE_EQ(results.at(1).units, 1);
    EXPECT_DOUBLE_EQ(results.at(1).amount, 9);
    // The line has no discount of its own: the 1 is the list price of 10 less the 9 charged, for
    // one unit.
    EXPECT_DOUBLE_EQ(results.at(1).discount, 1);
    EXPECT_EQ(results.at(1).sales, 1);

    // The window closes a day before the sales, so the result is an empty list and not entries
    // with zeros.
    EXPECT_TRUE(PromotionRepository().report(now.addDays(-2), now.addDays(-1)).isEmpty());
}
