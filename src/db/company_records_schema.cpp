/*
 * Holds the SQL for the record-keeping tables and runs it in groups, one group per method, through
 * CompanySchema::executeAll. The texts describe the tables in their present form, and IF NOT
 * EXISTS leaves a table alone that is already there, so a new column needs both an entry here and
 * a migration step for older files. The tables declare no foreign keys: SQLite neither checks the
 * ids that link them nor removes lines along with their header, which is left to the code that
 * writes them. An index stands after its table in each list, because creating it on a missing
 * table fails.
 */
#include "db/company_records_schema.h"

#include "db/company_schema.h"

namespace {

// AUTOINCREMENT keeps SQLite from giving out the id of a deleted row again. With no foreign keys,
// that is what stops an old supplier_id in a purchase from pointing to a different, newer
// supplier.
const char* const kSuppliers = R"(CREATE TABLE IF NOT EXISTS suppliers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    company TEXT NOT NULL DEFAULT '',
    phone TEXT NOT NULL DEFAULT '',
    rtn TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT ''
))";

// The supplier is held both as text and as an id that may be NULL, so a purchase can name one
// without a suppliers row. An insert that gives only total 500 would read 'paid' with paid 0, so
// the writer has to supply paid and status together.
const char* const kPurchases = R"(CREATE TABLE IF NOT EXISTS purchases (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT NOT NULL,
    date TEXT NOT NULL,
    supplier TEXT NOT NULL DEFAULT '',
    supplier_id INTEGER,
    total REAL NOT NULL DEFAULT 0,
    paid REAL NOT NULL DEFAULT 0,
    status TEXT NOT NULL DEFAULT 'paid',
    due_date TEXT NOT NULL DEFAULT '',
    user_id INTEGER,
    freight REAL NOT NULL DEFAULT 0
))";

// Code and name are stored on the line itself, so it stays readable when product_id is NULL or the
// product changes. The landed_cost default is 0 and not the cost, so an insert has to give it;
// step 42 fills it only for rows that existed then.
const char* const kPurchaseItems = R"(CREATE TABLE IF NOT EXISTS purchase_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    purchase_id INTEGER NOT NULL,
    product_id INTEGER,
    code TEXT NOT NULL,
    name TEXT NOT NULL,
    qty REAL NOT NULL,
    cost REAL NOT NULL,
    total REAL NOT NULL,
    landed_cost REAL NOT NULL DEFAULT 0,
    unit_name TEXT NOT NULL DEFAULT '',
    unit_factor REAL NOT NULL DEFAULT 1,
    variant_id INTEGER
))";

// One purchase can have several rows here, as purchase_id isn't unique. Nothing in the schema ties
// their sum to purchases.paid, so code that adds or removes a payment has to keep the two in
// agreement. Amounts are floating point, where 0.1 + 0.2 is not exactly 0.3, so compare such sums
// with a small tolerance.
const char* const kPurchasePayments = R"(CREATE TABLE IF NOT EXISTS purchase_payments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    purchase_id INTEGER NOT NULL,
    date TEXT NOT NULL,
    method TEXT NOT NULL DEFAULT 'Efectivo',
    amount REAL NOT NULL DEFAULT 0,
    note TEXT NOT NULL DEFAULT ''
))";

const char* const kPurchaseCharges = R"(CREATE TABLE IF NOT EXISTS purchase_charges (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    purchase_id INTEGER NOT NULL,
    date TEXT NOT NULL,
    amount REAL NOT NULL DEFAULT 0,
    note TEXT NOT NULL DEFAULT ''
))";

// Two ways of saying "not there" are used: optional ids such as purchase_id are NULL, while
// optional texts such as expected_date are empty and can't be NULL. A query for orders without an
// expected date must compare with '' because IS NULL would find none.
const char* const kPurchaseOrders = R"(CREATE TABLE IF NOT EXISTS purchase_orders (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT NOT NULL,
    date TEXT NOT NULL,
    supplier_id INTEGER,
    supplier_name TEXT NOT NULL DEFAULT '',
    total REAL NOT NULL DEFAULT 0,
    status TEXT NOT NULL DEFAULT 'open',
    expected_date TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT '',
    user_id INTEGER,
    purchase_id INTEGER
))";

