/*
 * Seeds a temporary company database, signs a user in and shows the counts page in a host window
 * for tests to drive. The seeding methods write straight to the tables, so a page only knows of
 * rows that were there when it last read them; seed first, then call showPage(). That call sets
 * the page and host pointers that the clicking and waiting methods use, and clickCount() and
 * rowOf() also need a count opened, as openByClick() does. The stored values are read back by SQL,
 * apart from what the page shows.
 */
#include "audits_fixture.h"

#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "data/models/app_user.h"
#include "db/app_exec.h"
#include "db/row.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/audits/audit_tile.h"
#include "ui/audits/audit_view.h"
#include "ui/audits/audits_page.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/app_table_delegate.h"

#include <QTableView>
#include <QTest>

void AuditsTest::SetUp() {
    signInAdmin();
}

void AuditsTest::TearDown() {
    // The host is null when a test showed no page, and deleting null does nothing. A test that
    // deletes the host itself must set it to null, or this line would delete it twice.
    delete host;
    closeAllWindows();
    AuthService::instance().logout();
}

void AuditsTest::signInAdmin() {
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
}

void AuditsTest::signInCashier(const QStringList& permissions) {
    // Takes over from the admin signed in by SetUp(). The user has to be stored first, as the
    // sign-in that follows finds it by the same PIN.
    addTestUser(QStringLiteral("Carla"), AppUser::kCajero, QString::fromLatin1(kCashierPin),
                permissions);
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(kCashierPin)));
}

qint64 AuditsTest::addProduct(const QString& code, const QString& name, double stock, double cost,
                              const QString& category) {
    // The price is twice the cost, so the default cost of 0 also gives a price of 0. Returns the
    // id of the new row, as a seed line's productId or stockOf() takes it.
    return company.db().insert(QStringLiteral("products"),
                               {{QStringLiteral("code"), code},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("stock"), stock},
                                {QStringLiteral("cost"), cost},
                                {QStringLiteral("price"), cost * 2},
                                {QStringLiteral("unit"), QStringLiteral("Unidad")},
                                {QStringLiteral("category"), category}});
}

void AuditsTest::addCategory(const QString& name) {
    company.db().insert(QStringLiteral("categories"), {{QStringLiteral("name"), name}});
}

qint64 AuditsTest::addAudit(const QString& reference, const QList<SeedLine>& lines,
                            const QString& status, const QString& name, const QString& startedAt) {
    AppDb& db = company.db();
    // The count goes in first because each of its lines stores this id.
    const qint64 id =
        db.insert(QStringLiteral("audits"), {{QStringLiteral("reference"), reference},
                                             {QStringLiteral("name"), name},
                                             {QStringLiteral("started_at"), startedAt},
                                             {QStringLiteral("status"), status},
                                             {QStringLiteral("user_name"), QStringLiteral("Ana")}});
    for (const SeedLine& line : lines) {
        // A line without a code takes its name as code. A line not yet counted is stored as NULL,
        // which differs from 0: that means it was counted and none were found.
        db.insert(QStringLiteral("audit_items"),
                  {{QStringLiteral("audit_id"), id},
                   {QStringLiteral("product_id"), line.productId},
                   {QStringLiteral("code"), line.code.isEmpty() ? line.name : line.code},
                   {QStringLiteral("name"), line.name},
                   {QStringLiteral("category"), line.category},
                   {QStringLiteral("unit"), QStringLiteral("Unidad")},
                   {QStringLiteral("system_qty"), line.systemQty},
                   {QStringLiteral("counted"), line.counted ? QVariant(*line.counted) : QVariant()},
                   {QStringLiteral("cost"), line.cost},
                   {QStringLiteral("note"), line.note}});
    }
    return id;
}

AuditsPage* AuditsTest::showPage(int width, int height) {
    page = new AuditsPage;
    host = showHost(page, width, height);
    // EXPECT is used because ASSERT returns without a value and can't stand in a function that
    // returns one. After a failed wait the page is still returned.
    EXPECT_TRUE(waitUntil([this] { return !page->loading(); }));
    EXPECT_TRUE(settle());
    return page;
}

bool AuditsTest::settle() const {
    // The result is kept from before the layouts run, so a timeout is still reported to the
    // caller.
    const bool settled = waitUntil([this] { return page->settled(); });
    // Widgets added to a shown page appear once the event loop runs.
    settleLayouts();
    return settled;
}

void AuditsTest::openByClick(int tile) {
    AuditTile* target = page->tiles().at(tile);
    // Clicks a third of the way across and 12 pixels down instead of in the centre, which is the
    // default: a tile 900 wide is hit at x = 300.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 3, 12));
    ASSERT_TRUE(page->showsAudit());
    ASSERT_TRUE(settle());
}

void AuditsTest::clickCount(int row) {
    QTableView* table = page->view()->list()->table();
    // The actions sit in the last column, so the index follows from the column count.
    const int actions = table->model()->columnCount() - 1;
    const QRect cell = table->visualRect(table->model()->index(row, actions));
    // visualRect() gives viewport coordinates, so the viewport gets the click. The point is
    // measured from the right edge: a cell ending at x = 900 with a padding of 12 would be hit at
    // 872.
    QTest::mouseClick(
        table->viewport(), Qt::LeftButton, {},
        QPoint(cell.right() - AppTableDelegate::kCellPadding - 16, cell.center().y()));
}

int AuditsTest::rowOf(const QString& name) const {
    // Rows are counted among the visible lines, so the result fits clickCount() while the list
    // stays as it is. With duplicate names the first one wins.
    const QList<AuditItem> shown = page->view()->visibleItems();
    for (int row = 0; row < shown.size(); ++row) {
        if (shown.at(row).name == name)
            return row;
    }
    return -1;
}

std::optional<double> AuditsTest::storedCount(qint64 lineId) {
    const QList<Row> rows = company.db().rawQuery(
        QStringLiteral("SELECT counted FROM audit_items WHERE id = ?"), {lineId});
    // A missing line and a line not yet counted both give nullopt; a stored 0 comes back as 0.
    if (rows.isEmpty() || rows.first().value(QStringLiteral("counted")).isNull())
        return std::nullopt;
    return rows.first().toDouble(QStringLiteral("counted"));
}

double AuditsTest::stockOf(qint64 productId) {
    // The product must exist, since first() needs at least one row.
    return company.db()
        .rawQuery(QStringLiteral("SELECT stock FROM products WHERE id = ?"), {productId})
        .first()
        .toDouble(QStringLiteral("stock"));
}
