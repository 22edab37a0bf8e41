/*
 * Checks the rules for serial numbers on a purchase: one for each unit entering, none repeated
 * within the purchase and none already stored. Numbers are compared in a cleaned form, without
 * spaces and in capitals, and that is also how they are stored and shown in messages. The refusal
 * tests look at the counter and the row counts as well as the sentence, since a refused purchase
 * must leave both as they were.
 */
#include "purchases_fixture.h"

#include "data/finance/purchase_repository.h"
#include "data/sales/document_reference.h"
#include "db/app_exec.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

// Counts from 1 and keeps a space and small letters in each number, so they also pass through the
// cleaning.
QStringList numbered(int count) {
    QStringList numbers;
    for (int i = 1; i <= count; ++i)
        numbers << QStringLiteral("imei %1").arg(i);
    return numbers;
}

class PurchaseSerialsTest : public OnBothExecutors {
protected:
    PurchasesFixture f;

    PurchaseSerialsTest() {
        f.addProduct("Tel A");
        f.addProduct("Tel B");
    }
    // The factor is how many units one bought item holds, so the numbers needed are qty × factor,
    // not qty.
    PurchaseItem phones(const QString& code, double qty, const QStringList& serials,
                        double factor = 1) {
        PurchaseItem item = f.line(code, qty, 100).withSerials(serials);
        item.unitFactor = factor;
        return item;
    }
    // Gives back the sentence the purchase was refused with, for comparing with the exact text.
    QString refusal(const QList<PurchaseItem>& items) {
        return messageOf([&] { PurchaseRepository(&f.db()).create({}, items, {}, {}); });
    }
};

INSTANTIATE_ON_BOTH_EXECUTORS(PurchaseSerialsTest);

TEST_P(PurchaseSerialsTest, EachUnitEnteringNeedsOneNumber) {
    // One box of 10 needs ten numbers, though the quantity is 1.
    EXPECT_EQ(refusal({phones("Tel A", 1, numbered(9), 10)}),
              "Tel A: entran 10 unidad(es) y hay 9 número(s) de serie. Tiene que haber uno por "
              "cada una.");
    // Eleven entries, but the two blank ones don't count, so the message still says 9.
    EXPECT_EQ(refusal({phones("Tel A", 1,
                              numbered(9) << " "
                                          << "",
                              10)}),
              "Tel A: entran 10 unidad(es) y hay 9 número(s) de serie. Tiene que haber uno por "
              "cada una.");
    // Too many is refused just like too few.
    EXPECT_EQ(refusal({phones("Tel A", 2, numbered(3))}),
              "Tel A: entran 2 unidad(es) y hay 3 número(s) de serie. Tiene que haber uno por "
              "cada una.");
    EXPECT_EQ(f.written(), (QStringList{"purchases:0", "purchase_items:0", "purchase_payments:0",
                                        "serials:0", "stock_moves:0"}));
    EXPECT_EQ(f.meta(DocumentReference::kPurchaseCounter), "");
}

TEST_P(PurchaseSerialsTest, ANumberGivenTwiceNamesWhereItIs) {
    // Both spellings clean up to ABC1. The message names a product once when both are on the same
    // line, and names both products when they are on different lines.
    EXPECT_EQ(refusal({phones("Tel A", 2, {"abc 1", " ABC1 "})}),
              "El número ABC1 está dos veces en esta misma compra (en Tel A).");
    EXPECT_EQ(refusal({phones("Tel A", 1, {"X1"}), phones("Tel B", 1, {"x1"})}),
              "El número X1 está dos veces en esta misma compra (en Tel A y en Tel B).");
}

TEST_P(PurchaseSerialsTest, StoredNumbersRefuseTheWholePurchase) {
    PurchaseRepository(&f.db()).create({}, {phones("Tel A", 2, {"S1", "S2"})}, {}, {});
    // Taken after the first purchase, so the comparison below shows that the refused ones added
    // nothing.
    const QStringList before = f.written();
    const double stock = f.stockOf("Tel B");

    // N9 is new and is not named; only the stored number is, in its cleaned form.
    EXPECT_EQ(refusal({phones("Tel B", 2, {"N9", "s1"})}),
              "Este número ya estaba cargado: S1. Revisá si la compra ya se registró.");
    // The numbers are named in the order they were typed, S2 before S1, not in the order they were
    // stored.
    EXPECT_EQ(refusal({phones("Tel B", 3, {"s2", "N9", "s1"})}),
              "Estos números ya estaban cargados: S2, S1. Revisá si la compra ya se registró.");
    EXPECT_EQ(f.written(), before);
    EXPECT_EQ(f.stockOf("Tel B"), stock);
    // Only the first purchase used a number.
    EXPECT_EQ(f.meta(DocumentReference::kPurchaseCounter), "1");
}

TEST_P(PurchaseSerialsTest, NumbersEnterStockAtTheLandedUnitCost) {
    PurchaseItem box = phones("Tel A", 1, {" a-1 ", "A-2", "a 3", "A4"}, 4);
    // This is the price of the whole box of 4. With the freight of 20 it comes to 420, so each
    // phone enters stock at 420 / 4 = 105.
    box.cost = 400;
    const Purchase p =
        PurchaseRepository(&f.db()).create({}, {box}, {}, {}, f.details(20)).purchase;

    const Rows rows = f.db().rawQuery(
        "SELECT serial, status, cost, purchase_id, purchase_ref, product_id FROM serials ORDER BY "
        "id");
    QStringList numbers;
    for (const Row& row : rows) {
        numbers << row.toText("serial");
        EXPECT_EQ(row.toText("status"), "stock");
        EXPECT_DOUBLE_EQ(row.toDouble("cost"), 105);
        EXPECT_EQ(row.toInt("purchase_id"), *p.id);
        EXPECT_EQ(row.toText("purchase_ref"), p.reference);
        EXPECT_EQ(row.toInt("product_id"), *box.productId);
    }
    // Spaces go, inside the number as well as around it, but the hyphen is part of the number and
    // stays.
    EXPECT_EQ(numbers, (QStringList{"A-1", "A-2", "A3", "A4"}));
    EXPECT_DOUBLE_EQ(f.costOf("Tel A"), 105);
}

}  // namespace
