#include "data/models/record_columns.h"
#include "data/models/batch.h"
#include "data/models/cash_movement.h"
#include "data/models/dining_table.h"
#include "data/models/employee.h"
#include "data/models/expense.h"
#include "data/models/fiscal_range.h"
#include "data/models/layaway.h"
#include "data/models/payroll_item.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "data/models/product_variant.h"
#include "data/models/promotion_row.h"
#include "data/models/purchase.h"
#include "data/models/purchase_order.h"
#include "data/models/quote.h"
#include "data/models/repair.h"
#include "data/models/repair_part.h"
#include "data/models/sale.h"
#include "data/models/sale_return.h"
#include "db/db_error.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

QStringList split(const char* columns) {
    return QString::fromLatin1(columns).split(u' ');
}

struct Visit {
    std::optional<qint64> id;
    QString place = QStringLiteral("Tienda");
    double spent = 0;
    qint64 items = 0;
    int guests = 2;
    bool open = true;
    QDateTime at;
    std::optional<qint64> clerkId;
    QString summary;
};

const RecordColumns<Visit>& visitColumns() {
    static const RecordColumns<Visit> table{
        {"id", &Visit::id, ColumnRule::whenSet},
        {"place", &Visit::place},
        {"spent", &Visit::spent, ColumnRule::required},
        {"items", &Visit::items},
        {"guests", &Visit::guests},
        {"open", &Visit::open},
        {"at", &Visit::at, ColumnRule::required},
        {"clerk_id", &Visit::clerkId},
        {"summary", &Visit::summary, ColumnRule::readOnly},
    };
    return table;
}

// A record as it comes back from the database: numbered.
template <typename Record>
Record stored() {
    Record record;
    record.id = 2;
    return record;
}

const Row kAt = {{"spent", 12.5}, {"at", "2025-03-14T10:00:00.000"}};

}  // namespace

