/*
 * Lays out the tables of a company's SQLite file as SQL text and runs that text through an
 * AppExec. Each create unit passes its statements, tables ahead of the indexes on them, to
 * executeAll, which sends them one by one. onCreate is the path for a new file: it refuses one
 * that already has products, builds the tables, seeds rows between the early and the later ones,
 * then adds lookup indexes, the product search index and the change log. IF NOT EXISTS compares
 * names alone, so editing a column or an index here does not alter a file that already has one of
 * that name.
 */
#include "db/company_schema.h"

#include "db/company_records_schema.h"
#include "db/company_seeds.h"
#include "db/db_error.h"
#include "db/last_sales_schema.h"

namespace {

// The quotes around key are there because KEY is an SQL keyword. The value may be NULL, so a
// reader has to tell a missing row from a row without a value.
const char* const kAppMeta = R"(CREATE TABLE IF NOT EXISTS app_meta (
    "key" TEXT PRIMARY KEY,
    value TEXT
))";

// The CHECK keeps this to one row: a first insert without an id gets 1, a second would get 2 and
// fail. The defaults let that row be inserted with no values at all.
const char* const kBusiness = R"(CREATE TABLE IF NOT EXISTS business (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    name TEXT NOT NULL DEFAULT 'Mi Negocio',
    rtn TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    phone TEXT NOT NULL DEFAULT '',
    currency_symbol TEXT NOT NULL DEFAULT 'L',
    tax_rate REAL NOT NULL DEFAULT 0,
    cai TEXT NOT NULL DEFAULT '',
    cai_from INTEGER NOT NULL DEFAULT 0,
    cai_to INTEGER NOT NULL DEFAULT 0,
    cai_next INTEGER NOT NULL DEFAULT 0,
    cai_limit_date TEXT NOT NULL DEFAULT '',
    sar_establishment TEXT NOT NULL DEFAULT '000',
    sar_point TEXT NOT NULL DEFAULT '001',
    sar_doctype TEXT NOT NULL DEFAULT '01',
    sar_legend TEXT NOT NULL DEFAULT '',
    price_label_2 TEXT NOT NULL DEFAULT 'Mayorista',
    price_label_3 TEXT NOT NULL DEFAULT 'Distribuidor',
    price_label_4 TEXT NOT NULL DEFAULT 'Especial',
    sar_enabled INTEGER NOT NULL DEFAULT 0,
    tip_enabled INTEGER NOT NULL DEFAULT 0,
    tip_rate REAL NOT NULL DEFAULT 10,
    tip_taxed INTEGER NOT NULL DEFAULT 0,
    caja_hora_apertura TEXT NOT NULL DEFAULT '',
    caja_hora_cierre TEXT NOT NULL DEFAULT '',
    caja_tolerancia_minutos INTEGER NOT NULL DEFAULT 15,
    caja_aviso_minutos_antes INTEGER NOT NULL DEFAULT 30
))";

// The username comparison is case sensitive, so 'Ana' and 'ana' are two users. The pin is text,
// which keeps leading zeros: '0042' does not become 42.
const char* const kUsers = R"(CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    username TEXT NOT NULL UNIQUE,
    pin TEXT NOT NULL,
    role TEXT NOT NULL DEFAULT 'cajero',
    permissions TEXT NOT NULL DEFAULT '',
    is_owner INTEGER NOT NULL DEFAULT 0,
    commission_percent REAL NOT NULL DEFAULT 0,
    commission_base TEXT NOT NULL DEFAULT 'sales'
))";

// Nothing here limits is_default to one row, nor stops two customers from sharing an rtn; code
// that relies on either has to keep it so itself.
const char* const kCustomers = R"(CREATE TABLE IF NOT EXISTS customers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    company TEXT NOT NULL DEFAULT '',
    phone TEXT NOT NULL DEFAULT '',
    rtn TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    is_default INTEGER NOT NULL DEFAULT 0,
    points INTEGER NOT NULL DEFAULT 0,
    price_level INTEGER NOT NULL DEFAULT 1,
    credit_days INTEGER NOT NULL DEFAULT 0
))";

// Category, unit and brand are stored as text rather than ids, so renaming one means rewriting the
// products that carry it. Stock is REAL to allow fractional quantities. The id doubles as the
// rowid of product_search, and name, code, brand, quick_code and location are indexed there: a
// change to those columns must be carried into createProductSearch.
const char* const kProducts = R"(CREATE TABLE IF NOT EXISTS products (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    category TEXT NOT NULL DEFAULT 'General',
    unit TEXT NOT NULL DEFAULT 'Unidad',
    price REAL NOT NULL DEFAULT 0,
    cost REAL NOT NULL DEFAULT 0,
    stock REAL NOT NULL DEFAULT 0,
    exempt INTEGER NOT NULL DEFAULT 0,
    image_path TEXT NOT NULL DEFAULT '',
    price2 REAL NOT NULL DEFAULT 0,
    price3 REAL NOT NULL DEFAULT 0,
    price4 REAL NOT NULL DEFAULT 0,
    fraction INTEGER NOT NULL DEFAULT 0,
    type TEXT NOT NULL DEFAULT 'product',
    min_stock REAL NOT NULL DEFAULT 0,
    location TEXT NOT NULL DEFAULT '',
    brand TEXT NOT NULL DEFAULT '',
    quick_code TEXT NOT NULL DEFAULT '',
    qty2 REAL NOT NULL DEFAULT 0,
    qty3 REAL NOT NULL DEFAULT 0,
    qty4 REAL NOT NULL DEFAULT 0,
    skip_kitchen INTEGER NOT NULL DEFAULT 0,
    has_serials INTEGER NOT NULL DEFAULT 0
))";

