/*
 * Seeds a temporary company with a small trading day and drives the reports page over it for the
 * suites built on the harness. The constructor resets what lives in memory, the seeding methods
 * write sales through the repository and rows such as purchases and transfers straight into their
 * tables, and showPage then opens the page and waits until it has loaded. seedDay has to come
 * first where another seed looks up its products or its first sale. They all share the fixed
 * clock: a seed that moves it puts it back at 18:00.
 */
#include "reports_page_fixture.h"

#include "core/date_time_text.h"
#include "data/finance/expense_repository.h"
#include "data/models/product.h"
#include "data/models/return_item.h"
#include "data/models/stock_move.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_options.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "db/app_exec.h"
#include "support/sample_line.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_tab_row.h"
#include "ui/shared/text/app_label.h"

#include <QTest>

namespace {

// sampleLine is given no product id, so it is set here; the id is what ties the sold line to its
// row in products.
SaleItem lineOf(qint64 productId, const QString& code, double qty, double price,
                bool exempt = false) {
    SaleItem item = sampleLine<SaleItem>(code, qty, price, exempt);
    item.productId = productId;
    return item;
}

}  // namespace

// Returns the new row's id, which the seeds use to link sale lines and recipes. The row is always
// a plain, stocked product: a caller that needs it exempt, with another unit or as a combo updates
// it afterwards.
qint64 addProduct(AppExec& db, const QString& code, double price, double cost) {
    Product p;
    p.code = code;
    p.name = QStringLiteral("Producto ") + code;
    p.stock = 100;
    p.type = Product::kTypeProduct;
    p.price = price;
    p.cost = cost;
    return db.insert(QStringLiteral("products"), p.toMap());
}

// The lines are found by object name at any depth. If the widgets were renamed the list would come
// back empty, with no failure of its own.
QStringList statementLines(QWidget* within) {
    QStringList lines;
    for (QWidget* line : within->findChildren<QWidget*>(QStringLiteral("statementLine")))
        lines << visibleTexts(line).replace(u'\n', QStringLiteral(" | "));
    return lines;
}

// The clock is declared before the company, so the company is already created at the fixed time. A
// test that wants another rate than 15 overwrites it after this runs and before it seeds.
ReportsPageHarness::ReportsPageHarness() {
    applyKitTheme(false);
    // The kind and the modules live in memory: read the new company's own,
    // whatever a test before switched.
    BusinessKind::load();
    OptionalModules::load();
    company.db().update(QStringLiteral("business"), {{QStringLiteral("tax_rate"), 15.0}},
                        QStringLiteral("id = 1"));
}

// The windows close here because the members are destroyed only after this body: the page still
// has its company, its clock and the moduleCalls list its callback writes to.
ReportsPageHarness::~ReportsPageHarness() {
    closeAllWindows();
}

// Gross is 148.50 + 460 + 115 = 723.50, ISV 13.50 + 60 + 15 = 88.50 and cost 50 + 20 + 120 + 50 =
// 240. The voided sale and the tip are in none of them. Changing one price, quantity or cost here
// moves the figures that suites compare against.
void ReportsPageHarness::seedDay() {
    AppExec& db = company.db();
    const qint64 a = addProduct(db, QStringLiteral("A"), 115, 50);
    const qint64 b = addProduct(db, QStringLiteral("B"), 25, 10);
    const qint64 c = addProduct(db, QStringLiteral("C"), 5, 5);
    const qint64 x = addProduct(db, QStringLiteral("X"), 40, 20);
    db.update(QStringLiteral("products"), {{QStringLiteral("exempt"), qint64(1)}},
              QStringLiteral("id = ?"), {b});
    const qint64 customer =
        db.insert(QStringLiteral("customers"), {{QStringLiteral("name"), QStringLiteral("Marta")}});
    SaleRepository sales;
    SaleOptions s1;
    // The lines add up to 115 + 2 x 25 = 165, so this is 10% off: A comes down to 103.50, with
    // 13.50 of ISV inside, and each B to 22.50.
    s1.discount = 16.50;
    // The sales are given no date of their own, so the clock is moved before each one to spread
    // them over the day.
    clock.set(at(today(), 9));
    const Sale first =
        sales.create(std::nullopt, {lineOf(a, "A", 1, 115), lineOf(b, "B", 2, 25, true)}, s1);
    clock.set(at(today(), 10));
    // Two boxes at 230 are 460, with 60 of ISV inside. They take 2 x 12 = 24 units of C, which
    // cost 24 x 5 = 120.
    SaleItem packs = lineOf(c, "C", 2, 230);
    packs.unitName = QStringLiteral("Caja");
    packs.unitFactor = 12;
    SaleOptions s2;
    // Paying 100 of 460 leaves 360 owed, which is why this sale carries a customer and the others
    // do not.
    s2.paid = 100;
    sales.create(customer, {packs}, s2);
    clock.set(at(today(), 11));
    const Sale voided = sales.create(std::nullopt, {lineOf(x, "X", 1, 40)});
    sales.voidSale(QStringLiteral("cobrada dos veces"), *voided.id, 1, QStringLiteral("Ana"));
    clock.set(at(today(), 12));
    SaleOptions s4;
    s4.tip = 10;
    sales.create(std::nullopt, {lineOf(a, "A", 1, 115)}, s4);
    clock.set(at(today(), 15));
    ReturnItem back;
    back.productId = b;
    back.code = QStringLiteral("B");
    back.name = QStringLiteral("Producto B");
    back.qty = 1;
    // What was really paid for one B after the 10% discount, not its price of 25.
    back.price = 22.50;
    back.exempt = true;
    ReturnRepository().create({back}, QStringLiteral("dañado"), QStringLiteral("Efectivo"),
                              *first.id, first.reference, 1, QStringLiteral("Ana"));
    // Back to the harness's own hour, so a page opened next sees every sale as already past.
    clock.set(at(today(), 18));
}