const char* const kPurchaseOrderItems = R"(CREATE TABLE IF NOT EXISTS purchase_order_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    order_id INTEGER NOT NULL,
    product_id INTEGER,
    code TEXT NOT NULL,
    name TEXT NOT NULL,
    qty REAL NOT NULL,
    cost REAL NOT NULL,
    total REAL NOT NULL
))";

// The customer's name is kept beside the id, so a quote can be made out to someone without a
// customers row. A NULL sale_id means that no sale is linked to it.
const char* const kQuotes = R"(CREATE TABLE IF NOT EXISTS quotes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT NOT NULL,
    date TEXT NOT NULL,
    customer_id INTEGER,
    customer_name TEXT NOT NULL DEFAULT '',
    total REAL NOT NULL DEFAULT 0,
    status TEXT NOT NULL DEFAULT 'open',
    valid_until TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT '',
    user_id INTEGER,
    sale_id INTEGER
))";

// Price and exempt are copied to the line, so a later change to the product doesn't alter a quote
// already given. SQLite has no boolean type; exempt is 0 or 1 by convention, and the column would
// accept other numbers.
const char* const kQuoteItems = R"(CREATE TABLE IF NOT EXISTS quote_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    quote_id INTEGER NOT NULL,
    product_id INTEGER,
    code TEXT NOT NULL,
    name TEXT NOT NULL,
    qty REAL NOT NULL,
    price REAL NOT NULL,
    total REAL NOT NULL,
    exempt INTEGER NOT NULL DEFAULT 0
))";

// Both total and paid are plain stored values: with total 900 and paid 300 the remaining 600 is
// not held anywhere and has to be computed.
const char* const kLayaways = R"(CREATE TABLE IF NOT EXISTS layaways (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT NOT NULL,
    date TEXT NOT NULL,
    customer_id INTEGER,
    user_id INTEGER,
    total REAL NOT NULL DEFAULT 0,
    paid REAL NOT NULL DEFAULT 0,
    status TEXT NOT NULL DEFAULT 'open',
    sale_id INTEGER,
    note TEXT NOT NULL DEFAULT '',
    closed_at TEXT NOT NULL DEFAULT ''
))";

// Unlike quote_items there is no total on the line; 3 pieces at 40 are 120 only once a query
// multiplies them.
const char* const kLayawayItems = R"(CREATE TABLE IF NOT EXISTS layaway_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    layaway_id INTEGER NOT NULL,
    product_id INTEGER,
    variant_id INTEGER,
    code TEXT NOT NULL,
    name TEXT NOT NULL,
    qty REAL NOT NULL,
    price REAL NOT NULL,
    exempt INTEGER NOT NULL DEFAULT 0
))";
// SQLite makes no index for a linking column by itself, so without this one, finding the lines of
// one layaway reads the whole table.
const char* const kIdxLayawayItemsLayaway =
    "CREATE INDEX IF NOT EXISTS idx_layaway_items_layaway ON layaway_items (layaway_id)";

const char* const kLayawayPayments = R"(CREATE TABLE IF NOT EXISTS layaway_payments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    layaway_id INTEGER NOT NULL,
    date TEXT NOT NULL,
    method TEXT NOT NULL DEFAULT 'Efectivo',
    amount REAL NOT NULL DEFAULT 0,
    note TEXT NOT NULL DEFAULT ''
))";
const char* const kIdxLayawayPayLayaway =
    "CREATE INDEX IF NOT EXISTS idx_layaway_pay_layaway ON layaway_payments (layaway_id)";

