/*
 * Seeds a temporary company and shows the dashboard over it, so that tests can read cards and
 * texts by title or object name. The seeding methods write through the repositories or straight to
 * the database and share one fixed clock, which dates what they write. Data goes in before
 * showPage(), which sets the page that settle(), card(), textOf() and textsOf() read; until then
 * it is null.
 */
#include "dashboard_page_fixture.h"

#include "data/cash/register_repository.h"
#include "data/catalogue/batch_repository.h"
#include "data/models/held_item.h"
#include "data/models/product.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_kind.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/dashboard/dashboard_kpi_card.h"
#include "ui/dashboard/dashboard_page.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

// Members are built before this body runs, so the temporary company is in place when the business
// kind is loaded.
DashboardPageHarness::DashboardPageHarness() {
    applyKitTheme(false);
    BusinessKind::load();
}

// The body runs before the members are destroyed, so the windows close while the company and the
// clock still exist.
DashboardPageHarness::~DashboardPageHarness() {
    closeAllWindows();
}

// The code joins the first three letters and the stock: "Café molido" with 140 gives "CAF140". Two
// products alike in both get the same code.
qint64 DashboardPageHarness::addProduct(const QString& name, double stock, double minStock) {
    Product p;
    p.code = name.left(3).toUpper() + QString::number(stock);
    p.name = name;
    p.stock = stock;
    p.minStock = minStock;
    p.type = Product::kTypeProduct;
    p.price = 100;
    p.cost = 50;
    return company.db().insert(QStringLiteral("products"), p.toMap());
}

// The sale takes its time from the clock, which is moved to `when` and then put back to what it
// showed. A productId of 0 makes a free sale tied to no product.
qint64 DashboardPageHarness::sell(const QDateTime& when, double amount, qint64 productId) {
    const QDateTime now = clock.now();
    clock.set(when);
    SaleItem item;
    item.productId = productId > 0 ? std::optional<qint64>(productId) : std::nullopt;
    item.code = QStringLiteral("V");
    item.name = productId > 0 ? QStringLiteral("Café molido") : QStringLiteral("Venta libre");
    item.qty = 1;
    item.price = amount;
    const Sale sale = SaleRepository().create(std::nullopt, {item});
    clock.set(now);
    return *sale.id;
}

// Two units at half the amount each, so 180 is held as 2 x 90.
void DashboardPageHarness::holdOrder(double amount) {
    HeldItem item;
    item.code = QStringLiteral("H");
    item.name = QStringLiteral("Pedido");
    item.qty = 2;
    item.price = amount / 2;
    HeldOrderRepository().save({item}, QStringLiteral("Mesa 1"), QStringLiteral("Ana"));
}

void DashboardPageHarness::addBatch(const QString& code, const QDate& expiry) {
    BatchRepository().create(code, expiry.toString(Qt::ISODate), QStringLiteral("Leche"),
                             std::nullopt, 5);
}

void DashboardPageHarness::seedBusy() {
    const qint64 coffee = addProduct(QStringLiteral("Café molido"), 140, 10);
    addProduct(QStringLiteral("Azúcar"), 2, 10);
    addProduct(QStringLiteral("Sal"), 0, 5);
    addProduct(QStringLiteral("Arroz"), 80);
    // From 1,320 six days ago down to 300 today, one sale a day. With the free sale of 245.50
    // below, today adds up to 545.50.
    for (int back = 6; back >= 0; --back)
        sell(at(today().addDays(-back), 10), 300 + back * 170, coffee);
    sell(at(today(), 12), 245.5);
    addBatch(QStringLiteral("L-1"), today().addDays(-2));
    addBatch(QStringLiteral("L-2"), today().addDays(5));
    RegisterRepository().open(1, QStringLiteral("Ana"), 500);
}

DashboardPage* DashboardPageHarness::showPage(int width, int height, bool wait) {
    page = new DashboardPage([this](const QString& module) { moduleCalls << module; });
    host = showHost(page, width, height);
    if (wait)
        settle();
    return page;
}

// Waits for the spinner and the state's reads alike, since a change of period may be busy without
// a spinner. A timeout marks the test as failed but does not stop it.
void DashboardPageHarness::settle() const {
    EXPECT_TRUE(waitUntil([this] { return !page->showsSpinner() && !page->state().busy(); }));
    settleLayouts();
}

// Null when no card has that title, so a test can tell which cards are shown.
DashboardKpiCard* DashboardPageHarness::card(const QString& title) const {
    for (DashboardKpiCard* card : page->kpiCards())
        if (card->title() == title)
            return card;
    return nullptr;
}

QString DashboardPageHarness::textOf(const QString& objectName) const {
    const QStringList texts = textsOf(objectName);
    return texts.isEmpty() ? QString() : texts.first();
}

QStringList DashboardPageHarness::textsOf(const QString& objectName) const {
    QStringList texts;
    for (QWidget* widget : page->findChildren<QWidget*>(objectName)) {
        // Visibility is asked relative to the page, so a widget hidden inside it is left out.
        if (!widget->isVisibleTo(page))
            continue;
        if (auto* label = qobject_cast<AppLabel*>(widget))
            texts << label->fullText();
        else if (auto* pill = qobject_cast<AppPill*>(widget))
            texts << pill->text();
        else
            texts << visibleTexts(widget);
    }
    return texts;
}