// NOCASE makes the unique rule ignore case, but for ASCII letters only: 'Bebidas' and 'BEBIDAS'
// collide, while 'Café' and 'CAFÉ' are two categories.
const char* const kCategories = R"(CREATE TABLE IF NOT EXISTS categories (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    icon TEXT NOT NULL DEFAULT ''
))";

// Unique under the same ASCII-only case folding as categories, whereas products.brand compares
// case sensitively: a product with 'ACME' does not equal the brand 'Acme' unless the query asks
// for NOCASE.
const char* const kBrands = R"(CREATE TABLE IF NOT EXISTS brands (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE
))";

// Without NOCASE here, 'Caja' and 'caja' can both exist as units.
const char* const kUnits = R"(CREATE TABLE IF NOT EXISTS units (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE,
    abbr TEXT NOT NULL DEFAULT ''
))";

// As in the other tables of this file, product_id has no foreign key: deleting a product leaves
// its variants behind unless the deleting code removes them too.
const char* const kProductVariants = R"(CREATE TABLE IF NOT EXISTS product_variants (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    product_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    code TEXT NOT NULL DEFAULT '',
    price REAL NOT NULL DEFAULT 0,
    stock REAL NOT NULL DEFAULT 0
))";

const char* const kVariantAttributes = R"(CREATE TABLE IF NOT EXISTS variant_attributes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE
))";

// The pair is what must be unique: the same value may appear under two attributes, but once within
// each.
const char* const kVariantValues = R"(CREATE TABLE IF NOT EXISTS variant_values (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    attribute_id INTEGER NOT NULL,
    value TEXT NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    UNIQUE (attribute_id, value)
))";

// The factor defaults to 1, so a presentation saved without one still multiplies or divides
// harmlessly. Names and codes may repeat, even within one product.
const char* const kProductUnits = R"(CREATE TABLE IF NOT EXISTS product_units (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    product_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    code TEXT NOT NULL DEFAULT '',
    factor REAL NOT NULL DEFAULT 1,
    price REAL NOT NULL DEFAULT 0,
    cost REAL NOT NULL DEFAULT 0,
    position INTEGER NOT NULL DEFAULT 0
))";
const char* const kIdxProductUnitsProduct =
    "CREATE INDEX IF NOT EXISTS idx_product_units_product ON product_units (product_id)";

// combo_id is the product that owns the recipe and product_id the component, which may be NULL;
// code and name are required so that the line can still be read without it. The change log follows
// combo_id, so editing a line marks the combo as changed, not the component.
const char* const kComboItems = R"(CREATE TABLE IF NOT EXISTS combo_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    combo_id INTEGER NOT NULL,
    product_id INTEGER,
    code TEXT NOT NULL,
    name TEXT NOT NULL,
    qty REAL NOT NULL DEFAULT 1
))";

// The expiry is required and has no default, so an insert that leaves it out fails instead of
// saving a batch without a date.
const char* const kBatches = R"(CREATE TABLE IF NOT EXISTS batches (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    product_id INTEGER,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL,
    qty REAL NOT NULL DEFAULT 0,
    expiry TEXT NOT NULL,
    note TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL
))";

// purchase_id and sale_id stay NULL until a writer sets them, while the matching references are
// text that defaults to empty, so the two halves are tested differently.
const char* const kSerials = R"(CREATE TABLE IF NOT EXISTS serials (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    product_id INTEGER,
    code TEXT NOT NULL DEFAULT '',
    serial TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT 'stock',
    cost REAL NOT NULL DEFAULT 0,
    purchase_id INTEGER,
    purchase_ref TEXT NOT NULL DEFAULT '',
    sale_id INTEGER,
    sale_ref TEXT NOT NULL DEFAULT '',
    customer TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL DEFAULT '',
    sold_at TEXT NOT NULL DEFAULT ''
))";
// With product_id first, this finds one product's serials in a given status, and also all serials
// of a product; it does not help a search by status alone.
const char* const kIdxSerialsProducto =
    "CREATE INDEX IF NOT EXISTS idx_serials_producto ON serials (product_id, status)";
// Serials are unique over the whole table, not per product: the same number under two products is
// rejected. An empty string counts as a value too, so at most one row can hold it.
const char* const kIdxSerialsUnico =
    "CREATE UNIQUE INDEX IF NOT EXISTS idx_serials_unico ON serials (serial)";