// Needs the A and B of seedDay: idOf takes the first row of its query without checking that there
// is one.
void ReportsPageHarness::seedPurchase(double taxedTotal) {
    AppExec& db = company.db();
    const auto idOf = [&db](const QString& code) {
        return db.rawQuery(QStringLiteral("SELECT id FROM products WHERE code = ?"), {code})
            .first()
            .value(QStringLiteral("id"));
    };
    const struct {
        QVariant productId;
        QString code;
        double total;
    } lines[] = {
        {idOf(QStringLiteral("A")), QStringLiteral("A"), taxedTotal},
        {idOf(QStringLiteral("B")), QStringLiteral("B"), 50},
        {QVariant(), QStringLiteral("SUELTO"), 23},
    };
    // Has to match the lines above, 115 + 50 + 23 = 188 by default. It is also stored as paid, so
    // the purchase leaves no debt.
    const double total = taxedTotal + 50 + 23;
    const qint64 id = db.insert(QStringLiteral("purchases"),
                                {{QStringLiteral("reference"), QStringLiteral("C-1")},
                                 {QStringLiteral("date"), DateTimeText::isoLocal(at(today(), 16))},
                                 {QStringLiteral("supplier"), QStringLiteral("Distribuidora")},
                                 {QStringLiteral("total"), total},
                                 {QStringLiteral("paid"), total}});
    for (const auto& line : lines)
        db.insert(QStringLiteral("purchase_items"), {{QStringLiteral("purchase_id"), id},
                                                     {QStringLiteral("product_id"), line.productId},
                                                     {QStringLiteral("code"), line.code},
                                                     {QStringLiteral("name"), line.code},
                                                     {QStringLiteral("qty"), 1.0},
                                                     {QStringLiteral("cost"), line.total},
                                                     {QStringLiteral("total"), line.total},
                                                     {QStringLiteral("landed_cost"), line.total}});
}

// Run it after seedDay: the shelves are matched by product code, and an update that finds no row
// changes nothing.
void ReportsPageHarness::placeProducts() {
    AppExec& db = company.db();
    const struct {
        const char* code;
        const char* location;
        const char* brand;
        // C starts with 100 and seedDay sells 24 units of it, so the 76 left fall under the
        // minimum of 80. The other products have a minimum of 0.
        double minStock;
    } shelves[] = {{"A", "Pasillo 1", "Acme", 0},
                   {"B", "Pasillo 1", "", 0},
                   {"C", "Bodega", "", 80},
                   {"X", "", "", 0}};
    for (const auto& shelf : shelves)
        db.update(QStringLiteral("products"),
                  {{QStringLiteral("location"), QString::fromUtf8(shelf.location)},
                   {QStringLiteral("brand"), QString::fromUtf8(shelf.brand)},
                   {QStringLiteral("min_stock"), shelf.minStock}},
                  QStringLiteral("code = ?"), {QString::fromUtf8(shelf.code)});
    Product service;
    service.code = QStringLiteral("S1");
    service.name = QStringLiteral("Instalación");
    service.type = Product::kTypeService;
    service.price = 150;
    db.insert(QStringLiteral("products"), service.toMap());
}

