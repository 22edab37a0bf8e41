/*
 * Implements the fixture the table tests share: a signed-in session with the "Mesas" module saved,
 * helpers that write tables, products and orders straight to the database, and helpers that find
 * and click cards on the page. The page helpers work on the member page, so showPage(),
 * showRoomAndCounter() or the test itself must set it first. Data written after the page has
 * loaded needs reload() before the cards can be relied on.
 */
#include "tables_fixture.h"

#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "data/cash/register_repository.h"
#include "data/models/product.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/table_repository.h"
#include "data/settings/optional_modules.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/pos/pos_screen.h"
#include "ui/tables/table_card.h"
#include "ui/tables/tables_page.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

void TablesTest::SetUp() {
    applyKitTheme(false);
    // AuthService is one instance for the whole process, so a user left by an earlier test is
    // cleared before signing in.
    AuthService::instance().resetForTesting();
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
    OptionalModules::save({QStringLiteral("Mesas")});
}

// gtest runs this before the members are destroyed, so the windows are closed while the company's
// database still exists.
void TablesTest::TearDown() {
    closeAllWindows();
    AuthService::instance().resetForTesting();
}

qint64 TablesTest::addTable(const QString& name, const QString& zone, int seats) {
    DiningTable table;
    table.name = name;
    table.zone = zone;
    table.seats = seats;
    return *TableRepository().create(table).id;
}

qint64 TablesTest::addProduct(const QString& code, const QString& name, double price, bool drink) {
    Product product;
    product.code = code;
    product.name = name;
    product.price = price;
    product.stock = 100;
    Row row = product.toMap();
    // The flag is added to the row by hand as 1 for a drink and 0 otherwise.
    row.insert(QStringLiteral("skip_kitchen"), qint64(drink ? 1 : 0));
    return company.db().insert(QStringLiteral("products"), row);
}

HeldItem TablesTest::line(qint64 productId, const QString& name, double qty, double price,
                          const QString& note) {
    HeldItem item;
    item.productId = productId;
    // The line's code is the product id as text, not the code given to addProduct(): product 7,
    // added as "P1", gets "7".
    item.code = QString::number(productId);
    item.name = name;
    item.qty = qty;
    item.price = price;
    item.note = note;
    return item;
}

// Saves the order first, since assigning it to the table needs its id. Returns the order's id, not
// the table's, which is what sendRound() and remove() take.
qint64 TablesTest::seat(qint64 tableId, const QString& name, const QList<HeldItem>& lines) {
    const qint64 order = HeldOrderRepository().save(lines, name, QStringLiteral("Ana"));
    TableRepository().assignTable(order, tableId);
    return order;
}

void TablesTest::openRegister() {
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 500);
}

// Gives the newest entry of that kind, highest id first, as "description @user", or an empty
// string when there is none.
QString TablesTest::lastActivity(const QString& kind) {
    const Rows rows = company.db().rawQuery(
        QStringLiteral("SELECT description, user_name FROM activity_log WHERE kind = ? ORDER BY "
                       "id DESC LIMIT 1"),
        {kind});
    return rows.isEmpty()
               ? QString()
               : rows.first().toText(QStringLiteral("description")) + QStringLiteral(" @") +
                     rows.first().toText(QStringLiteral("user_name"));
}

// The name is joined into the SQL because a placeholder cannot stand for a table. COUNT(*) gives
// one row even for an empty table, so first() has a row to read.
qint64 TablesTest::countOf(const QString& table) {
    return company.db()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)
        .first()
        .toInt(QStringLiteral("n"));
}

TablesPage* TablesTest::showPage(int width, int height) {
    page = new TablesPage([](const QString&) {});
    showHost(page, width, height);
    // EXPECT is used because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(waitUntil([this] { return !page->loading(); }));
    settleLayouts();
    return page;
}

std::pair<QStackedWidget*, PosScreen*> TablesTest::showRoomAndCounter() {
    auto* stack = new QStackedWidget;
    auto* pos = new PosScreen;
    // The callback runs after this function has returned, so it copies the two pointers instead of
    // referring to the locals.
    page = new TablesPage([stack, pos](const QString& label) {
        if (label == "POS")
            stack->setCurrentWidget(pos);
    });
    stack->addWidget(page);
    stack->addWidget(pos);
    stack->setCurrentWidget(page);
    showHost(stack, 1366, 768);
    EXPECT_TRUE(waitUntil([this] { return !page->loading(); }));
    settleLayouts();
    return {stack, pos};
}

void TablesTest::reload() const {
    page->load();
    settleLayouts();
}

TableCard* TablesTest::card(const QString& tableName) const {
    settleLayouts();
    for (auto* candidate : page->findChildren<TableCard*>(QStringLiteral("table:") + tableName))
        if (candidate->isVisible())
            return candidate;
    return nullptr;
}

// Gives nullptr both when the card is missing and when it has no such button, so an expected
// nullptr does not tell the two apart.
QPushButton* TablesTest::cardButton(const QString& tableName, const QString& text) const {
    TableCard* found = card(tableName);
    return found ? buttonWithText(found, text) : nullptr;
}

void TablesTest::tap(const QString& tableName) const {
    TableCard* found = card(tableName);
    ASSERT_NE(found, nullptr) << tableName.toStdString();
    // Clicks the card near its top edge, centred: on a card 190 wide that is the point (95, 8).
    QTest::mouseClick(found, Qt::LeftButton, {}, QPoint(found->width() / 2, 8));
    settleLayouts();
}

void TablesTest::press(const QString& tableName, const QString& text) const {
    QPushButton* button = cardButton(tableName, text);
    ASSERT_NE(button, nullptr) << tableName.toStdString() << " / " << text.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    settleLayouts();
}

// A reference cannot be null, so an unknown name throws; gtest reports the exception as a failure
// of the running test.
const TableState& TablesTest::stateOf(const QString& tableName) const {
    for (const TableState& state : page->floor())
        if (state.table.name == tableName)
            return state;
    throw std::runtime_error("no such table on the floor");
}