// The date, time and weekday limits default to empty text rather than NULL, so a query has to test
// for '' before comparing them. A promotion is active as soon as it is inserted unless told
// otherwise.
const char* const kPromotions = R"(CREATE TABLE IF NOT EXISTS promotions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    kind TEXT NOT NULL DEFAULT 'percent',
    value REAL NOT NULL DEFAULT 0,
    pay REAL NOT NULL DEFAULT 0,
    scope TEXT NOT NULL DEFAULT 'all',
    target TEXT NOT NULL DEFAULT '',
    product_id INTEGER,
    price_level INTEGER NOT NULL DEFAULT 0,
    starts_on TEXT NOT NULL DEFAULT '',
    ends_on TEXT NOT NULL DEFAULT '',
    weekdays TEXT NOT NULL DEFAULT '',
    starts_at TEXT NOT NULL DEFAULT '',
    ends_at TEXT NOT NULL DEFAULT '',
    active INTEGER NOT NULL DEFAULT 1,
    created_at TEXT NOT NULL DEFAULT ''
))";
const char* const kIdxPromosActive =
    "CREATE INDEX IF NOT EXISTS idx_promos_active ON promotions (active)";

// The same product may be listed twice in a promotion, as no unique rule covers the pair; a reader
// that expects one quantity per product has to add the rows up.
const char* const kPromotionItems = R"(CREATE TABLE IF NOT EXISTS promotion_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    promo_id INTEGER NOT NULL,
    product_id INTEGER NOT NULL,
    qty REAL NOT NULL DEFAULT 1
))";
const char* const kIdxPromoItems =
    "CREATE INDEX IF NOT EXISTS idx_promo_items ON promotion_items (promo_id)";

// The balance is stored with each move rather than computed by the table, so inserting, deleting
// or correcting an older move leaves the later balances as they were.
const char* const kStockMoves = R"(CREATE TABLE IF NOT EXISTS stock_moves (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    product_id INTEGER NOT NULL,
    code TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL,
    kind TEXT NOT NULL,
    reference TEXT NOT NULL DEFAULT '',
    qty REAL NOT NULL DEFAULT 0,
    balance REAL NOT NULL DEFAULT 0,
    cost REAL NOT NULL DEFAULT 0,
    price REAL NOT NULL DEFAULT 0,
    user_name TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT ''
))";
// Gives one product's moves already in date order, without a separate sort.
const char* const kIdxStockMovesProduct =
    "CREATE INDEX IF NOT EXISTS idx_stock_moves_product ON stock_moves (product_id, date)";

// The customer's name and rtn have columns of their own beside customer_id, so a sale can hold
// them as text even with no customer linked. sale_key is the column without a default on purpose
// of the index below: left out of an insert it is NULL, whereas an empty string would be a key and
// could be used once.
const char* const kSales = R"(CREATE TABLE IF NOT EXISTS sales (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT NOT NULL,
    date TEXT NOT NULL,
    customer_id INTEGER,
    user_id INTEGER,
    subtotal REAL NOT NULL DEFAULT 0,
    discount REAL NOT NULL DEFAULT 0,
    tax REAL NOT NULL DEFAULT 0,
    total REAL NOT NULL DEFAULT 0,
    paid REAL NOT NULL DEFAULT 0,
    payment_method TEXT NOT NULL DEFAULT 'Efectivo',
    cai_number TEXT NOT NULL DEFAULT '',
    status TEXT NOT NULL DEFAULT 'paid',
    note TEXT NOT NULL DEFAULT '',
    customer_name TEXT NOT NULL DEFAULT '',
    customer_rtn TEXT NOT NULL DEFAULT '',
    tip REAL NOT NULL DEFAULT 0,
    voided_at TEXT NOT NULL DEFAULT '',
    void_reason TEXT NOT NULL DEFAULT '',
    voided_by INTEGER,
    sale_key TEXT
))";
// The key a register gives a sale when it is charged: asked again with the
// same key, the principal answers the sale it already saved. Sales made
// without one keep it NULL, which the index leaves out.
const char* const kIdxSalesKey =
    "CREATE UNIQUE INDEX IF NOT EXISTS idx_sales_key ON sales (sale_key) "
    "WHERE sale_key IS NOT NULL";

// Unlike the other amounts, cost may be NULL, which keeps an unknown cost apart from a cost of 0.
// Sums skip NULL, so a profit query has to decide what such a line counts as.
const char* const kSaleItems = R"(CREATE TABLE IF NOT EXISTS sale_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sale_id INTEGER NOT NULL,
    product_id INTEGER,
    code TEXT NOT NULL,
    name TEXT NOT NULL,
    qty REAL NOT NULL,
    price REAL NOT NULL,
    total REAL NOT NULL,
    tax REAL NOT NULL DEFAULT 0,
    exempt INTEGER NOT NULL DEFAULT 0,
    variant_id INTEGER,
    promo TEXT NOT NULL DEFAULT '',
    list_price REAL NOT NULL DEFAULT 0,
    discount REAL NOT NULL DEFAULT 0,
    unit_name TEXT NOT NULL DEFAULT '',
    unit_factor REAL NOT NULL DEFAULT 1,
    serial TEXT NOT NULL DEFAULT '',
    cost REAL
))";

