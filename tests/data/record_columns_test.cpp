/*
 * Pins down how rows become records and back: which columns a write emits and in what order, which
 * values a read falls back to, and which rows it refuses with DbError. The first tests drive
 * RecordColumns directly with a small record declared here; the later ones go through fromMap and
 * toMap of the application's models. Two of the table-driven tests share a set of readers that
 * parse a row and list the record's members as text, so a whole record is compared with one string
 * joined by bars. What the tests share is constant, so a test copies a row before changing it.
 */
#include "data/models/record_columns.h"
#include "core/date_time_text.h"
#include "data/models/activity.h"
#include "data/models/app_user.h"
#include "data/models/audit_item.h"
#include "data/models/batch.h"
#include "data/models/cash_movement.h"
#include "data/models/cash_register.h"
#include "data/models/catalog_row.h"
#include "data/models/customer.h"
#include "data/models/dining_table.h"
#include "data/models/employee.h"
#include "data/models/expense.h"
#include "data/models/fiscal_range.h"
#include "data/models/held_order.h"
#include "data/models/inventory_audit.h"
#include "data/models/layaway.h"
#include "data/models/payroll_item.h"
#include "data/models/payroll_run.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "data/models/product_variant.h"
#include "data/models/promotion_result.h"
#include "data/models/promotion_row.h"
#include "data/models/purchase.h"
#include "data/models/purchase_order.h"
#include "data/models/quote.h"
#include "data/models/repair.h"
#include "data/models/repair_part.h"
#include "data/models/sale.h"
#include "data/models/sale_return.h"
#include "data/models/serial.h"
#include "data/models/shift.h"
#include "data/models/stock_move.h"
#include "data/models/supplier.h"
#include "data/models/transfer_row.h"
#include "db/db_error.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Cuts at each single space and keeps empty parts, so "id date" gives two names while two spaces
// between them would give three, the middle one empty. A list spread over several literals needs a
// space at each seam, or the names on either side fuse into one.
QStringList split(const char* columns) {
    return QString::fromLatin1(columns).split(u' ');
}

// Covers the member types the column table has to convert: optional number, text, double, 64-bit
// and plain int, bool and moment. Place, guests and open start with values other than empty, zero
// or false, so a test can tell a default that was kept from a value that was blanked.
struct Visit {
    // Starts unset like clerkId, but the two are written differently: an unset id leaves its
    // column out, while an unset clerkId still writes its column, as null.
    std::optional<qint64> id;
    QString place = QStringLiteral("Tienda");
    double spent = 0;
    qint64 items = 0;
    int guests = 2;
    bool open = true;
    // Starts as a null moment. Its column is required, so a read throws instead of handing out a
    // visit with no moment.
    QDateTime at;
    std::optional<qint64> clerkId;
    // Filled by reads and left out of writes, as a value computed by a query would be.
    QString summary;
};

// The order of the entries is the order in which write emits the columns, so moving a line changes
// the written row. The table is a function-local static, built on the first call, and the returned
// reference stays valid for later calls.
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
    // Needs a record that can be made without arguments and whose id accepts a number. Several
    // models leave the id column out until it is set, so a bare record would not show it at the
    // head of its column list.
    Record record;
    record.id = 2;
    return record;
}

// The smallest row a Visit can be read from: just its two required columns. Tests copy it and add
// or spoil one value, so the outcome can be traced to that value.
const Row kAt = {{"spent", 12.5}, {"at", "2025-03-14T10:00:00.000"}};

}  // namespace

TEST(RecordColumns, MissingAndNullColumnsKeepWhatANewRecordHolds) {
    // Place and guests are present but null, while id, items, open and clerk_id are missing
    // altogether. Both kinds of gap must end the same way, with the member left as the constructor
    // set it.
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
    // The text carries no zone and is read as local time, which is also what a QDateTime built
    // from a date and a time holds.
    EXPECT_EQ(visit.at, QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
}

TEST(RecordColumns, ARequiredColumnMissingOrGarbledRefusesTheRow) {
    // Both required columns are tried twice, once null and once with words that are neither a
    // number nor a date. A garbled value must not turn quietly into 0 or a null moment.
    const QList<std::pair<const char*, QVariant>> cases = {
        {"spent", QVariant()},
        {"spent", "doce"},
        {"at", QVariant()},
        {"at", "el viernes"},
    };
    for (const auto& [column, value] : cases) {
        // Starts again from the good row for each case, so only one column is bad at a time and
        // the other required one still holds its valid value.
        Row row = kAt;
        row.insert(column, value);
        EXPECT_THROW(visitColumns().read(row), DbError) << column;
    }
}

TEST(RecordColumns, WritesEachColumnInTableOrderAndReadsItBack) {
    // Every member the write should emit gets a value other than its default, so that reading it
    // back cannot succeed by falling back to the constructor's value. The id stays unset for the
    // first write.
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
    // Nine columns in the table give seven here: id is held back because it is unset, and summary
    // because it is read-only although it has a value.
    EXPECT_EQ(unsaved.columns(), split("place spent items guests open at clerk_id"));
    // The plain int is widened to 64 bits on the way out. The type is checked instead of the value
    // because QVariant compares an int 5 and a 64-bit 5 as equal.
    EXPECT_EQ(unsaved.value("guests").typeId(), QMetaType::LongLong);
    EXPECT_EQ(unsaved.value("open"), QVariant(qint64(0)));
    EXPECT_EQ(unsaved.toText("at"), "2025-03-14T18:30:00.000");

    // The second write swaps the two optionals: id now has a value and must appear first, while
    // clerkId loses its value and must still appear.
    visit.id = 9;
    visit.clerkId.reset();
    const Row stored = visitColumns().write(visit);
    EXPECT_EQ(stored.columns().first(), "id");
    EXPECT_TRUE(stored.value("clerk_id").isNull());
    // Told apart from the null check above: the column has to be in the row with a null in it, so
    // that saving the record can clear an earlier value, not just skip it.
    EXPECT_TRUE(stored.contains("clerk_id"));

    // The written row has no summary, so one is put in by hand to stand for what a query would
    // bring. The read must take it even though the write drops it.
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
    // Each case pairs a record with its exact column list. Models made with stored() show their
    // id; Repair, Employee and SaleReturn are made bare, so their lists begin without one. The
    // argument 5 given to the payroll line and the variant is the id of the owner they are written
    // under. A column added, dropped or moved in a model breaks its case here.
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
        {"shift", stored<Shift>().toMap(), "user_id user_name started_at ended_at note edited_by"},
        {"user", stored<AppUser>().toMap(),
         "id name username pin role permissions is_owner commission_percent commission_base"},
    };
    // Compares names and order but not values, so the records can stay otherwise empty. The label
    // is printed on failure to tell which model changed.
    for (const auto& [record, row, columns] : cases)
        EXPECT_EQ(row.columns(), split(columns)) << record;
}