// Needs the X of seedDay for the stock move. The purchase line itself names X by code only and
// stores no product_id.
void ReportsPageHarness::seedLandedPurchase() {
    AppExec& db = company.db();
    const QString day = DateTimeText::isoLocal(at(today(), 16));
    const qint64 id = db.insert(QStringLiteral("purchases"),
                                {{QStringLiteral("reference"), QStringLiteral("C-2")},
                                 {QStringLiteral("date"), day},
                                 {QStringLiteral("supplier"), QStringLiteral("Bodega Central")},
                                 {QStringLiteral("total"), 200.0},
                                 {QStringLiteral("paid"), 120.0},
                                 {QStringLiteral("status"), QStringLiteral("credit")}});
    db.insert(QStringLiteral("purchase_items"), {{QStringLiteral("purchase_id"), id},
                                                 {QStringLiteral("code"), QStringLiteral("X")},
                                                 {QStringLiteral("name"), QStringLiteral("X")},
                                                 {QStringLiteral("qty"), 10.0},
                                                 {QStringLiteral("cost"), 20.0},
                                                 {QStringLiteral("total"), 200.0},
                                                 {QStringLiteral("landed_cost"), 24.0}});
    const QVariant product = db.rawQuery(QStringLiteral("SELECT id FROM products WHERE code = 'X'"))
                                 .first()
                                 .value(QStringLiteral("id"));
    db.insert(QStringLiteral("stock_moves"), {{QStringLiteral("product_id"), product},
                                              {QStringLiteral("code"), QStringLiteral("X")},
                                              {QStringLiteral("date"), day},
                                              {QStringLiteral("kind"), MoveKind::manual},
                                              {QStringLiteral("qty"), -1.0}});
}

// The expense carries its own date, so it can fall on any day without moving the clock. The
// category doubles as the description.
void ReportsPageHarness::addExpense(const QDate& day, double amount, const QString& category) {
    Expense expense;
    expense.date = at(day, 9);
    expense.amount = amount;
    expense.description = category;
    expense.category = category;
    expense.method = QStringLiteral("Transferencia");
    ExpenseRepository().create(expense);
}

void ReportsPageHarness::setShortagesModule(bool on) {
    QStringList keys = OptionalModules::enabled();
    // Removed first in both cases, so switching it on twice still leaves the key once. The other
    // enabled modules are kept as they were.
    keys.removeAll(ReportsPageState::kShortagesModule);
    if (on)
        keys << ReportsPageState::kShortagesModule;
    OptionalModules::save(keys);
}

// One dish uses 0.25 x 12 + 1 x 6 = 9 of ingredients. The four sold use 1 lb of flour and 4 of
// cheese, 36 in all, against 100 charged.
void ReportsPageHarness::seedRecipeSale() {
    AppExec& db = company.db();
    const qint64 flour = addProduct(db, QStringLiteral("HARINA"), 15, 12);
    db.update(QStringLiteral("products"), {{QStringLiteral("unit"), QStringLiteral("lb")}},
              QStringLiteral("id = ?"), {flour});
    const qint64 cheese = addProduct(db, QStringLiteral("QUESILLO"), 8, 6);
    db.update(QStringLiteral("products"), {{QStringLiteral("unit"), QString()}},
              QStringLiteral("id = ?"), {cheese});
    const qint64 dish = addProduct(db, QStringLiteral("PUPUSA"), 25, 0);
    // addProduct creates plain products, so the dish becomes a combo here. This and its parts are
    // written before the sale, so the recipe is complete when the dish is sold.
    db.update(QStringLiteral("products"), {{QStringLiteral("type"), Product::kTypeCombo}},
              QStringLiteral("id = ?"), {dish});
    const struct {
        qint64 id;
        QString code;
        double qty;
    } parts[] = {{flour, QStringLiteral("HARINA"), 0.25}, {cheese, QStringLiteral("QUESILLO"), 1}};
    for (const auto& part : parts)
        db.insert(QStringLiteral("combo_items"), {{QStringLiteral("combo_id"), dish},
                                                  {QStringLiteral("product_id"), part.id},
                                                  {QStringLiteral("code"), part.code},
                                                  {QStringLiteral("name"), part.code},
                                                  {QStringLiteral("qty"), part.qty}});
    clock.set(at(today(), 13));
    SaleRepository().create(std::nullopt, {lineOf(dish, QStringLiteral("PUPUSA"), 4, 25)});
    clock.set(at(today(), 18));
}