// A sale can have several payments, each with its own method and date, so they have to be summed
// per sale before joining with its lines: 2 payments joined to 3 lines give 6 rows.
const char* const kSalePayments = R"(CREATE TABLE IF NOT EXISTS sale_payments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sale_id INTEGER NOT NULL,
    date TEXT NOT NULL,
    method TEXT NOT NULL DEFAULT 'Efectivo',
    amount REAL NOT NULL DEFAULT 0,
    note TEXT NOT NULL DEFAULT ''
))";

const char* const kSaleCharges = R"(CREATE TABLE IF NOT EXISTS sale_charges (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sale_id INTEGER NOT NULL,
    date TEXT NOT NULL,
    amount REAL NOT NULL DEFAULT 0,
    note TEXT NOT NULL DEFAULT ''
))";

const char* const kReturns = R"(CREATE TABLE IF NOT EXISTS returns (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT NOT NULL,
    date TEXT NOT NULL,
    sale_id INTEGER NOT NULL,
    sale_ref TEXT NOT NULL DEFAULT '',
    user_id INTEGER,
    total REAL NOT NULL DEFAULT 0,
    reason TEXT NOT NULL DEFAULT '',
    refund_method TEXT NOT NULL DEFAULT 'Efectivo',
    cai_number TEXT NOT NULL DEFAULT ''
))";

// sale_id repeats what the parent return holds, so the lines returned from a sale can be found
// without joining returns. The two must agree, and nothing in the table checks that they do.
const char* const kReturnItems = R"(CREATE TABLE IF NOT EXISTS return_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    return_id INTEGER NOT NULL,
    sale_id INTEGER NOT NULL,
    product_id INTEGER,
    code TEXT NOT NULL,
    name TEXT NOT NULL,
    qty REAL NOT NULL,
    price REAL NOT NULL,
    total REAL NOT NULL,
    exempt INTEGER NOT NULL DEFAULT 0,
    variant_id INTEGER,
    unit_name TEXT NOT NULL DEFAULT '',
    unit_factor REAL NOT NULL DEFAULT 1,
    serial TEXT NOT NULL DEFAULT ''
))";

// The unique kind allows one range per kind, so a new range replaces the values of the existing
// row instead of adding another. The codes are text to keep zeros such as '001', while the range
// bounds are integers that can be compared and counted.
const char* const kFiscalRanges = R"(CREATE TABLE IF NOT EXISTS fiscal_ranges (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    cai TEXT NOT NULL DEFAULT '',
    establishment TEXT NOT NULL DEFAULT '000',
    point TEXT NOT NULL DEFAULT '001',
    doc_type TEXT NOT NULL DEFAULT '01',
    range_from INTEGER NOT NULL DEFAULT 0,
    range_to INTEGER NOT NULL DEFAULT 0,
    next_number INTEGER NOT NULL DEFAULT 0,
    limit_date TEXT NOT NULL DEFAULT ''
))";

// The closing columns have no default, so a newly opened register holds NULL in them and 'open' as
// its status. The table itself allows more than one open row.
const char* const kCashRegisters = R"(CREATE TABLE IF NOT EXISTS cash_registers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER,
    user_name TEXT NOT NULL DEFAULT '',
    opened_at TEXT NOT NULL,
    opening_cash REAL NOT NULL DEFAULT 0,
    closed_at TEXT,
    counted_cash REAL,
    expected_cash REAL,
    difference REAL,
    note TEXT NOT NULL DEFAULT '',
    status TEXT NOT NULL DEFAULT 'open',
    hora_esperada_apertura TEXT NOT NULL DEFAULT '',
    hora_esperada_cierre TEXT NOT NULL DEFAULT '',
    motivo_apertura TEXT NOT NULL DEFAULT '',
    motivo_cierre TEXT NOT NULL DEFAULT '',
    veces_pospuesto INTEGER NOT NULL DEFAULT 0
))";

// register_id may be NULL, so a movement can be saved without a register; an inner join with
// cash_registers would drop it.
const char* const kCashMovements = R"(CREATE TABLE IF NOT EXISTS cash_movements (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    register_id INTEGER,
    date TEXT NOT NULL,
    type TEXT NOT NULL DEFAULT 'expense',
    category TEXT NOT NULL DEFAULT '',
    method TEXT NOT NULL DEFAULT 'Efectivo',
    amount REAL NOT NULL DEFAULT 0,
    note TEXT NOT NULL DEFAULT '',
    user_id INTEGER
))";

// table_id is NULL for an order that is tied to no dining table.
const char* const kHeldOrders = R"(CREATE TABLE IF NOT EXISTS held_orders (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT '',
    customer_id INTEGER,
    user_id INTEGER,
    user_name TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL,
    printed_at TEXT NOT NULL DEFAULT '',
    table_id INTEGER
))";

