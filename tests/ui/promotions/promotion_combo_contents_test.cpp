/*
 * Runs the combo's contents without any widgets. A table of named cases gives the steps to take
 * and the ids, quantities and loose total expected after them; each case starts from fresh
 * contents. The helpers flatten entries() into lists, so a wrong order fails just as a wrong value
 * does. A separate test checks what items() hands over for saving and how a product with no known
 * data is looked up.
 */
#include "ui/promotions/promotion_combo_contents.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
PickerProduct product(qint64 id, double price) {
    PickerProduct p;
    p.id = id;
    p.name = QStringLiteral("Producto %1").arg(id);
    p.price = price;
    return p;
}

QList<qint64> idsOf(const PromotionComboContents& contents) {
    QList<qint64> ids;
    for (const PromotionComboContents::Entry& entry : contents.entries())
        ids << entry.productId;
    return ids;
}

QList<double> quantitiesOf(const PromotionComboContents& contents) {
    QList<double> quantities;
    for (const PromotionComboContents::Entry& entry : contents.entries())
        quantities << entry.qty;
    return quantities;
}

struct ContentsCase {
    const char* what;
    std::function<void(PromotionComboContents&)> steps;
    QList<qint64> ids;
    QList<double> quantities;
    // Price times quantity, summed over the entries whose product is known.
    double looseTotal;
};
}  // namespace

TEST(PromotionComboContents, FollowsEachStepInTheOrderOfInsertion) {
    const QList<ContentsCase> cases = {
        {"a new entry has quantity 1, in the order added",
         [](PromotionComboContents& c) {
             c.add(product(7, 10));
             c.add(product(3, 25));
         },
         {7, 3},
         {1, 1},
         35},
        {"a product is there once: adding it again changes nothing",
         [](PromotionComboContents& c) {
             c.add(product(7, 10));
             c.raise(7);
             c.add(product(7, 10));
         },
         {7},
         {2},
         20},
        {"plus raises by one, minus lowers by one and never below 1",
         [](PromotionComboContents& c) {
             c.add(product(7, 10));
             c.raise(7);
             c.raise(7);
             c.lower(7);
             c.lower(7);
             c.lower(7);
         },
         {7},
         {1},
         10},
        {"a stored fraction lowered stops at 1",
         [](PromotionComboContents& c) {
             // Stored contents bring only ids and quantities; the price arrives with know().
             // Taking one from 1.5 would leave 0.5, so the floor of 1 applies and the total is 1 x
             // 10.
             c.addStored({{4, 1.5}});
             c.know({product(4, 10)});
             c.lower(4);
         },
         {4},
         {1},
         10},
        {"stored contents come first; what is there keeps its quantity",
         [](PromotionComboContents& c) {
             c.add(product(9, 5));
             c.raise(9);
             // Product 9 already stands at 2, so its stored 4 is ignored, while product 2 is new
             // and takes 2.5: 2 x 5 + 2.5 x 10 = 35.
             c.addStored({{9, 4}, {2, 2.5}});
             c.know({product(2, 10)});
         },
         {9, 2},
         {2, 2.5},
         35},
        {"removing takes the entry out and the rest keep their order",
         [](PromotionComboContents& c) {
             c.add(product(1, 10));
             c.add(product(2, 20));
             c.add(product(3, 30));
             c.remove(2);
         },
         {1, 3},
         {1, 1},
         40},
        {"a deleted (or not yet read) product stays and adds nothing",
         [](PromotionComboContents& c) {
             // Product 5 is never passed to know(), so it has no price and only 1 x 45 counts.
             c.addStored({{5, 2}, {6, 1}});
             c.know({product(6, 45)});
         },
         {5, 6},
         {2, 1},
         45},
    };
    for (const ContentsCase& test : cases) {
        PromotionComboContents contents;
        test.steps(contents);
        EXPECT_EQ(idsOf(contents), test.ids) << test.what;
        EXPECT_EQ(quantitiesOf(contents), test.quantities) << test.what;
        EXPECT_DOUBLE_EQ(contents.looseTotal(), test.looseTotal) << test.what;
    }
}

TEST(PromotionComboContents, SavesEveryEntryDeletedProductsIncluded) {
    PromotionComboContents contents;
    contents.addStored({{5, 2}});
    contents.add(product(8, 10));
    contents.raise(8);
    EXPECT_EQ(contents.items(), (ComboSet{{5, 2}, {8, 2}}));
    EXPECT_TRUE(contents.contains(5));
    // This id came from storage alone: the entry exists, but there is no product behind it to
    // read.
    EXPECT_FALSE(contents.product(5));
    ASSERT_TRUE(contents.product(8));
    EXPECT_EQ(contents.product(8)->name, QStringLiteral("Producto 8"));
}