// Only the lines' promotion name and list price change; what was charged stays. A goes from 130 to
// 115, 15 less, and B from 30 to 25, which is 10 less over its two units.
void ReportsPageHarness::seedPromotions() {
    AppExec& db = company.db();
    const struct {
        QString code;
        QString promo;
        double listPrice;
    } lines[] = {{QStringLiteral("A"), QStringLiteral("Martes de herramientas"), 130},
                 {QStringLiteral("B"), QStringLiteral("2x1 en clavos"), 30}};
    // The lowest id is seedDay's first sale only if no other seed sold something before it.
    const qint64 first = db.rawQuery(QStringLiteral("SELECT MIN(id) AS id FROM sales"))
                             .first()
                             .toInt(QStringLiteral("id"));
    for (const auto& line : lines)
        db.update(
            QStringLiteral("sale_items"),
            {{QStringLiteral("promo"), line.promo}, {QStringLiteral("list_price"), line.listPrice}},
            QStringLiteral("sale_id = ? AND code = ?"), {first, line.code});
}

// Values are units by the cost of 5 that the items carry: 50, 20 and 30. The first transfer has 2
// of its 10 units not received, the second has none missing, and the third is still only sent, so
// its received 0 is no loss.
void ReportsPageHarness::seedTransfers() {
    AppExec& db = company.db();
    const struct {
        QString branch;
        QString direction;
        QString status;
        double qty;
        double received;
        double damaged;
    } transfers[] = {
        {QStringLiteral("Sucursal Centro"), QStringLiteral("out"), QStringLiteral("received"), 10,
         8, 1},
        {QStringLiteral("Sucursal Centro"), QStringLiteral("in"), QStringLiteral("received"), 4, 4,
         0},
        {QStringLiteral("Sucursal Norte"), QStringLiteral("out"), QStringLiteral("sent"), 6, 0, 0},
    };
    int number = 0;
    for (const auto& t : transfers) {
        const qint64 id =
            db.insert(QStringLiteral("transfers"),
                      {{QStringLiteral("reference"),
                        QString(QStringLiteral("TR-") + QString::number(++number))},
                       {QStringLiteral("date"), DateTimeText::isoLocal(at(today(), 8))},
                       {QStringLiteral("direction"), t.direction},
                       {QStringLiteral("other_company"), t.branch},
                       {QStringLiteral("units"), t.qty},
                       {QStringLiteral("value"), t.qty * 5},
                       {QStringLiteral("status"), t.status}});
        db.insert(QStringLiteral("transfer_items"), {{QStringLiteral("transfer_id"), id},
                                                     {QStringLiteral("code"), QStringLiteral("A")},
                                                     {QStringLiteral("name"), QStringLiteral("A")},
                                                     {QStringLiteral("qty"), t.qty},
                                                     {QStringLiteral("cost"), 5.0},
                                                     {QStringLiteral("received_qty"), t.received},
                                                     {QStringLiteral("damaged_qty"), t.damaged}});
    }
}

// Each call builds a new page and overwrites page and host without closing the earlier window. A
// test that shows several calls closeAllWindows between them.
ReportsPage* ReportsPageHarness::showPage(int width, int height) {
    page = new ReportsPage([this](const QString& module) { moduleCalls << module; });
    host = showHost(page, width, height);
    settle();
    return page;
}

// Three flags are watched because the page's data and its chart load separately. Layouts are
// settled last, once the data that sizes them is in. A timeout is reported but does not stop the
// test.
void ReportsPageHarness::settle() const {
    EXPECT_TRUE(waitUntil([this] {
        return !page->state().loading() && !page->state().loadBusy() &&
               !page->state().chartLoading();
    }));
    settleLayouts();
}

// The click lands 14 pixels from the left edge at half the height, so a widget narrower than that
// would be missed. A null button fails the test, though only this function returns.
void ReportsPageHarness::click(QWidget* button) const {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(14, button->height() / 2));
}

// A new range starts a load, so this waits for it. To catch the page while loading, use click on
// the chip instead.
void ReportsPageHarness::clickChip(ReportRange range) const {
    click(page->rangeChip(range));
    settle();
}

// Relies on tabButtons following the order of the state's tabs, as the index found in one is used
// in the other. A key that is not offered fails the test without stopping it.
void ReportsPageHarness::clickTab(const QString& key) const {
    const QList<ReportTab> tabs = page->state().tabs();
    for (qsizetype i = 0; i < tabs.size(); ++i)
        if (tabs[i].key == key) {
            click(page->tabButtons().at(i));
            settleLayouts();
            return;
        }
    ADD_FAILURE() << "no tab " << key.toStdString();
}

QStringList ReportsPageHarness::figures() const {
    return statCardFigures(page->view());
}

QString ReportsPageHarness::figureOf(const QString& label) const {
    // The comma ends the label, so "ISV" matches "ISV, caption: 88.50" but not a card whose label
    // merely begins with ISV. An empty string means no card has that label.
    for (const QString& figure : figures())
        if (figure.startsWith(label + u','))
            return figure;
    return {};
}

QString ReportsPageHarness::periodText() const {
    return page->periodLabel()->fullText();
}