TEST(RecordColumns, MissingAndNullColumnsKeepWhatANewRecordHolds) {
    Row row = kAt;
    row.insert("place", QVariant());
    row.insert("guests", QVariant());
    const Visit visit = visitColumns().read(row);
    EXPECT_FALSE(visit.id);
    EXPECT_EQ(visit.place, "Tienda");
    EXPECT_EQ(visit.guests, 2);
    EXPECT_TRUE(visit.open);
    EXPECT_FALSE(visit.clerkId);
    EXPECT_DOUBLE_EQ(visit.spent, 12.5);
    EXPECT_EQ(visit.at, QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
}

TEST(RecordColumns, ARequiredColumnMissingOrGarbledRefusesTheRow) {
    const QList<std::pair<const char*, QVariant>> cases = {
        {"spent", QVariant()},
        {"spent", "doce"},
        {"at", QVariant()},
        {"at", "el viernes"},
    };
    for (const auto& [column, value] : cases) {
        Row row = kAt;
        row.insert(column, value);
        EXPECT_THROW(visitColumns().read(row), DbError) << column;
    }
}

TEST(RecordColumns, WritesEachColumnInTableOrderAndReadsItBack) {
    Visit visit;
    visit.place = QStringLiteral("Bodega");
    visit.spent = 40.25;
    visit.items = 3;
    visit.guests = 5;
    visit.open = false;
    visit.at = QDateTime(QDate(2025, 3, 14), QTime(18, 30));
    visit.clerkId = 7;
    visit.summary = QStringLiteral("calculado");
    const Row unsaved = visitColumns().write(visit);
    EXPECT_EQ(unsaved.columns(), split("place spent items guests open at clerk_id"));
    EXPECT_EQ(unsaved.value("guests").typeId(), QMetaType::LongLong);
    EXPECT_EQ(unsaved.value("open"), QVariant(qint64(0)));
    EXPECT_EQ(unsaved.toText("at"), "2025-03-14T18:30:00.000");

    visit.id = 9;
    visit.clerkId.reset();
    const Row stored = visitColumns().write(visit);
    EXPECT_EQ(stored.columns().first(), "id");
    EXPECT_TRUE(stored.value("clerk_id").isNull());
    EXPECT_TRUE(stored.contains("clerk_id"));

    Row read = stored;
    read.insert("summary", "calculado");
    const Visit back = visitColumns().read(read);
    EXPECT_EQ(back.id, 9);
    EXPECT_EQ(back.place, "Bodega");
    EXPECT_EQ(back.items, 3);
    EXPECT_EQ(back.guests, 5);
    EXPECT_FALSE(back.open);
    EXPECT_FALSE(back.clerkId);
    EXPECT_EQ(back.at, visit.at);
    EXPECT_EQ(back.summary, "calculado");
}

// Stored files and older registers on the LAN take these rows column by
// column: a record writes every column it always wrote, in that order.
TEST(RecordColumns, RecordsKeepTheirStoredColumnsAndOrder) {
    const QList<std::tuple<const char*, Row, const char*>> cases = {
        {"expense", stored<Expense>().toMap(),
         "id date category description amount method supplier_name reference note "
         "cash_movement_id user_name"},
        {"cash movement", stored<CashMovement>().toMap(),
         "id register_id date type category method amount note user_id"},
        {"batch", stored<Batch>().toMap(), "id product_id code name qty expiry note created_at"},
        {"repair", Repair().toMap(),
         "reference received_at customer_id customer_name customer_phone device brand model "
         "serial reported_fault received_state accessories unlock_code diagnosis quoted labor "
         "deposit status technician_id technician_name promised_at delivered_at warranty_days "
         "warranty_until sale_id note"},
        {"product", stored<Product>().toMap(),
         "id code name category unit price cost stock exempt image_path price2 price3 price4 "
         "fraction type min_stock location brand quick_code qty2 qty3 qty4 skip_kitchen "
         "has_serials"},
        {"employee", Employee().toMap(),
         "code name identity phone email address position salary frequency hired_at active "
         "note"},
        {"fiscal range", stored<FiscalRange>().toMap(),
         "id kind name cai establishment point doc_type range_from range_to next_number "
         "limit_date"},
        {"payroll line", stored<PayrollItem>().toMap(5),
         "id run_id employee_id name position salary bonus overtime ihss rap advance other net "
         "note"},
        {"table", stored<DiningTable>().toMap(), "id name zone seats sort active"},
        {"variant", stored<ProductVariant>().toMap(5), "id product_id name code price stock"},
        {"return", SaleReturn().toMap(),
         "reference date sale_id sale_ref user_id total reason refund_method cai_number"},
        {"sale", stored<Sale>().toMap(),
         "id reference date customer_id user_id subtotal discount tax total paid payment_method "
         "cai_number status note customer_name customer_rtn voided_at void_reason voided_by tip"},
        {"quote", stored<Quote>().toMap(),
         "id reference date customer_id customer_name total status valid_until note user_id "
         "sale_id"},
        {"purchase", stored<Purchase>().toMap(),
         "id reference date supplier supplier_id total paid status due_date user_id freight"},
        {"purchase order", stored<PurchaseOrder>().toMap(),
         "id reference date supplier_id supplier_name total status expected_date note user_id "
         "purchase_id"},
        {"promotion", PromotionRow::toMap(Promotion({.id = 2})),
         "id name kind value pay scope target product_id price_level starts_on ends_on weekdays "
         "starts_at ends_at active created_at"},
        {"layaway", stored<Layaway>().toMap(),
         "id reference date customer_id user_id total paid status sale_id note closed_at"},
    };
    for (const auto& [record, row, columns] : cases)
        EXPECT_EQ(row.columns(), split(columns)) << record;
}

// What a record reads where an older file or register sends no value.
TEST(RecordColumns, RecordsReadTheirDefaultsWhereAColumnIsMissing) {
    const Row dated = {{"date", "2025-03-14T10:00:00.000"}};
    const Expense expense = Expense::fromMap(dated);
    EXPECT_EQ(expense.category, "Otros");
    EXPECT_EQ(expense.method, "Efectivo");
    const CashMovement movement = CashMovement::fromMap(dated);
    EXPECT_TRUE(movement.isExpense());
    EXPECT_EQ(movement.method, "Efectivo");

    const Product product = Product::fromMap({{"code", "A1"}, {"name", "Arroz"}, {"price", 5.0}});
    EXPECT_EQ(product.category, "General");
    EXPECT_EQ(product.unit, "Unidad");
    EXPECT_TRUE(product.tracksStock());
    EXPECT_FALSE(product.exempt);

    const Employee employee = Employee::fromMap({{"name", "Ana"}});
    EXPECT_TRUE(employee.active);
    EXPECT_EQ(employee.frequency, Employee::kMonthly);
    EXPECT_FALSE(Employee::fromMap({{"name", "Ana"}, {"active", qint64(0)}}).active);

    const DiningTable table = DiningTable::fromMap({{"name", "Mesa 1"}});
    EXPECT_EQ(table.seats, 4);
    EXPECT_TRUE(table.active);

    const FiscalRange range = FiscalRange::fromMap({{"kind", "factura"}});
    EXPECT_EQ(range.numberFor(1), "000-001-01-00000001");

    const Promotion::Fields promotion = PromotionRow::fromMap({{"price_level", 2.9}}).fields();
    EXPECT_EQ(promotion.kind, Promotion::kPercent);
    EXPECT_EQ(promotion.scope, Promotion::kScopeAll);
    EXPECT_EQ(promotion.priceLevel, 2);
    EXPECT_TRUE(promotion.active);

    const Repair repair = Repair::fromMap({{"received_at", "2025-03-14T10:00:00.000"}});
    EXPECT_EQ(repair.status, Repair::kReceived);
}

TEST(RecordColumns, RecordsRefuseRowsWithoutTheirRequiredColumns) {
    const QList<std::pair<const char*, std::function<void()>>> cases = {
        {"expense without date",
         [] {
             Expense::fromMap({{"amount", 5.0}});
         }},
        {"movement without date",
         [] {
             CashMovement::fromMap({{"amount", 5.0}});
         }},
        {"batch without expiry",
         [] {
             Batch::fromMap({{"name", "L1"}, {"created_at", "2025-03-14T10:00:00.000"}});
         }},
        {"product without price",
         [] {
             Product::fromMap({{"code", "A1"}, {"name", "Arroz"}});
         }},
        {"employee without name",
         [] {
             Employee::fromMap({{"code", "E1"}});
         }},
        {"range without kind",
         [] {
             FiscalRange::fromMap({{"cai", "X"}});
         }},
        {"variant without name",
         [] {
             ProductVariant::fromMap({{"code", "V1"}});
         }},
        {"repair without intake",
         [] {
             Repair::fromMap({{"device", "Radio"}});
         }},
    };
    for (const auto& [record, read] : cases)
        EXPECT_THROW(read(), DbError) << record;
}

// A sale key goes out only when the sale has one, so that a sale without it
// is written as a file from before the column takes it.
TEST(RecordColumns, ASaleWritesItsKeyOnlyWhenItHasOne) {
    Sale sale;
    sale.reference = QStringLiteral("V-00007");
    sale.date = QDateTime(QDate(2025, 3, 14), QTime(10, 0));
    EXPECT_FALSE(sale.toMap().contains("sale_key"));
    sale.saleKey = QStringLiteral("R2-0007");
    const Row row = sale.toMap();
    EXPECT_EQ(row.columns().last(), "sale_key");
    EXPECT_EQ(Sale::fromMap(row).saleKey, "R2-0007");
}

// A purchase or a layaway may come without its reference; a sale, a quote, a
// return or a purchase order may not. None may come without its date.
TEST(RecordColumns, DocumentsTakeTheirReferenceAsTheirKindDoes) {
    const Row unnumbered = {
        {"date", "2025-03-14T10:00:00.000"}, {"total", 10.0}, {"subtotal", 10.0}};
    EXPECT_TRUE(Purchase::fromMap(unnumbered).reference.isEmpty());
    EXPECT_TRUE(Layaway::fromMap(unnumbered).reference.isEmpty());
    EXPECT_THROW(Sale::fromMap(unnumbered), DbError);
    EXPECT_THROW(Quote::fromMap(unnumbered), DbError);
    EXPECT_THROW(SaleReturn::fromMap(unnumbered), DbError);
    EXPECT_THROW(PurchaseOrder::fromMap(unnumbered), DbError);
    EXPECT_THROW(Purchase::fromMap({{"reference", "C-1"}, {"total", 10.0}}), DbError);
}

// A line's row starts with its document's id; a repair part adds its own id
// last and only once stored, and a presentation never writes its id and
// keeps its name and code without the spaces typed around them.
TEST(RecordColumns, LinesWriteTheirOwnersColumnsFirst) {
    RepairPart part = RepairPart::fromMap(
        {{"product_id", 3}, {"code", "PANT-01"}, {"qty", 2.0}, {"price", 450.0}, {"taken", 1}});
    const Row loose = part.toMap(7);
    EXPECT_EQ(loose.columns(), split("repair_id product_id code name qty cost price taken"));
    EXPECT_EQ(loose.toInt("repair_id"), 7);
    EXPECT_EQ(loose.toInt("taken"), 1);
    part.id = 11;
    const Row stored = part.toMap(7);
    EXPECT_EQ(stored.columns().last(), "id");
    const RepairPart back = RepairPart::fromMap(stored);
    EXPECT_EQ(back.id, 11);
    EXPECT_EQ(back.productId, 3);
    EXPECT_EQ(back.qty, 2);
    EXPECT_EQ(back.price, 450);
    EXPECT_TRUE(back.taken);
    const RepairPart bare = RepairPart::fromMap({{"name", "Pasta térmica"}, {"taken", 2}});
    EXPECT_EQ(bare.qty, 1);
    EXPECT_FALSE(bare.taken);
    EXPECT_FALSE(bare.id.has_value());

    const ProductUnit unit = ProductUnit::fromMap({{"id", 5},
                                                   {"product_id", 9},
                                                   {"name", "  Caja "},
                                                   {"code", " 750100 "},
                                                   {"factor", 12.0}});
    EXPECT_EQ(unit.id, 5);
    const Row row = unit.toMap();
    EXPECT_EQ(row.columns(), split("product_id name code factor price cost position"));
    EXPECT_EQ(row.toText("name"), "Caja");
    EXPECT_EQ(row.toText("code"), "750100");
    EXPECT_EQ(row.toDouble("factor"), 12);
    EXPECT_EQ(ProductUnit::fromMap({{"name", "Caja"}}).factor, 1);
}