// A held line has its own price, discount, unit and promo columns, so it can carry its terms
// rather than look them up again. Deleting an order does not delete its lines.
const char* const kHeldOrderItems = R"(CREATE TABLE IF NOT EXISTS held_order_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    order_id INTEGER NOT NULL,
    product_id INTEGER,
    variant_id INTEGER,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    qty REAL NOT NULL DEFAULT 0,
    price REAL NOT NULL DEFAULT 0,
    exempt INTEGER NOT NULL DEFAULT 0,
    note TEXT NOT NULL DEFAULT '',
    sent_at TEXT NOT NULL DEFAULT '',
    unit_id INTEGER,
    unit_name TEXT NOT NULL DEFAULT '',
    unit_factor REAL NOT NULL DEFAULT 1,
    serial TEXT NOT NULL DEFAULT '',
    list_price REAL NOT NULL DEFAULT 0,
    discount REAL NOT NULL DEFAULT 0,
    promo TEXT NOT NULL DEFAULT ''
))";
const char* const kIdxHeldItemsOrder =
    "CREATE INDEX IF NOT EXISTS idx_held_items_order ON held_order_items (order_id)";

const char* const kDiningTables = R"(CREATE TABLE IF NOT EXISTS dining_tables (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    zone TEXT NOT NULL DEFAULT '',
    seats INTEGER NOT NULL DEFAULT 4,
    sort INTEGER NOT NULL DEFAULT 0,
    active INTEGER NOT NULL DEFAULT 1
))";
const char* const kIdxTablesSort =
    "CREATE INDEX IF NOT EXISTS idx_tables_sort ON dining_tables (sort)";

// An unfinished shift has '' in ended_at, unlike a register, whose closed_at is NULL: IS NULL
// finds no open shift here.
const char* const kShifts = R"(CREATE TABLE IF NOT EXISTS shifts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER,
    user_name TEXT NOT NULL DEFAULT '',
    started_at TEXT NOT NULL,
    ended_at TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT '',
    edited_by TEXT NOT NULL DEFAULT ''
))";
const char* const kIdxShiftsUser =
    "CREATE INDEX IF NOT EXISTS idx_shifts_user ON shifts (user_id, started_at)";

}  // namespace

// Statements run in the order given, which is why an index is listed after its table. Nothing is
// caught here, so an exception from execute leaves the rest of the list unrun.
void CompanySchema::executeAll(AppExec& exec, std::initializer_list<const char*> statements) {
    for (const char* statement : statements)
        exec.execute(QString::fromUtf8(statement));
}

void CompanySchema::createProducts(AppExec& exec) {
    executeAll(exec, {kProducts});
}

void CompanySchema::createMeta(AppExec& exec) {
    executeAll(exec, {kAppMeta});
}

void CompanySchema::createStockMoves(AppExec& exec) {
    executeAll(exec, {kStockMoves, kIdxStockMovesProduct});
}

// Covers both sides: the charges on sales are created here, those on purchases by the records
// schema.
void CompanySchema::createCharges(AppExec& exec) {
    executeAll(exec, {kSaleCharges});
    CompanyRecordsSchema::createPurchaseCharges(exec);
}

void CompanySchema::createHeldOrders(AppExec& exec) {
    executeAll(exec, {kHeldOrders, kHeldOrderItems, kIdxHeldItemsOrder});
}

void CompanySchema::createBusinessTables(AppExec& exec) {
    executeAll(exec, {kBusiness, kCustomers, kUsers, kSales, kSalePayments, kSaleItems});
    CompanyRecordsSchema::createPurchases(exec);
    createReturns(exec);
    CompanyRecordsSchema::createSuppliers(exec);
    createCashMovements(exec);
    CompanyRecordsSchema::createDocuments(exec);
    createComboItems(exec);
    createBatches(exec);
    createSerials(exec);
    createVariants(exec);
    createProductUnits(exec);
    CompanyRecordsSchema::createPurchaseItems(exec);
}

// Kept apart from createBusinessTables, this needs a sales table that already has sale_key, and it
// fails if two rows share a non-NULL key.
void CompanySchema::createSaleKeys(AppExec& exec) {
    executeAll(exec, {kIdxSalesKey});
}

void CompanySchema::createReturns(AppExec& exec) {
    executeAll(exec, {kReturns, kReturnItems});
}

void CompanySchema::createCashMovements(AppExec& exec) {
    executeAll(exec, {kCashMovements});
}

void CompanySchema::createComboItems(AppExec& exec) {
    executeAll(exec, {kComboItems});
}

void CompanySchema::createBatches(AppExec& exec) {
    executeAll(exec, {kBatches});
}

// The unique index fails to build when a table that already exists holds the same serial twice.
void CompanySchema::createSerials(AppExec& exec) {
    executeAll(exec, {kSerials, kIdxSerialsUnico, kIdxSerialsProducto});
}

void CompanySchema::createVariants(AppExec& exec) {
    executeAll(exec, {kProductVariants});
}

void CompanySchema::createProductUnits(AppExec& exec) {
    executeAll(exec, {kProductUnits, kIdxProductUnitsProduct});
}

void CompanySchema::createCategories(AppExec& exec) {
    executeAll(exec, {kCategories});
}

void CompanySchema::createBrands(AppExec& exec) {
    executeAll(exec, {kBrands});
}

void CompanySchema::createUnits(AppExec& exec) {
    executeAll(exec, {kUnits});
}

// Holds the attributes and their possible values, while createVariants makes the table of the
// variants that belong to products.
void CompanySchema::createVariantCatalog(AppExec& exec) {
    executeAll(exec, {kVariantAttributes, kVariantValues});
}

