/*
 * Checks how the record types turn into rows and back, with rows built in memory. Column lists
 * written out by hand are compared with what toMap yields, and short hand-made rows go through
 * fromMap to show which gaps throw DbError and which fall back to a default. Later tests follow a
 * held line into a sale line and on through layaway and quote lines, then look at how the optional
 * readers tell an absent value from a zero.
 */
#include "data/models/customer.h"
#include "data/models/held_item.h"
#include "data/models/layaway.h"
#include "data/models/layaway_item.h"
#include "data/models/purchase_item.h"
#include "data/models/purchase_order_item.h"
#include "data/models/quote.h"
#include "data/models/quote_item.h"
#include "data/models/return_item.h"
#include "data/models/row_fields.h"
#include "data/models/sale.h"
#include "data/models/sale_item.h"
#include "data/models/supplier.h"
#include "db/db_error.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Empty parts are kept, so a doubled space in an expected list would add an empty column and fail
// the comparison. Lists that run over two literals need a space at the join, or two names fuse
// into one.
QStringList split(const char* columns) {
    return QString::fromLatin1(columns).split(u' ');
}

}  // namespace

// Stored files and older registers on the LAN take these rows column by
// column: a record writes every column it always wrote, in that order.
TEST(RecordParts, RowsKeepTheirColumnsAndOrder) {
    // The lines are default-built, so the expected lists also show that a field with nothing in it
    // keeps its column. Customer and supplier are given an id, and their lists start with that
    // column.
    const QList<std::tuple<const char*, Row, const char*>> cases = {
        {"sale line", SaleItem().toMap(1, 0),
         "sale_id product_id code name qty price total tax exempt variant_id promo list_price "
         "discount unit_name unit_factor serial"},
        {"returned line", ReturnItem().toMap(1, 2),
         "return_id sale_id product_id code name qty price total exempt variant_id unit_name "
         "unit_factor serial"},
        {"quote line", QuoteItem().toMap(1),
         "quote_id product_id code name qty price total exempt"},
        {"layaway line", LayawayItem().toMap(1),
         "layaway_id product_id variant_id code name qty price exempt"},
        {"purchase line", PurchaseItem().toMap(1),
         "purchase_id product_id code name qty cost total landed_cost unit_name unit_factor "
         "variant_id"},
        {"order line", PurchaseOrderItem().toMap(1),
         "order_id product_id code name qty cost total"},
        {"customer", Customer{.id = 4}.toMap(),
         "id name company phone rtn address is_default price_level credit_days"},
        {"supplier", Supplier{.id = 4}.toMap(), "id name company phone rtn address note"},
    };
    // Comparing the lists checks names and order together. EXPECT rather than ASSERT lets the loop
    // go on, so one changed record does not hide another.
    for (const auto& [record, row, columns] : cases)
        EXPECT_EQ(row.columns(), split(columns)) << record;
}

TEST(RecordParts, DocumentHeadsLeaveTheIdOutUntilStored) {
    Quote quote;
    quote.reference = QStringLiteral("COT-250314-0001");
    quote.date = QDateTime(QDate(2025, 3, 14), QTime(10, 0));
    // Without an id the row starts at the reference; once the id is 9 the same call puts it in
    // front.
    EXPECT_EQ(quote.toMap().columns().first(), "reference");
    quote.id = 9;
    const Row stored = quote.toMap();
    // Looks at the first three columns alone, so a change further along the quote's row does not
    // fail here.
    EXPECT_EQ(stored.columns().mid(0, 3), split("id reference date"));
    // The date is stored as text down to the millisecond, and fromMap has to parse that same text
    // for the round trip below to give back an equal date.
    EXPECT_EQ(stored.toText("date"), "2025-03-14T10:00:00.000");
    const Quote back = Quote::fromMap(stored);
    EXPECT_EQ(back.id, 9);
    EXPECT_EQ(back.reference, quote.reference);
    EXPECT_EQ(back.date, quote.date);
}