// Customer and technician are each held as an id and as text, and the texts don't follow later
// changes in the other tables. The warranty is stored both as a number of days and as an end date,
// with no constraint between them, so code that changes one has to change the other as well.
const char* const kRepairs = R"(CREATE TABLE IF NOT EXISTS repairs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT NOT NULL,
    received_at TEXT NOT NULL,
    customer_id INTEGER,
    customer_name TEXT NOT NULL DEFAULT '',
    customer_phone TEXT NOT NULL DEFAULT '',
    device TEXT NOT NULL DEFAULT '',
    brand TEXT NOT NULL DEFAULT '',
    model TEXT NOT NULL DEFAULT '',
    serial TEXT NOT NULL DEFAULT '',
    reported_fault TEXT NOT NULL DEFAULT '',
    received_state TEXT NOT NULL DEFAULT '',
    accessories TEXT NOT NULL DEFAULT '',
    unlock_code TEXT NOT NULL DEFAULT '',
    diagnosis TEXT NOT NULL DEFAULT '',
    quoted REAL NOT NULL DEFAULT 0,
    labor REAL NOT NULL DEFAULT 0,
    deposit REAL NOT NULL DEFAULT 0,
    status TEXT NOT NULL DEFAULT 'received',
    technician_id INTEGER,
    technician_name TEXT NOT NULL DEFAULT '',
    promised_at TEXT NOT NULL DEFAULT '',
    delivered_at TEXT NOT NULL DEFAULT '',
    warranty_days INTEGER NOT NULL DEFAULT 0,
    warranty_until TEXT NOT NULL DEFAULT '',
    sale_id INTEGER,
    note TEXT NOT NULL DEFAULT ''
))";
const char* const kIdxRepairsStatus =
    "CREATE INDEX IF NOT EXISTS idx_repairs_status ON repairs (status)";

// A NULL product_id allows a part that isn't in the products table, which is why the name is
// required here. A new row starts with taken at 0 until the code sets it.
const char* const kRepairParts = R"(CREATE TABLE IF NOT EXISTS repair_parts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    repair_id INTEGER NOT NULL,
    product_id INTEGER,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL,
    qty REAL NOT NULL DEFAULT 1,
    cost REAL NOT NULL DEFAULT 0,
    price REAL NOT NULL DEFAULT 0,
    taken INTEGER NOT NULL DEFAULT 0
))";
const char* const kIdxRepairPartsRepair =
    "CREATE INDEX IF NOT EXISTS idx_repair_parts_repair ON repair_parts (repair_id)";

// The user is stored as a name and not as an id, so an entry still shows who wrote it after that
// user is renamed or removed.
const char* const kRepairEvents = R"(CREATE TABLE IF NOT EXISTS repair_events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    repair_id INTEGER NOT NULL,
    date TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT '',
    description TEXT NOT NULL DEFAULT '',
    user_name TEXT NOT NULL DEFAULT ''
))";
const char* const kIdxRepairEventsRepair =
    "CREATE INDEX IF NOT EXISTS idx_repair_events_repair ON repair_events (repair_id)";

// UNIQUE refuses a second row with the same text, but it respects case: 'Otros' and 'otros' can
// both exist. It also brings its own index on name, so none is created separately.
const char* const kExpenseCategories = R"(CREATE TABLE IF NOT EXISTS expense_categories (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE
))";

// The category is stored as text, so renaming a row in expense_categories leaves the expenses
// under the old name unless they are updated too.
const char* const kExpenses = R"(CREATE TABLE IF NOT EXISTS expenses (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    date TEXT NOT NULL,
    category TEXT NOT NULL DEFAULT 'Otros',
    description TEXT NOT NULL DEFAULT '',
    amount REAL NOT NULL DEFAULT 0,
    method TEXT NOT NULL DEFAULT 'Efectivo',
    supplier_id INTEGER,
    supplier_name TEXT NOT NULL DEFAULT '',
    reference TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT '',
    cash_movement_id INTEGER,
    user_id INTEGER,
    user_name TEXT NOT NULL DEFAULT ''
))";
// Dates are text and compare character by character, so ranges and sorting by date work only when
// the parts have a fixed width and run from year to day. Month '02' sorts before '11', but a plain
// '2' would sort after it.
const char* const kIdxExpensesDate =
    "CREATE INDEX IF NOT EXISTS idx_expenses_date ON expenses (date)";

// The last three columns came with step 43; tables created earlier get them there with the same
// defaults, and the two definitions have to stay alike.
const char* const kEmployees = R"(CREATE TABLE IF NOT EXISTS employees (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL,
    identity TEXT NOT NULL DEFAULT '',
    phone TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    position TEXT NOT NULL DEFAULT '',
    salary REAL NOT NULL DEFAULT 0,
    frequency TEXT NOT NULL DEFAULT 'mensual',
    hired_at TEXT NOT NULL DEFAULT '',
    active INTEGER NOT NULL DEFAULT 1,
    note TEXT NOT NULL DEFAULT '',
    user_id INTEGER,
    overtime_rate REAL NOT NULL DEFAULT 1.25,
    weekly_hours REAL NOT NULL DEFAULT 44
))";