void CompanySchema::createRegisters(AppExec& exec) {
    executeAll(exec, {kCashRegisters});
}

void CompanySchema::createFiscalRanges(AppExec& exec) {
    executeAll(exec, {kFiscalRanges});
}

void CompanySchema::createTables(AppExec& exec) {
    executeAll(exec, {kDiningTables, kIdxTablesSort});
}

void CompanySchema::createPromotions(AppExec& exec) {
    executeAll(exec, {kPromotions, kIdxPromosActive});
}

void CompanySchema::createPromotionItems(AppExec& exec) {
    executeAll(exec, {kPromotionItems, kIdxPromoItems});
}

void CompanySchema::createShifts(AppExec& exec) {
    executeAll(exec, {kShifts, kIdxShiftsUser});
}

// IF NOT EXISTS forgives an index that exists, not a table that is missing, so this must run after
// the units that create the tables named here, including those of the records schema. In the
// two-column indexes the column compared for equality comes first and the range or order second:
// (status, date) can jump to one status and walk its dates, which (date, status) could not.
void CompanySchema::createLookupIndexes(AppExec& exec) {
    executeAll(
        exec,
        {"CREATE INDEX IF NOT EXISTS idx_sales_date ON sales (date)",
         "CREATE INDEX IF NOT EXISTS idx_sales_customer ON sales (customer_id)",
         "CREATE INDEX IF NOT EXISTS idx_sales_status_date ON sales (status, date)",
         // A seller's sales of a period, as the commission settlement reads them.
         "CREATE INDEX IF NOT EXISTS idx_sales_user_date ON sales (user_id, date)",
         "CREATE INDEX IF NOT EXISTS idx_sale_items_sale ON sale_items (sale_id)",
         "CREATE INDEX IF NOT EXISTS idx_sale_items_product ON sale_items (product_id)",
         // A product's sales without reading its lines: the idle stock's
         // latest sale of each product.
         "CREATE INDEX IF NOT EXISTS idx_sale_items_product_sale ON sale_items (product_id, "
         "sale_id)",
         "CREATE INDEX IF NOT EXISTS idx_sale_payments_sale ON sale_payments (sale_id)",
         "CREATE INDEX IF NOT EXISTS idx_sale_payments_date ON sale_payments (date)",
         "CREATE INDEX IF NOT EXISTS idx_sale_charges_sale ON sale_charges (sale_id)",
         "CREATE INDEX IF NOT EXISTS idx_returns_sale ON returns (sale_id)",
         "CREATE INDEX IF NOT EXISTS idx_return_items_return ON return_items (return_id)",
         "CREATE INDEX IF NOT EXISTS idx_return_items_sale ON return_items (sale_id)",
         "CREATE INDEX IF NOT EXISTS idx_purchases_date ON purchases (date)",
         "CREATE INDEX IF NOT EXISTS idx_purchases_status_date ON purchases (status, date)",
         "CREATE INDEX IF NOT EXISTS idx_purchase_items_purchase ON purchase_items (purchase_id)",
         "CREATE INDEX IF NOT EXISTS idx_purchase_payments_purchase ON purchase_payments "
         "(purchase_id)",
         "CREATE INDEX IF NOT EXISTS idx_purchase_charges_purchase ON purchase_charges "
         "(purchase_id)",
         "CREATE INDEX IF NOT EXISTS idx_purchase_order_items_order ON purchase_order_items "
         "(order_id)",
         "CREATE INDEX IF NOT EXISTS idx_quote_items_quote ON quote_items (quote_id)",
         "CREATE INDEX IF NOT EXISTS idx_combo_items_combo ON combo_items (combo_id)",
         "CREATE INDEX IF NOT EXISTS idx_product_variants_product ON product_variants (product_id)",
         "CREATE INDEX IF NOT EXISTS idx_product_units_code ON product_units (code)",
         // The catalogue's order with the searched texts: a search reads this
         // narrow index in order and fetches only the products that match.
         "CREATE INDEX IF NOT EXISTS idx_products_listed ON products "
         "(category, name, id, code, brand, quick_code, location)",
         // The brand and unit lists count, and rename, their products by these.
         "CREATE INDEX IF NOT EXISTS idx_products_brand ON products (brand)",
         "CREATE INDEX IF NOT EXISTS idx_products_unit ON products (unit)",
         "CREATE INDEX IF NOT EXISTS idx_batches_expiry ON batches (expiry)",
         "CREATE INDEX IF NOT EXISTS idx_batches_product ON batches (product_id)",
         "CREATE INDEX IF NOT EXISTS idx_cash_movements_register ON cash_movements (register_id)",
         "CREATE INDEX IF NOT EXISTS idx_cash_movements_date ON cash_movements (date)",
         "CREATE INDEX IF NOT EXISTS idx_serials_sale ON serials (sale_id)",
         "CREATE INDEX IF NOT EXISTS idx_cash_registers_status ON cash_registers (status)",
         "CREATE INDEX IF NOT EXISTS idx_cash_registers_opened ON cash_registers (opened_at)",
         "CREATE INDEX IF NOT EXISTS idx_purchase_payments_date ON purchase_payments (date)",
         "CREATE INDEX IF NOT EXISTS idx_returns_date ON returns (date)",
         "CREATE INDEX IF NOT EXISTS idx_transfer_items_transfer ON transfer_items (transfer_id)",
         // The activity page's newest entries of one kind or one user.
         "CREATE INDEX IF NOT EXISTS idx_activity_kind ON activity_log (kind, id)",
         "CREATE INDEX IF NOT EXISTS idx_activity_user ON activity_log (user_name, id)",
         // The reports' ranges: losses by kind of movement, transfers of a
         // period, and the last sale of each code in the catalogue.
         "CREATE INDEX IF NOT EXISTS idx_stock_moves_kind_date ON stock_moves (kind, date)",
         "CREATE INDEX IF NOT EXISTS idx_transfers_date ON transfers (date)",
         "CREATE INDEX IF NOT EXISTS idx_sale_items_code ON sale_items (code, sale_id)"});
    // Both need products, and the change log also needs product_units, product_variants and
    // combo_items, since a trigger cannot be created on a missing table.
    createProductSearch(exec);
    createProductChanges(exec);
}