// A sale's document and lines cannot be read without their figures; a
// layaway or quote line missing one reads it as its default.
TEST(RecordParts, RequiredColumnsRefuseWhatLenientOnesDefault) {
    // This line has no code, name or quantity. The sale line throws, while the quote line takes an
    // empty code and a quantity of 0 and still keeps the product and price that are there.
    const Row line = {{"product_id", qint64(3)}, {"price", 12.5}};
    EXPECT_THROW(SaleItem::fromMap(line), DbError);
    const QuoteItem quoted = QuoteItem::fromMap(line);
    EXPECT_EQ(quoted.productId, 3);
    EXPECT_TRUE(quoted.code.isEmpty());
    EXPECT_DOUBLE_EQ(quoted.qty, 0);
    EXPECT_DOUBLE_EQ(quoted.price, 12.5);

    const Row head = {{"date", "2025-03-14T10:00:00.000"}, {"total", 10.0}, {"subtotal", 10.0}};
    EXPECT_THROW(Sale::fromMap(head), DbError);
    EXPECT_TRUE(Layaway::fromMap(head).reference.isEmpty());
    // Leniency covers a missing column, not a wrong one: the layaway accepts a head without a
    // reference, but a date that is present and cannot be parsed still throws.
    const Row undated = {{"reference", "AP-00001"}, {"date", "ayer"}};
    EXPECT_THROW(Layaway::fromMap(undated), DbError);
}

TEST(RecordParts, HeldLineComesBackAsTheSaleLineItWasRungUpAs) {
    const Row row = {{"id", qint64(5)},      {"product_id", qint64(3)}, {"variant_id", qint64(8)},
                     {"code", "A1"},         {"name", "Arroz"},         {"qty", 2.0},
                     {"price", 20.0},        {"exempt", qint64(1)},     {"note", "sin sal"},
                     {"unit_id", qint64(2)}, {"unit_name", "Caja"},     {"serial", "SN-1"},
                     {"list_price", 25.0},   {"discount", 4.0},         {"promo", "2x1"}};
    const HeldItem held = HeldItem::fromMap(row);
    // The row has no unit_factor, and the held line reads that as 1 rather than 0.
    EXPECT_DOUBLE_EQ(held.unitFactor, 1);
    const SaleItem sold = held.toSaleItem();
    EXPECT_EQ(sold.productId, 3);
    EXPECT_EQ(sold.variantId, 8);
    EXPECT_EQ(sold.code, "A1");
    EXPECT_EQ(sold.name, "Arroz");
    EXPECT_DOUBLE_EQ(sold.qty, 2);
    EXPECT_DOUBLE_EQ(sold.price, 20);
    EXPECT_TRUE(sold.exempt);
    EXPECT_EQ(sold.unitName, "Caja");
    EXPECT_EQ(sold.serial, "SN-1");
    EXPECT_DOUBLE_EQ(sold.listPrice, 25);
    EXPECT_DOUBLE_EQ(sold.discount, 4);
    EXPECT_EQ(sold.promo, "2x1");
    EXPECT_FALSE(sold.cost);
    // 2 × 20 − 4 = 36: the discount comes off the whole line, and the list price of 25 plays no
    // part.
    EXPECT_DOUBLE_EQ(sold.lineTotal(), 36);

    LayawayItem reserved;
    // Assigning through the base reference copies just the ItemLine part, and whatever the layaway
    // line adds keeps its own value. The variant is then set by hand to show that toSaleItem
    // carries it over.
    static_cast<ItemLine&>(reserved) = sold;
    reserved.variantId = 8;
    EXPECT_EQ(reserved.toSaleItem().variantId, 8);
    QuoteItem quoted;
    static_cast<ItemLine&>(quoted) = sold;
    // The sold line had variant 8 and promo 2x1, yet neither reaches the sale line that comes out
    // of a quote.
    EXPECT_FALSE(quoted.toSaleItem().variantId);
    EXPECT_TRUE(quoted.toSaleItem().promo.isEmpty());
}

TEST(RecordParts, OptionalColumnsTellNoneFromZero) {
    const Row row = {{"counted", qint64(0)},
                     {"missing", QVariant()},
                     {"closed_at", "2025-03-14T18:30:00.000"},
                     {"garbled", "18:30 del viernes"}};
    // A stored zero is a value: an empty optional would not compare equal to 0.0. A null column
    // and an absent one both come back empty.
    EXPECT_EQ(RowFields::optionalNumber(row, "counted"), 0.0);
    EXPECT_FALSE(RowFields::optionalNumber(row, "missing"));
    EXPECT_FALSE(RowFields::optionalNumber(row, "absent"));
    EXPECT_EQ(RowFields::optionalMoment(row, "closed_at"),
              QDateTime(QDate(2025, 3, 14), QTime(18, 30)));
    // Text that is no date gives an empty result here instead of an exception, unlike the
    // layaway's date above.
    EXPECT_FALSE(RowFields::optionalMoment(row, "garbled"));
    EXPECT_FALSE(RowFields::optionalMoment(row, "missing"));
}