// What a record reads where an older file or register sends no value.
TEST(RecordColumns, RecordsReadTheirDefaultsWhereAColumnIsMissing) {
    // The date is the one thing these two need in order to be read at all; category, method and
    // the kind of movement then come from the models' own defaults.
    const Row dated = {{"date", "2025-03-14T10:00:00.000"}};
    const Expense expense = Expense::fromMap(dated);
    EXPECT_EQ(expense.category, "Otros");
    EXPECT_EQ(expense.method, "Efectivo");
    const CashMovement movement = CashMovement::fromMap(dated);
    EXPECT_TRUE(movement.isExpense());
    EXPECT_EQ(movement.method, "Efectivo");

    // Code, name and price are given, and what is left out takes its default. Price cannot join
    // the missing ones, since a product without it is refused.
    const Product product = Product::fromMap({{"code", "A1"}, {"name", "Arroz"}, {"price", 5.0}});
    EXPECT_EQ(product.category, "General");
    EXPECT_EQ(product.unit, "Unidad");
    EXPECT_TRUE(product.tracksStock());
    EXPECT_FALSE(product.exempt);

    const Employee employee = Employee::fromMap({{"name", "Ana"}});
    EXPECT_TRUE(employee.active);
    EXPECT_EQ(employee.frequency, Employee::kMonthly);
    // A stored 0 must win over the default of true; otherwise an employee who was made inactive
    // would come back active on the next read.
    EXPECT_FALSE(Employee::fromMap({{"name", "Ana"}, {"active", qint64(0)}}).active);

    const DiningTable table = DiningTable::fromMap({{"name", "Mesa 1"}});
    EXPECT_EQ(table.seats, 4);
    EXPECT_TRUE(table.active);

    // With only the kind given, the prefix 000-001-01 comes entirely from defaults, and the number
    // 1 is padded with zeros to eight digits.
    const FiscalRange range = FiscalRange::fromMap({{"kind", "factura"}});
    EXPECT_EQ(range.numberFor(1), "000-001-01-00000001");

    // The fraction in the price level is cut off, not rounded: 2.9 reads as 2, where rounding
    // would give 3. Kind, scope and active are missing from the row and take their defaults.
    const Promotion::Fields promotion = PromotionRow::fromMap({{"price_level", 2.9}}).fields();
    EXPECT_EQ(promotion.kind, Promotion::kPercent);
    EXPECT_EQ(promotion.scope, Promotion::kScopeAll);
    EXPECT_EQ(promotion.priceLevel, 2);
    EXPECT_TRUE(promotion.active);

    // Only the intake moment is given, the column a repair cannot be read without, and the status
    // falls back to the received state.
    const Repair repair = Repair::fromMap({{"received_at", "2025-03-14T10:00:00.000"}});
    EXPECT_EQ(repair.status, Repair::kReceived);
}