// A trigram index over the searched texts of the catalogue, kept by triggers.
// It only narrows a search down to candidates: the search itself still
// decides, so a text the index folds differently never changes a result.
void CompanySchema::createProductSearch(AppExec& exec) {
    // Must be read before the CREATE below, after which the table exists either way. On a new file
    // the sample products were inserted before these triggers existed, so they too reach the index
    // through the rebuild. On later runs the triggers have kept it current and the costly rebuild
    // is skipped.
    const bool isNew = exec.rawQuery(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = "
                                                    "'table' AND name = 'product_search'"))
                           .isEmpty();
    // The index keeps no copy of the texts; it points at products by rowid. To remove an entry it
    // must therefore be handed the exact old texts, which is why the update trigger first sends
    // 'delete' with the old values and then inserts the new ones. Updates that set none of the
    // five columns, such as a stock change, do not fire it. Trigrams are runs of three characters:
    // 'cafe' is held as 'caf' and 'afe', so a search of one or two characters finds nothing in
    // this index.
    executeAll(
        exec,
        {"CREATE VIRTUAL TABLE IF NOT EXISTS product_search USING fts5(name, code, brand, "
         "quick_code, location, content = 'products', content_rowid = 'id', tokenize = 'trigram')",
         "CREATE TRIGGER IF NOT EXISTS product_search_insert AFTER INSERT ON products BEGIN "
         "INSERT INTO product_search (rowid, name, code, brand, quick_code, location) VALUES "
         "(new.id, new.name, new.code, new.brand, new.quick_code, new.location); END",
         "CREATE TRIGGER IF NOT EXISTS product_search_delete AFTER DELETE ON products BEGIN "
         "INSERT INTO product_search (product_search, rowid, name, code, brand, quick_code, "
         "location) VALUES ('delete', old.id, old.name, old.code, old.brand, old.quick_code, "
         "old.location); END",
         "CREATE TRIGGER IF NOT EXISTS product_search_update AFTER UPDATE OF name, code, brand, "
         "quick_code, location ON products BEGIN "
         "INSERT INTO product_search (product_search, rowid, name, code, brand, quick_code, "
         "location) VALUES ('delete', old.id, old.name, old.code, old.brand, old.quick_code, "
         "old.location); "
         "INSERT INTO product_search (rowid, name, code, brand, quick_code, location) VALUES "
         "(new.id, new.name, new.code, new.brand, new.quick_code, new.location); END"});
    // A file from before the index gets it filled from the catalogue it holds.
    if (isNew)
        exec.execute(
            QStringLiteral("INSERT INTO product_search (product_search) VALUES ('rebuild')"));
}