// Gross, deductions and net are stored sums that SQLite doesn't recompute, so a change to an item
// has to be carried up to its run. A NULL expense_id means that no expense is linked.
const char* const kPayrollRuns = R"(CREATE TABLE IF NOT EXISTS payroll_runs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT NOT NULL,
    period TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL,
    gross REAL NOT NULL DEFAULT 0,
    deductions REAL NOT NULL DEFAULT 0,
    net REAL NOT NULL DEFAULT 0,
    status TEXT NOT NULL DEFAULT 'draft',
    expense_id INTEGER,
    user_name TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT ''
))";

// Name, position and salary are copied from the employee for this run, so a later raise doesn't
// change a payroll already made.
const char* const kPayrollItems = R"(CREATE TABLE IF NOT EXISTS payroll_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    run_id INTEGER NOT NULL,
    employee_id INTEGER,
    name TEXT NOT NULL DEFAULT '',
    position TEXT NOT NULL DEFAULT '',
    salary REAL NOT NULL DEFAULT 0,
    bonus REAL NOT NULL DEFAULT 0,
    overtime REAL NOT NULL DEFAULT 0,
    ihss REAL NOT NULL DEFAULT 0,
    rap REAL NOT NULL DEFAULT 0,
    advance REAL NOT NULL DEFAULT 0,
    other REAL NOT NULL DEFAULT 0,
    net REAL NOT NULL DEFAULT 0,
    note TEXT NOT NULL DEFAULT ''
))";
const char* const kIdxPayrollItemsRun =
    "CREATE INDEX IF NOT EXISTS idx_payroll_items_run ON payroll_items (run_id)";

const char* const kAudits = R"(CREATE TABLE IF NOT EXISTS audits (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    categories TEXT NOT NULL DEFAULT '',
    started_at TEXT NOT NULL,
    finished_at TEXT NOT NULL DEFAULT '',
    status TEXT NOT NULL DEFAULT 'open',
    user_name TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT ''
))";

// counted may be NULL, which keeps "not counted yet" apart from "counted, and none found". With
// system_qty 12, a counted of 0 is a shortage of 12, while NULL makes counted - system_qty NULL as
// well, and SUM passes over it. A default of 0 would turn each open line into a loss.
const char* const kAuditItems = R"(CREATE TABLE IF NOT EXISTS audit_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    audit_id INTEGER NOT NULL,
    product_id INTEGER NOT NULL,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    category TEXT NOT NULL DEFAULT '',
    unit TEXT NOT NULL DEFAULT '',
    location TEXT NOT NULL DEFAULT '',
    system_qty REAL NOT NULL DEFAULT 0,
    counted REAL,
    cost REAL NOT NULL DEFAULT 0,
    note TEXT NOT NULL DEFAULT ''
))";
const char* const kIdxAuditItemsAudit =
    "CREATE INDEX IF NOT EXISTS idx_audit_items_audit ON audit_items (audit_id)";

// The default 'received' suits rows from before the column existed; a transfer that is still under
// way must be inserted with its status given. Direction has no default, so leaving it out makes
// the insert fail.
const char* const kTransfers = R"(CREATE TABLE IF NOT EXISTS transfers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT NOT NULL,
    date TEXT NOT NULL,
    direction TEXT NOT NULL,
    other_company TEXT NOT NULL DEFAULT '',
    items INTEGER NOT NULL DEFAULT 0,
    units REAL NOT NULL DEFAULT 0,
    value REAL NOT NULL DEFAULT 0,
    user_name TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT '',
    status TEXT NOT NULL DEFAULT 'received',
    received_at TEXT NOT NULL DEFAULT '',
    received_by TEXT NOT NULL DEFAULT '',
    cancelled_at TEXT NOT NULL DEFAULT '',
    cancel_reason TEXT NOT NULL DEFAULT ''
))";
// Needs the status column. A table from before step 41 lacks it, so that step adds the column
// first and then creates this same index.
const char* const kIdxTransfersStatus =
    "CREATE INDEX IF NOT EXISTS idx_transfers_status ON transfers (status)";

