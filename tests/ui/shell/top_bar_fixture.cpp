/*
 * Fills the temporary company with the data behind the top bar's alerts and searches, and offers
 * helpers to find and drive its panel and palette. Rows go in through repositories or straight
 * into the tables. Alert dates are counted from the fixture's clock, so that what is overdue or
 * expiring does not depend on the day the tests run. Seeding adds rows only; waitForAlerts() then
 * waits for a shell that is already shown to finish building its feed.
 */
#include "top_bar_fixture.h"

#include "backup/backup_service.h"
#include "backup/backup_settings.h"
#include "core/date_time_text.h"
#include "data/catalogue/batch_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/company/company_registry.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "fiscal/fiscal_service.h"
#include "support/wait_until.h"
#include "ui/shell/alert_feed.h"
#include "ui/shell/alert_panel.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/command_palette.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

void TopBarTest::TearDown() {
    ShellTest::TearDown();
    // Unloaded last, once the base has deleted the windows that may still use the registry.
    CompanyRegistry::unload();
}

namespace {

// Changes the stored range of this kind, so one must already exist. `next` may lie past `end`,
// which describes a range that is used up.
void useRange(const QString& kind, qint64 next, qint64 end, const QDate& deadline) {
    FiscalRange range = *FiscalService::instance().of(kind);
    range.cai = QStringLiteral("ABC123-DEF456");
    range.rangeFrom = 1;
    range.rangeTo = end;
    range.nextNumber = next;
    range.limitDate = DateTimeText::day(deadline);
    FiscalService::instance().save(range);
}

}  // namespace

void TopBarTest::addProduct(const QString& name, double stock, double minStock, double price) {
    Product product;
    // Padded to four digits, so the first product is "P0001". The counter is shared with
    // addOpenAudit(), so codes are unique but may skip numbers.
    product.code = QStringLiteral("P%1").arg(++rows_, 4, 10, QLatin1Char('0'));
    product.name = name;
    product.stock = stock;
    product.minStock = minStock;
    product.price = price;
    ProductRepository().create(product);
}

void TopBarTest::addCustomer(const QString& name, const QString& phone, int creditDays) {
    company.db().insert(QStringLiteral("customers"), {{QStringLiteral("name"), name},
                                                      {QStringLiteral("phone"), phone},
                                                      {QStringLiteral("credit_days"), creditDays}});
}

void TopBarTest::addSale(const QString& reference, const QString& status) {
    // Only the "credit" status leaves the sale unpaid; any other counts the full 115 as paid. The
    // date is fixed, so tests can expect its exact text.
    company.db().insert(QStringLiteral("sales"),
                        {{QStringLiteral("reference"), reference},
                         {QStringLiteral("date"),
                          DateTimeText::isoLocal(QDateTime(QDate(2026, 3, 7), QTime(9, 30)))},
                         {QStringLiteral("subtotal"), 100.0},
                         {QStringLiteral("total"), 115.0},
                         {QStringLiteral("paid"), status == QStringLiteral("credit") ? 0.0 : 115.0},
                         {QStringLiteral("payment_method"), QStringLiteral("Tarjeta")},
                         {QStringLiteral("status"), status}});
}

void TopBarTest::addOpenAudit() {
    company.db().insert(QStringLiteral("audits"),
                        {{QStringLiteral("reference"), QStringLiteral("AUD-%1").arg(++rows_)},
                         {QStringLiteral("started_at"), DateTimeText::isoLocalNow()}});
}

// Seeds one case for each kind of alert, with a second set added when `twelve` is true.
void TopBarTest::seedAlerts(bool twelve) {
    const QDate today = clock_.now().date();
    const QDateTime now = clock_.now();
    // Two products with no stock and one that has some but is under its minimum: 2 of 5.
    addProduct(QStringLiteral("Café"), 0, 5);
    addProduct(QStringLiteral("Azúcar"), 0, 5);
    addProduct(QStringLiteral("Frijoles"), 2, 5);
    // One batch expired two days ago and the other expires in three days, so both sides of the
    // date are covered.
    BatchRepository().create(QStringLiteral("L1"), DateTimeText::day(today.addDays(-2)),
                             QStringLiteral("Leche"), {}, 1);
    BatchRepository().create(QStringLiteral("L2"), DateTimeText::day(today.addDays(3)),
                             QStringLiteral("Yogur"), {}, 1);
    Business business = BusinessRepository().get();
    business.sarEnabled = true;
    BusinessRepository().update(business);
    // Spent and expired at once: the next number, 101, is past the last, 100, and the deadline was
    // yesterday.
    useRange(FiscalRange::kInvoice, 101, 100, today.addDays(-1));
    company.db().insert(QStringLiteral("purchases"),
                        {{QStringLiteral("reference"), QStringLiteral("C-1")},
                         {QStringLiteral("date"), DateTimeText::isoLocal(now.addDays(-60))},
                         {QStringLiteral("total"), 500.0},
                         {QStringLiteral("status"), QStringLiteral("credit")}});
    addOpenAudit();
    if (!twelve)
        return;
    // Still usable, unlike the invoice range: 51 to 100 leaves 50 numbers, and the deadline is
    // today itself.
    useRange(FiscalRange::kCreditNote, 51, 100, today);
    company.db().insert(QStringLiteral("sales"),
                        {{QStringLiteral("reference"), QStringLiteral("V-9")},
                         {QStringLiteral("date"), DateTimeText::isoLocal(now.addDays(-45))},
                         {QStringLiteral("subtotal"), 80.0},
                         {QStringLiteral("total"), 80.0},
                         {QStringLiteral("status"), QStringLiteral("credit")}});
}

void TopBarTest::seedNothingToDo() {
    QFile backup(QDir(BackupService::instance().defaultDir()).filePath(QStringLiteral("hoy.db")));
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    backup.write("copia");
    // Qt sets a file's time only while the file is open, so this comes before close(). It makes
    // the backup as recent as the fixture's clock.
    ASSERT_TRUE(backup.setFileTime(clock_.now(), QFileDevice::FileModificationTime));
    backup.close();
    // An extra folder and a recent copy outside the PC are recorded too, so that neither is left
    // to ask for.
    BackupSettings::setExtraDir(QDir::tempPath());
    BackupSettings::setLastOffsite(clock_.now());
}

void TopBarTest::removeBackups() {
    QDir folder(BackupService::instance().defaultDir());
    // Looks only at .db files directly in the folder, the kind that seedNothingToDo() writes.
    for (const QString& name : folder.entryList({QStringLiteral("*.db")}, QDir::Files))
        ASSERT_TRUE(folder.remove(name));
}

void TopBarTest::waitForAlerts() const {
    // A timeout is recorded as a failure but the test goes on. The shell must already be shown, as
    // `shell` is read without a check.
    EXPECT_TRUE(waitUntil([this] { return !shell->alertFeed()->building(); }));
    settle();
}

AlertPanel* TopBarTest::openPanel() const {
    // Only looks for a panel and opens nothing; null when the window has none.
    return window->findChild<AlertPanel*>();
}

CommandPalette* TopBarTest::openPalette() const {
    return window->findChild<CommandPalette*>();
}

void TopBarTest::typeInPalette(CommandPalette* palette, const QString& text) {
    palette->field()->clear();
    QTest::keyClicks(palette->field(), text);
    // Waits for the pause after typing to pass, not for the results: a test that reads the hits
    // must also wait for loading to end.
    EXPECT_TRUE(QTest::qWaitFor([palette] { return !palette->searchPending(); }));
}