// Each read is wrapped in a function without arguments so that models with different fromMap
// signatures fit in one list; the record returned is dropped, since only the throw matters. Cash
// registers, payroll runs and counts are tried with each of two columns missing in turn, the other
// one being supplied, so neither check can hide behind the other.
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
        {"shift without start",
         [] {
             Shift::fromMap({{"user_name", "Ana"}});
         }},
        {"shift with a garbled start",
         [] {
             Shift::fromMap({{"started_at", "temprano"}});
         }},
        {"register without opening",
         [] {
             CashRegister::fromMap({{"opening_cash", 500.0}});
         }},
        {"register without opening cash",
         [] {
             CashRegister::fromMap({{"opened_at", "2025-03-14T08:00:00.000"}});
         }},
        {"register with opening cash in words",
         [] {
             CashRegister::fromMap(
                 {{"opened_at", "2025-03-14T08:00:00.000"}, {"opening_cash", "quinientos"}});
         }},
        {"payroll run without reference",
         [] {
             PayrollRun::fromMap({{"date", "2025-03-14T08:00:00.000"}});
         }},
        {"payroll run without date",
         [] {
             PayrollRun::fromMap({{"reference", "PL-1"}});
         }},
        {"count without reference",
         [] {
             InventoryAudit::fromMap({{"started_at", "2025-03-14T08:00:00.000"}});
         }},
        {"count without start",
         [] {
             InventoryAudit::fromMap({{"reference", "AUD-1"}});
         }},
        {"held order without creation",
         [] {
             HeldOrder::fromMap({{"name", "Mesa 2"}}, {});
         }},
        {"customer without name",
         [] {
             Customer::fromMap({{"phone", "9999-0000"}});
         }},
        {"supplier without name",
         [] {
             Supplier::fromMap({{"phone", "9999-0000"}});
         }},
    };
    // The reads run here and not while the list is built, so each throw is caught and reported
    // under its own label.
    for (const auto& [record, read] : cases)
        EXPECT_THROW(read(), DbError) << record;
}

// A sale key goes out only when the sale has one, so that a sale without it
// is written as a file from before the column takes it.
TEST(RecordColumns, ASaleWritesItsKeyOnlyWhenItHasOne) {
    // Reference and date are filled in because the row is read back at the end, and a sale without
    // either of them is refused.
    Sale sale;
    sale.reference = QStringLiteral("V-00007");
    sale.date = QDateTime(QDate(2025, 3, 14), QTime(10, 0));
    EXPECT_FALSE(sale.toMap().contains("sale_key"));
    // Setting the key adds its column at the very end, so the columns before it keep the positions
    // they have in a sale without a key.
    sale.saleKey = QStringLiteral("R2-0007");
    const Row row = sale.toMap();
    EXPECT_EQ(row.columns().last(), "sale_key");
    EXPECT_EQ(Sale::fromMap(row).saleKey, "R2-0007");
}

// A purchase or a layaway may come without its reference; a sale, a quote, a
// return or a purchase order may not. None may come without its date.
TEST(RecordColumns, DocumentsTakeTheirReferenceAsTheirKindDoes) {
    // Carries a date and totals, so the missing reference is the one thing that separates the
    // kinds that accept this row from those that throw.
    const Row unnumbered = {
        {"date", "2025-03-14T10:00:00.000"}, {"total", 10.0}, {"subtotal", 10.0}};
    EXPECT_TRUE(Purchase::fromMap(unnumbered).reference.isEmpty());
    EXPECT_TRUE(Layaway::fromMap(unnumbered).reference.isEmpty());
    EXPECT_THROW(Sale::fromMap(unnumbered), DbError);
    EXPECT_THROW(Quote::fromMap(unnumbered), DbError);
    EXPECT_THROW(SaleReturn::fromMap(unnumbered), DbError);
    EXPECT_THROW(PurchaseOrder::fromMap(unnumbered), DbError);
    // The reverse case: the reference is there and the date is not. A purchase forgives the first
    // gap but not the second.
    EXPECT_THROW(Purchase::fromMap({{"reference", "C-1"}, {"total", 10.0}}), DbError);
}

// A line's row starts with its document's id; a repair part adds its own id
// last and only once stored, and a presentation never writes its id and
// keeps its name and code without the spaces typed around them.
TEST(RecordColumns, LinesWriteTheirOwnersColumnsFirst) {
    // The row names no repair and no id. The repair is supplied later as the argument of toMap,
    // and the id stays unset until it is assigned below.
    RepairPart part = RepairPart::fromMap(
        {{"product_id", 3}, {"code", "PANT-01"}, {"qty", 2.0}, {"price", 450.0}, {"taken", 1}});
    // The 7 becomes repair_id at the front of the row. Cost was not in the source row but is
    // written all the same, from the member's own value.
    const Row loose = part.toMap(7);
    EXPECT_EQ(loose.columns(), split("repair_id product_id code name qty cost price taken"));
    EXPECT_EQ(loose.toInt("repair_id"), 7);
    EXPECT_EQ(loose.toInt("taken"), 1);
    // Setting the id is what makes the part count as stored: the same toMap call now ends with one
    // more column.
    part.id = 11;
    const Row stored = part.toMap(7);
    EXPECT_EQ(stored.columns().last(), "id");
    const RepairPart back = RepairPart::fromMap(stored);
    EXPECT_EQ(back.id, 11);
    EXPECT_EQ(back.productId, 3);
    EXPECT_EQ(back.qty, 2);
    EXPECT_EQ(back.price, 450);
    EXPECT_TRUE(back.taken);
    // Taken is true for exactly 1 in these rows, so a 2 reads as false and not as "anything but
    // zero". A missing quantity reads as 1, so a part listed without one still counts as one
    // piece.
    const RepairPart bare = RepairPart::fromMap({{"name", "Pasta térmica"}, {"taken", 2}});
    EXPECT_EQ(bare.qty, 1);
    EXPECT_FALSE(bare.taken);
    EXPECT_FALSE(bare.id.has_value());

    // The padded name and code are checked after a read followed by a write, so what is pinned
    // down is the text that reaches storage: "  Caja " leaves as "Caja".
    const ProductUnit unit = ProductUnit::fromMap({{"id", 5},
                                                   {"product_id", 9},
                                                   {"name", "  Caja "},
                                                   {"code", " 750100 "},
                                                   {"factor", 12.0}});
    EXPECT_EQ(unit.id, 5);
    // The id of 5 was read into the unit, yet the row starts with product_id. Whoever saves a
    // presentation has to pass its id along separately.
    const Row row = unit.toMap();
    EXPECT_EQ(row.columns(), split("product_id name code factor price cost position"));
    EXPECT_EQ(row.toText("name"), "Caja");
    EXPECT_EQ(row.toText("code"), "750100");
    EXPECT_EQ(row.toDouble("factor"), 12);
    // A presentation without a factor stands for one base unit. A fallback of 0 would make any
    // quantity multiplied by it vanish.
    EXPECT_EQ(ProductUnit::fromMap({{"name", "Caja"}}).factor, 1);
}