// There is no product id on the line, only the code, together with name, category, unit and price.
// An id counts within one company's file and would mean a different product in another.
const char* const kTransferItems = R"(CREATE TABLE IF NOT EXISTS transfer_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    transfer_id INTEGER NOT NULL,
    code TEXT NOT NULL,
    name TEXT NOT NULL,
    category TEXT NOT NULL DEFAULT 'General',
    unit TEXT NOT NULL DEFAULT 'Unidad',
    price REAL NOT NULL DEFAULT 0,
    exempt INTEGER NOT NULL DEFAULT 0,
    qty REAL NOT NULL DEFAULT 0,
    cost REAL NOT NULL DEFAULT 0,
    received_qty REAL NOT NULL DEFAULT 0,
    damaged_qty REAL NOT NULL DEFAULT 0,
    note TEXT NOT NULL DEFAULT ''
))";

const char* const kActivityLog = R"(CREATE TABLE IF NOT EXISTS activity_log (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    date TEXT NOT NULL,
    kind TEXT NOT NULL,
    description TEXT NOT NULL DEFAULT '',
    reference TEXT NOT NULL DEFAULT '',
    user_name TEXT NOT NULL DEFAULT ''
))";
// Descending order fits reading the newest entries first; SQLite can also walk the index backwards
// for the oldest.
const char* const kIdxActivityDate =
    "CREATE INDEX IF NOT EXISTS idx_activity_date ON activity_log (date DESC)";

}  // namespace

void CompanyRecordsSchema::createAudits(AppExec& exec) {
    CompanySchema::executeAll(exec, {kAudits, kAuditItems, kIdxAuditItemsAudit});
}

void CompanyRecordsSchema::createPayroll(AppExec& exec) {
    CompanySchema::executeAll(exec, {kEmployees, kPayrollRuns, kPayrollItems, kIdxPayrollItemsRun});
}

void CompanyRecordsSchema::createTransfers(AppExec& exec) {
    CompanySchema::executeAll(exec, {kTransfers, kTransferItems, kIdxTransfersStatus});
}

void CompanyRecordsSchema::createActivityLog(AppExec& exec) {
    CompanySchema::executeAll(exec, {kActivityLog, kIdxActivityDate});
}

// The purchases table isn't part of this group: step 11 calls this method and then adds columns to
// purchases as a table that already exists.
void CompanyRecordsSchema::createSuppliers(AppExec& exec) {
    CompanySchema::executeAll(exec, {kSuppliers, kPurchasePayments});
}

// Quotes and purchase orders arrived in the same step, 14, so they share one method.
void CompanyRecordsSchema::createDocuments(AppExec& exec) {
    CompanySchema::executeAll(exec, {kQuotes, kQuoteItems, kPurchaseOrders, kPurchaseOrderItems});
}

void CompanyRecordsSchema::createExpenses(AppExec& exec) {
    CompanySchema::executeAll(exec, {kExpenseCategories, kExpenses, kIdxExpensesDate});
}

void CompanyRecordsSchema::createLayaways(AppExec& exec) {
    CompanySchema::executeAll(exec, {kLayaways, kLayawayItems, kLayawayPayments,
                                     kIdxLayawayItemsLayaway, kIdxLayawayPayLayaway});
}

void CompanyRecordsSchema::createRepairs(AppExec& exec) {
    CompanySchema::executeAll(exec, {kRepairs, kRepairParts, kRepairEvents, kIdxRepairPartsRepair,
                                     kIdxRepairEventsRepair, kIdxRepairsStatus});
}

// On a file that already has the table this changes nothing, not even when columns are missing;
// steps 11 and 42 add those.
void CompanyRecordsSchema::createPurchases(AppExec& exec) {
    CompanySchema::executeAll(exec, {kPurchases});
}

// The same holds here: older tables get landed_cost in step 42, the unit columns in step 46 and
// variant_id in step 55.
void CompanyRecordsSchema::createPurchaseItems(AppExec& exec) {
    CompanySchema::executeAll(exec, {kPurchaseItems});
}

void CompanyRecordsSchema::createPurchaseCharges(AppExec& exec) {
    CompanySchema::executeAll(exec, {kPurchaseCharges});
}