// The log the selling counter follows to read again only what changed since
// it last looked: one row per product, moved to the end (a new seq) each time
// the product, its presentations, its variants or its recipe are written, by
// any connection. A delete and an insert rather than INSERT OR REPLACE: the
// conflict rule of the statement that fires a trigger overrides the trigger's
// own, so under an outer OR IGNORE a replace would keep the old seq.
void CompanySchema::createProductChanges(AppExec& exec) {
    // AUTOINCREMENT is what keeps a seq from being reused. Suppose the product with the highest
    // seq, 7, is written again: its row is deleted, and a plain rowid would be handed out as 7
    // once more, so a reader that had reached 7 would miss the change. With it the new row gets 8.
    // Products saved before the triggers exist have no row here until they are next written.
    executeAll(exec, {"CREATE TABLE IF NOT EXISTS product_changes (seq INTEGER PRIMARY KEY "
                      "AUTOINCREMENT, product_id INTEGER NOT NULL UNIQUE)"});
    // Pairs a watched table with the column that holds the id of the product to log.
    struct Source {
        const char* table;
        const char* column;
    };
    // A recipe line reports its combo_id, the product whose recipe it is. To watch another table,
    // add it here; its column must not be NULL, because product_id in the log does not accept it.
    const Source sources[] = {{"products", "id"},
                              {"product_units", "product_id"},
                              {"product_variants", "product_id"},
                              {"combo_items", "combo_id"}};
    // Builds the trigger body for one side of a row: "new" and "product_id" give new.product_id in
    // both places, as arg replaces each %1. Every statement ends in a semicolon, which a trigger
    // body needs before END and between two of these joined together.
    const auto logged = [](const QString& row, const QString& column) {
        const QString id = row + u'.' + column;
        return QStringLiteral(
                   "DELETE FROM product_changes WHERE product_id = %1; INSERT INTO "
                   "product_changes (product_id) VALUES (%1);")
            .arg(id);
    };
    // Four tables with three triggers each make twelve, named like
    // product_changes_combo_items_insert. A trigger that already exists is kept as it is, so a
    // change to the body needs a drop or a new name to reach existing files.
    for (const Source& source : sources) {
        const QString table = QString::fromLatin1(source.table);
        const QString column = QString::fromLatin1(source.column);
        const QString name = QStringLiteral("product_changes_") + table;
        exec.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON %2 "
                                    "BEGIN %3 END")
                         .arg(name, table, logged(QStringLiteral("new"), column)));
        // Both sides are logged because the row may move: a presentation passed from product 5 to
        // product 8 changes both. When the id stays the same, the second pair replaces the row of
        // the first, leaving one row and a gap in seq. No column list is given, so any update
        // counts, stock included.
        exec.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_update AFTER UPDATE ON %2 "
                                    "BEGIN %3 %4 END")
                         .arg(name, table, logged(QStringLiteral("old"), column),
                              logged(QStringLiteral("new"), column)));
        // Deleting a product also leaves a row in the log, so a reader finds an id that is no
        // longer in products and can drop it.
        exec.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON %2 "
                                    "BEGIN %3 END")
                         .arg(name, table, logged(QStringLiteral("old"), column)));
    }
}

// A file without a schema version that already holds products was not made
// by this program (or was damaged): it is refused rather than filled.
void CompanySchema::refuseForeignFile(AppExec& exec) {
    // Looks for the products table and nothing else; that the file has no schema version is for
    // the caller to establish. Other tables already present pass, and the create units then leave
    // them as they are.
    const Rows found = exec.rawQuery(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"),
        {QStringLiteral("products")});
    if (!found.isEmpty())
        throw DbError(
            QStringLiteral("El archivo ya tiene una tabla de productos pero no tiene "
                           "versión de esquema: no es una base de datos de Tavrin."));
}

// Together with createProducts, this makes the tables that the seeds before createFiscalRanges can
// count on, and those that createLookupIndexes names.
void CompanySchema::createEarlyTables(AppExec& exec) {
    createMeta(exec);
    createStockMoves(exec);
    CompanyRecordsSchema::createAudits(exec);
    createCharges(exec);
    CompanyRecordsSchema::createPayroll(exec);
    createHeldOrders(exec);
    CompanyRecordsSchema::createTransfers(exec);
    CompanyRecordsSchema::createActivityLog(exec);
    createBusinessTables(exec);
    createCategories(exec);
    createBrands(exec);
    createUnits(exec);
    CompanyRecordsSchema::createExpenses(exec);
    createVariantCatalog(exec);
    createRegisters(exec);
}

// These come after the seeding in onCreate, so a seed cannot write to them at that point.
// createSaleKeys adds no table: it indexes the sales created in createBusinessTables.
void CompanySchema::createLaterTables(AppExec& exec) {
    CompanyRecordsSchema::createLayaways(exec);
    CompanyRecordsSchema::createRepairs(exec);
    createTables(exec);
    createPromotions(exec);
    createPromotionItems(exec);
    createShifts(exec);
    createSaleKeys(exec);
}

// The order of the steps matters: check, tables, seeds, then indexes. A second call on the same
// file is refused by the first step, since products exists by then. No transaction is opened here.
void CompanySchema::onCreate(AppExec& exec, bool withSample) {
    // Has to come before createProducts, which would otherwise make the very table this looks for.
    refuseForeignFile(exec);
    createProducts(exec);
    createEarlyTables(exec);
    // The two FromProducts steps follow seed so that the sample products are already there.
    // Without the sample they are skipped, and the seeds below run in both cases.
    if (withSample) {
        CompanySeeds::seed(exec);
        CompanySeeds::seedCategoriesFromProducts(exec);
        CompanySeeds::seedBrandsFromProducts(exec);
    }
    CompanySeeds::seedDefaults(exec);
    CompanySeeds::seedUnits(exec);
    CompanySeeds::seedExpenseCategories(exec);
    CompanySeeds::seedVariantCatalog(exec);
    // The early tables do not include fiscal_ranges, so it is created here, ahead of the step that
    // follows it.
    createFiscalRanges(exec);
    CompanySeeds::adoptLegacyCai(exec);
    CompanySeeds::marcarAdminPrincipal(exec);
    createLaterTables(exec);
    // Left until after the seeds, so the sample rows are inserted without updating these indexes
    // row by row, and the product search is filled in one go from what the catalogue holds.
    createLookupIndexes(exec);
    LastSalesSchema::create(exec);
}