namespace {

// The overloads let members() turn each member into text by its type. They must stay above the
// optional template and members(), because calls on built-in types such as double or qint64 find
// only what is declared before the template.
QString shown(const QString& value) {
    return value;
}
// QString::number gives a double six significant digits by default. The largest amount used below,
// 12000.5, just fits; an expected value with more digits would show up rounded.
QString shown(double value) {
    return QString::number(value);
}
QString shown(qint64 value) {
    return QString::number(value);
}
// Needed beside the 64-bit version: without it an int converts equally well to qint64, double or
// bool, and the call would be ambiguous.
QString shown(int value) {
    return QString::number(value);
}
QString shown(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
// Gives the same form as the moments in the rows, milliseconds included, so the expected strings
// can repeat the input text.
QString shown(const QDateTime& value) {
    return DateTimeText::isoLocal(value);
}
QString shown(const QStringList& value) {
    return value.join(u',');
}
template <typename Value>
QString shown(const std::optional<Value>& value) {
    // An unset optional shows as "none", which keeps it apart from empty text and from 0. The
    // fallback test relies on this to tell "no value" from "zero".
    return value ? shown(*value) : QStringLiteral("none");
}

// A record's members in the order of its columns, as text.
template <typename... Values>
QStringList members(const Values&... values) {
    // The braces expand the arguments from left to right, so the order of the call is the order of
    // the parts in the expected strings.
    return {shown(values)...};
}

using Members = std::function<QStringList(const Row&)>;

// Each reader parses the row anew and returns its members as text. Giving all readers one
// signature lets models of unrelated types sit in the same list of cases.
const Members kShift = [](const Row& row) {
    const Shift s = Shift::fromMap(row);
    return members(s.id, s.userId, s.userName, s.startedAt, s.endedAt, s.note, s.editedBy);
};
// The row names these columns promo, unidades, venta, descuento and facturas, so this case also
// pins which of them feeds which member.
const Members kPromotionResult = [](const Row& row) {
    const PromotionResult r = PromotionResult::fromMap(row);
    return members(r.name, r.units, r.amount, r.discount, r.sales);
};
// Net is not listed: the row may carry the column, but the thirteen parts here are what a read is
// checked for. The written net is worked out from the amounts, as the payroll test further down
// shows.
const Members kPayrollItem = [](const Row& row) {
    const PayrollItem i = PayrollItem::fromMap(row);
    return members(i.id, i.runId, i.employeeId, i.name, i.position, i.salary, i.bonus, i.overtime,
                   i.ihss, i.rap, i.advance, i.other, i.note);
};
// Sixteen parts, some of them optional. Closing moment, counted cash, expected cash and difference
// show as "none" while the register is open, not as 0, which would look like an empty drawer.
const Members kCashRegister = [](const Row& row) {
    const CashRegister r = CashRegister::fromMap(row);
    return members(r.id, r.userId, r.userName, r.openedAt, r.openingCash, r.closedAt, r.countedCash,
                   r.expectedCash, r.difference, r.note, r.status, r.horaEsperadaApertura,
                   r.horaEsperadaCierre, r.motivoApertura, r.motivoCierre, r.vecesPospuesto);
};
const Members kSerial = [](const Row& row) {
    const Serial s = Serial::fromMap(row);
    return members(s.id, s.productId, s.serial, s.status, s.purchaseRef, s.saleRef, s.customer,
                   s.note, s.createdAt, s.soldAt);
};
const Members kPayrollRun = [](const Row& row) {
    const PayrollRun r = PayrollRun::fromMap(row);
    return members(r.id, r.reference, r.period, r.date, r.gross, r.deductions, r.net, r.status,
                   r.expenseId);
};
const Members kInventoryAudit = [](const Row& row) {
    const InventoryAudit a = InventoryAudit::fromMap(row);
    return members(a.id, a.reference, a.name, a.categories, a.startedAt, a.status, a.userName);
};
// The lines come as a second argument and not from the row. Two blank ones are passed, so the last
// part must read 2 whatever the row holds; the cast picks the 64-bit overload regardless of the
// type lineCount returns.
const Members kHeldOrder = [](const Row& row) {
    const HeldOrder o = HeldOrder::fromMap(row, {HeldItem(), HeldItem()});
    return members(o.id, o.name, o.note, o.customerId, o.userName, o.createdAt, o.printedAt,
                   qint64(o.lineCount()));
};
// Leaves out id, product_id and code, which the row brings but the move does not list among its
// members here. Their kind is still checked when the row is read, as a later test shows.
const Members kStockMove = [](const Row& row) {
    const StockMove m = StockMove::fromMap(row);
    return members(m.date, m.kind, m.reference, m.qty, m.balance, m.cost, m.price, m.userName,
                   m.note);
};
const Members kCatalogRow = [](const Row& row) {
    const CatalogRow c = CatalogRow::fromMap(row);
    return members(c.code, c.name, c.category, c.brand, c.location, c.unit, c.cost, c.price,
                   c.stock, c.minStock, c.exempt, c.type, c.lastSale, c.onHandSince);
};
const Members kAuditItem = [](const Row& row) {
    const AuditItem i = AuditItem::fromMap(row);
    return members(i.id, i.productId, i.code, i.name, i.category, i.unit, i.location, i.systemQty,
                   i.counted, i.cost, i.note);
};
// The id is a plain number here, so a transfer without one shows 0 where most of the other models
// show "none".
const Members kTransferRow = [](const Row& row) {
    const TransferRow t = TransferRow::fromMap(row);
    return members(t.id, t.reference, t.date, t.direction, t.otherCompany, t.items, t.units,
                   t.value, t.userName, t.note, t.status, t.receivedAt, t.receivedBy,
                   t.cancelReason);
};
const Members kActivity = [](const Row& row) {
    const Activity a = Activity::fromMap(row);
    return members(a.date, a.kind, a.description, a.reference, a.userName);
};

// This reader, the supplier's and the user's serve only the fallback test; the test that fills
// every column has no case for them.
const Members kCustomer = [](const Row& row) {
    const Customer c = Customer::fromMap(row);
    return members(c.id, c.name, c.company, c.phone, c.rtn, c.address, c.isDefault, c.points,
                   c.priceLevel, c.creditDays);
};
const Members kSupplier = [](const Row& row) {
    const Supplier s = Supplier::fromMap(row);
    return members(s.id, s.name, s.company, s.phone, s.rtn, s.address, s.note);
};
const Members kUser = [](const Row& row) {
    const AppUser u = AppUser::fromMap(row);
    return members(u.id, u.name, u.username, u.pin, u.role, u.permissions, u.isOwner,
                   u.commissionPercent, u.commissionBase);
};

const char* const kMorning = "2025-03-14T08:00:00.000";
const char* const kEvening = "2025-03-14T18:30:00.000";

}  // namespace

// Each column lands in its member: rows as the queries and the LAN bring them.
TEST(RecordColumns, RecordsTakeEachColumnIntoItsMember) {
    // The values within a row are chosen to differ where columns could be confused: the seven
    // payroll amounts, for instance, are all distinct, so two swapped columns would change the
    // joined text. The payroll row also carries a net of 1.0 that must leave no trace in the
    // result.
    const QList<std::tuple<const char*, Row, Members, const char*>> cases = {
        {"shift",
         {{"id", 4},
          {"user_id", 2},
          {"user_name", "Ana"},
          {"started_at", kMorning},
          {"ended_at", kEvening},
          {"note", "Cubrió a Luis"},
          {"edited_by", "Admin"}},
         kShift,
         "4|2|Ana|2025-03-14T08:00:00.000|2025-03-14T18:30:00.000|Cubrió a Luis|Admin"},
        {"promotion result",
         {{"promo", "2x1"},
          {"unidades", 6.0},
          {"venta", 120.5},
          {"descuento", 20.25},
          {"facturas", 3}},
         kPromotionResult,
         "2x1|6|120.5|20.25|3"},
        {"payroll line",
         {{"id", 3},
          {"run_id", 5},
          {"employee_id", 7},
          {"name", "Ana"},
          {"position", "Cajera"},
          {"salary", 12000.5},
          {"bonus", 500.0},
          {"overtime", 250.0},
          {"ihss", 300.0},
          {"rap", 150.0},
          {"advance", 1000.0},
          {"other", 50.0},
          {"net", 1.0},
          {"note", "Quincena"}},
         kPayrollItem,
         "3|5|7|Ana|Cajera|12000.5|500|250|300|150|1000|50|Quincena"},
        {"cash register",
         {{"id", 8},
          {"user_id", 2},
          {"user_name", "Ana"},
          {"opened_at", kMorning},
          {"opening_cash", 500.0},
          {"closed_at", kEvening},
          {"counted_cash", 1480.5},
          {"expected_cash", 1500.0},
          {"difference", -19.5},
          {"note", "Faltante"},
          {"status", "closed"},
          {"hora_esperada_apertura", "08:00"},
          {"hora_esperada_cierre", "18:00"},
          {"motivo_apertura", "Tarde"},
          {"motivo_cierre", "Cliente"},
          {"veces_pospuesto", 2}},
         kCashRegister,
         "8|2|Ana|2025-03-14T08:00:00.000|500|2025-03-14T18:30:00.000|1480.5|1500|-19.5|Faltante|"
         "closed|08:00|18:00|Tarde|Cliente|2"},
        {"serial",
         {{"id", 6},
          {"product_id", 9},
          {"serial", "IMEI-1"},
          {"status", "sold"},
          {"purchase_ref", "C-1"},
          {"sale_ref", "V-2"},
          {"customer", "Luis"},
          {"note", "Caja"},
          {"created_at", kMorning},
          {"sold_at", kEvening}},
         kSerial,
         "6|9|IMEI-1|sold|C-1|V-2|Luis|Caja|2025-03-14T08:00:00.000|2025-03-14T18:30:00.000"},
        {"payroll run",
         {{"id", 2},
          {"reference", "PL-2"},
          {"period", "Marzo"},
          {"date", kMorning},
          {"gross", 1000.5},
          {"deductions", 100.25},
          {"net", 900.25},
          {"status", "paid"},
          {"expense_id", 11}},
         kPayrollRun,
         "2|PL-2|Marzo|2025-03-14T08:00:00.000|1000.5|100.25|900.25|paid|11"},
        {"stock count",
         {{"id", 3},
          {"reference", "AUD-3"},
          {"name", "Bebidas"},
          {"categories", "Bebidas, Snacks"},
          {"started_at", kMorning},
          {"status", "finished"},
          {"user_name", "Ana"}},
         kInventoryAudit,
         "3|AUD-3|Bebidas|Bebidas, Snacks|2025-03-14T08:00:00.000|finished|Ana"},
        {"held order",
         {{"id", 5},
          {"name", "Mesa 2"},
          {"note", "Sin hielo"},
          {"customer_id", 4},
          {"user_name", "Ana"},
          {"created_at", kMorning},
          {"printed_at", kEvening}},
         kHeldOrder,
         "5|Mesa 2|Sin hielo|4|Ana|2025-03-14T08:00:00.000|2025-03-14T18:30:00.000|2"},
        {"stock move",
         {{"id", 1},
          {"product_id", 9},
          {"code", "A1"},
          {"date", kMorning},
          {"kind", "sale"},
          {"reference", "V-1"},
          {"qty", -2.5},
          {"balance", 7.5},
          {"cost", 10.0},
          {"price", 15.5},
          {"user_name", "Ana"},
          {"note", "Venta"}},
         kStockMove,
         "2025-03-14T08:00:00.000|sale|V-1|-2.5|7.5|10|15.5|Ana|Venta"},
        {"catalogue row",
         {{"code", "A1"},
          {"name", "Arroz"},
          {"category", "Granos"},
          {"brand", "Progreso"},
          {"location", "P1"},
          {"unit", "Libra"},
          {"cost", 10.0},
          {"price", 15.5},
          {"stock", 20.0},
          {"min_stock", 5.0},
          {"exempt", 1},
          {"type", "service"},
          {"last_sale", kEvening},
          {"on_hand_since", kMorning}},
         kCatalogRow,
         "A1|Arroz|Granos|Progreso|P1|Libra|10|15.5|20|5|1|service|2025-03-14T18:30:00.000|"
         "2025-03-14T08:00:00.000"},
        {"counted line",
         {{"id", 4},
          {"product_id", 9},
          {"code", "A1"},
          {"name", "Arroz"},
          {"category", "Granos"},
          {"unit", "Libra"},
          {"location", "P1"},
          {"system_qty", 20.0},
          {"counted", 18.5},
          {"cost", 10.0},
          {"note", "Roto"}},
         kAuditItem,
         "4|9|A1|Arroz|Granos|Libra|P1|20|18.5|10|Roto"},
        {"transfer",
         {{"id", 7},
          {"reference", "TR-7"},
          {"date", kMorning},
          {"direction", "in"},
          {"other_company", "Sucursal"},
          {"items", 3},
          {"units", 12.5},
          {"value", 250.25},
          {"user_name", "Ana"},
          {"note", "Urgente"},
          {"status", "sent"},
          {"received_at", kEvening},
          {"received_by", "Luis"},
          {"cancel_reason", "Ninguna"}},
         kTransferRow,
         "7|TR-7|2025-03-14T08:00:00.000|in|Sucursal|3|12.5|250.25|Ana|Urgente|sent|"
         "2025-03-14T18:30:00.000|Luis|Ninguna"},
        {"log entry",
         {{"date", kMorning},
          {"kind", "sale"},
          {"description", "Venta V-1"},
          {"reference", "V-1"},
          {"user_name", "Ana"}},
         kActivity,
         "2025-03-14T08:00:00.000|sale|Venta V-1|V-1|Ana"},
    };
    // The bar separates parts even when they are empty, so a value that slips into a neighbouring
    // member shows up as a shift. The expected text is decoded as UTF-8 because it holds accented
    // letters.
    for (const auto& [record, row, read, expected] : cases)
        EXPECT_EQ(read(row).join(u'|'), QString::fromUtf8(expected)) << record;
}

// What each record holds where a row brings no value (NULL, missing, or a
// moment that does not parse); an undated transfer or log entry reads as now.
TEST(RecordColumns, RecordsFallBackWhereARowBringsNothing) {
    // Holds the current time at 09:15 on 20 March while the test runs, so that records reading as
    // "now" give a fixed text. It has to stay in scope until the last read below.
    const FixedClock clock(QDateTime(QDate(2025, 3, 20), QTime(9, 15)));
    // Each row holds little more than its model needs to be read. In the expected text, two bars
    // in a row mean empty text and "none" an unset optional: a counted line with a null count ends
    // in 0|none|0|, which keeps "not counted yet" apart from a count of zero. The shift's end is
    // given as empty text, the form an open shift is stored in, and must read as unset.
    const QList<std::tuple<const char*, Row, Members, const char*>> cases = {
        {"shift",
         {{"started_at", kMorning}, {"ended_at", ""}, {"user_id", QVariant()}},
         kShift,
         "none|none||2025-03-14T08:00:00.000|none||"},
        {"promotion result", {}, kPromotionResult, "|0|0|0|0"},
        {"payroll line", {{"salary", QVariant()}}, kPayrollItem, "none|0|none|||0|0|0|0|0|0|0|"},
        {"cash register",
         {{"opened_at", kMorning},
          {"opening_cash", 500.0},
          {"closed_at", QVariant()},
          {"counted_cash", QVariant()}},
         kCashRegister,
         "none|none||2025-03-14T08:00:00.000|500|none|none|none|none||open|||||0"},
        {"serial", {{"sold_at", "ayer"}}, kSerial, "none|none||stock|||||none|none"},
        {"payroll run",
         {{"reference", "PL-1"}, {"date", kMorning}},
         kPayrollRun,
         "none|PL-1||2025-03-14T08:00:00.000|0|0|0|draft|none"},
        {"stock count",
         {{"reference", "AUD-1"}, {"started_at", kMorning}},
         kInventoryAudit,
         "none|AUD-1|||2025-03-14T08:00:00.000|open|"},
        {"held order",
         {{"created_at", kMorning}},
         kHeldOrder,
         "none|||none||2025-03-14T08:00:00.000||2"},
        {"stock move",
         {{"product_id", 9}, {"date", kMorning}, {"kind", "sale"}},
         kStockMove,
         "2025-03-14T08:00:00.000|sale||0|0|0|0||"},
        {"catalogue row", {{"exempt", 2}}, kCatalogRow, "||||||0|0|0|0|0|product|none|none"},
        {"counted line",
         {{"product_id", 9}, {"counted", QVariant()}},
         kAuditItem,
         "none|9||||||0|none|0|"},
        {"transfer",
         {{"date", "pronto"}},
         kTransferRow,
         "0||2025-03-20T09:15:00.000|out||0|0|0|||received|||"},
        {"log entry", {}, kActivity, "2025-03-20T09:15:00.000||||"},
        {"customer",
         {{"name", "Ana"}, {"is_default", QVariant()}},
         kCustomer,
         "none|Ana|||||0|0|1|0"},
        {"supplier", {{"name", "Luis"}}, kSupplier, "none|Luis|||||"},
        {"user",
         {{"permissions", " refund, ,refund ,discount"}},
         kUser,
         "none||||cajero|refund,discount|0|0|sales"},
    };
    // The user's permissions show the list being tidied on reading: " refund, ,refund ,discount"
    // is cut at the commas, trimmed, and loses its blank and its repeated entry, leaving
    // refund,discount in order of first appearance.
    for (const auto& [record, row, read, expected] : cases)
        EXPECT_EQ(read(row).join(u'|'), QString::fromUtf8(expected)) << record;
    // The case above has a date that does not parse; here there is no date column at all, and both
    // lead to the clock's time.
    EXPECT_EQ(TransferRow::fromMap({}).date, clock.now());
}

// Read-only rows check the kind of columns they keep nothing of, so that a
// row of another table, or one garbled on the way, is refused.
TEST(RecordColumns, RowsRefuseColumnsOfTheWrongKind) {
    // The three columns a stock move cannot be read without. Cases below add a bad column to it or
    // replace one of these with a bad value.
    const Row move = {{"product_id", 9}, {"date", kMorning}, {"kind", "sale"}};
    const Row line = {{"product_id", 9}};
    // Each case names a reader, a row it accepts, and one column with the value that should spoil
    // it. The readers are stored as functions returning nothing, which lets fromMap of different
    // models share the list. Kinds are checked both ways: a number in a text column is refused
    // just like words in a number column.
    const QList<
        std::tuple<const char*, std::function<void(const Row&)>, Row, const char*, QVariant>>
        cases = {
            {"serial code", Serial::fromMap, {}, "code", 5},
            {"serial cost", Serial::fromMap, {}, "cost", "caro"},
            {"serial purchase", Serial::fromMap, {}, "purchase_id", "C-1"},
            {"serial sale", Serial::fromMap, {}, "sale_id", "V-1"},
            {"move id", StockMove::fromMap, move, "id", "uno"},
            {"move product", StockMove::fromMap, move, "product_id", "A1"},
            {"move without product", StockMove::fromMap, move, "product_id", QVariant()},
            {"move code", StockMove::fromMap, move, "code", 7},
            {"move without date", StockMove::fromMap, move, "date", QVariant()},
            {"move without kind", StockMove::fromMap, move, "kind", QVariant()},
            {"counted line product", AuditItem::fromMap, line, "product_id", "A1"},
            {"counted line without product", AuditItem::fromMap, line, "product_id", QVariant()},
            {"counted line count", AuditItem::fromMap, line, "counted", "diez"},
        };
    for (const auto& [record, read, base, column, value] : cases) {
        // Shows first that the base row is readable, an empty one in the case of a serial. Without
        // this the throw below could come from something else in the row.
        EXPECT_NO_THROW(read(base)) << record;
        Row row = base;
        // Works on a copy, and for columns the base already has, such as product_id, the new value
        // takes the place of the good one.
        row.insert(column, value);
        EXPECT_THROW(read(row), DbError) << record;
    }
}

// A shift never writes its id; while open its end is stored as empty text,
// never NULL, and a shift marked while nobody was signed in has a NULL user.
TEST(RecordColumns, AShiftWritesItsEndAsEmptyTextWhileOpen) {
    // Given an id on purpose, so that its absence from the written row is shown to be a rule of
    // the shift and not just the effect of an unset value.
    Shift shift = stored<Shift>();
    shift.userName = QStringLiteral("Ana");
    shift.startedAt = QDateTime(QDate(2025, 3, 14), QTime(8, 0));
    const Row open = shift.toMap();
    EXPECT_FALSE(open.contains("id"));
    EXPECT_TRUE(open.contains("user_id"));
    EXPECT_TRUE(open.value("user_id").isNull());
    // Reading the column as text is not enough to tell empty text from a null, so the stored type
    // is checked as well.
    EXPECT_EQ(open.value("ended_at").typeId(), QMetaType::QString);
    EXPECT_EQ(open.toText("ended_at"), "");
    EXPECT_EQ(open.toText("started_at"), "2025-03-14T08:00:00.000");
    // Closes the loop for an open shift: the empty text written for its end comes back as no end,
    // not as a moment that failed to parse.
    EXPECT_FALSE(Shift::fromMap(open).endedAt);

    // The same shift is now signed and closed, so both columns that stood empty above must carry
    // real values.
    shift.userId = 3;
    shift.endedAt = QDateTime(QDate(2025, 3, 14), QTime(18, 30));
    const Row closed = shift.toMap();
    EXPECT_EQ(closed.toInt("user_id"), 3);
    EXPECT_EQ(closed.toText("ended_at"), "2025-03-14T18:30:00.000");
    Shift back = Shift::fromMap(closed);
    // The id does not travel in the row, so it is copied over by hand before the two shifts are
    // compared as a whole; otherwise that difference alone would make them unequal.
    back.id = shift.id;
    EXPECT_EQ(back, shift);
}

// A payroll line is written for the run it is saved under, with its net to the
// cent; its id only once stored.
TEST(RecordColumns, APayrollLineWritesItsRunAndItsNetToTheCent) {
    // The line claims run 9 but is written with 5 as the argument. The argument wins, so a line
    // copied from another run cannot carry its old run along.
    PayrollItem item;
    item.runId = 9;
    item.employeeId = 4;
    item.salary = 1000.004;
    item.bonus = 0.003;
    item.ihss = 0.001;
    const Row row = item.toMap(5);
    EXPECT_FALSE(row.contains("id"));
    EXPECT_EQ(row.toInt("run_id"), 5);
    EXPECT_EQ(row.toInt("employee_id"), 4);
    EXPECT_EQ(row.value("net").typeId(), QMetaType::Double);
    // The sum is rounded once, at the end: 1000.004 + 0.003 - 0.001 is 1000.006, which gives
    // 1000.01. Rounding each amount first would give 1000.00. The salary itself is written as it
    // stands, with its third decimal.
    EXPECT_DOUBLE_EQ(row.toDouble("net"), 1000.01);
    EXPECT_DOUBLE_EQ(row.toDouble("salary"), 1000.004);
    // A line without an employee still writes the column, as null, in contrast to the id, which is
    // left out while unset.
    item.employeeId.reset();
    const Row loose = item.toMap(5);
    EXPECT_TRUE(loose.contains("employee_id"));
    EXPECT_TRUE(loose.value("employee_id").isNull());
    EXPECT_EQ(PayrollItem::fromMap(row).runId, 5);
}

// A user's permissions go out as one comma list and its owner mark as 1 or
// 0; a customer's points never go out, they change only with sales.
TEST(RecordColumns, UsersAndCustomersWriteWhatTheyAlwaysWrote) {
    AppUser user;
    user.name = QStringLiteral("Ana");
    user.permissions = {QStringLiteral("discount"), QStringLiteral("refund")};
    user.isOwner = true;
    const Row row = user.toMap();
    // The user has not been stored yet. Once it has an id, the column is written first, as the
    // column lists near the top expect.
    EXPECT_FALSE(row.contains("id"));
    EXPECT_EQ(row.toText("permissions"), "discount,refund");
    EXPECT_EQ(row.value("is_owner"), QVariant(qint64(1)));
    // Comparing the lists shows that joining and splitting at the comma preserves both the names
    // and their order.
    EXPECT_EQ(AppUser::fromMap(row).permissions, user.permissions);

    Customer customer;
    customer.name = QStringLiteral("Ana");
    // Set to a value other than zero, so the missing column cannot be put down to there being
    // nothing to write. Saving an edited customer therefore leaves the stored balance alone.
    customer.points = 40;
    customer.priceLevel = 2;
    const Row written = customer.toMap();
    EXPECT_FALSE(written.contains("points"));
    EXPECT_FALSE(written.contains("id"));
    // Both the price level and the default mark go out as numbers, the mark as 0 for a customer
    // nobody has marked.
    EXPECT_EQ(written.value("price_level"), QVariant(qint64(2)));
    EXPECT_EQ(written.value("is_default"), QVariant(qint64(0)));
}
