/*
 * Seeds products and sales straight into the temporary company's tables and reads the restock page
 * back as a user sees it. Seeding comes before showPage, which builds the page, waits for its read
 * and settles the layout; the cell, name and figure helpers then look through the page it stored.
 * Sale dates are counted back from the harness's fixed now, so they do not depend on the day the
 * tests run.
 */
#include "restock_page_fixture.h"

#include "core/date_time_text.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/restock/restock_page.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"

#include <QAbstractButton>
#include <QTableView>
#include <QTest>

namespace {

// Looks a cell up by what the user reads, so tests survive a reordering of rows or columns. With
// two products of one name the first row wins.
template <typename T>
AppCell cellOf(const AppDataList<T>* list, const QString& name, const QString& header) {
    const QList<T>& rows = list->rows();
    int row = 0;
    while (row < rows.size() && rows.at(row).name != name)
        ++row;
    const QAbstractItemModel* model = list->table()->model();
    for (int column = 0; row < rows.size() && column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return list->cellAt(row, column);
    // Reached when either the row or the column is missing. The failure is not fatal: the test
    // goes on with an empty cell.
    ADD_FAILURE() << "no cell " << header.toStdString() << " for " << name.toStdString();
    return {};
}

template <typename T>
QStringList namesOf(const AppDataList<T>* list) {
    QStringList names;
    for (const T& row : list->rows())
        names << row.name;
    return names;
}

}  // namespace

// The window goes before the members are destroyed, so the page is not left on screen over a
// company that has been closed.
RestockPageHarness::~RestockPageHarness() {
    delete host;
    closeAllWindows();
}

// An empty code falls back to the name, which keeps codes distinct as long as the names are. The
// price is the cost plus 40%.
qint64 RestockPageHarness::addProduct(const SeedProduct& product) {
    return company.db().insert(
        QStringLiteral("products"),
        {{QStringLiteral("code"), product.code.isEmpty() ? product.name : product.code},
         {QStringLiteral("name"), product.name},
         {QStringLiteral("stock"), product.stock},
         {QStringLiteral("cost"), product.cost},
         {QStringLiteral("price"), product.cost * 1.4},
         {QStringLiteral("min_stock"), product.minStock},
         {QStringLiteral("unit"), QStringLiteral("Unidad")},
         {QStringLiteral("category"), product.category},
         {QStringLiteral("type"), product.type}});
}

qint64 RestockPageHarness::sell(qint64 productId, double qty, double daysAgo, bool voided) {
    AppDb& db = company.db();
    // Takes fractions of a day: 0.5 becomes 43,200 seconds back.
    const QDateTime when = now().addSecs(-static_cast<qint64>(daysAgo * 24 * 3600));
    // The counter gives each sale of a test its own reference, V-1, V-2 and so on. A voided sale
    // is marked a minute after it was made and keeps its line.
    const qint64 sale =
        db.insert(QStringLiteral("sales"),
                  {{QStringLiteral("reference"), QStringLiteral("V-%1").arg(++salesMade)},
                   {QStringLiteral("date"), DateTimeText::isoLocal(when)},
                   {QStringLiteral("total"), qty * 10},
                   {QStringLiteral("voided_at"),
                    voided ? DateTimeText::isoLocal(when.addSecs(60)) : QString()}});
    db.insert(QStringLiteral("sale_items"), {{QStringLiteral("sale_id"), sale},
                                             {QStringLiteral("product_id"), productId},
                                             {QStringLiteral("code"), QString::number(productId)},
                                             {QStringLiteral("name"), QStringLiteral("línea")},
                                             {QStringLiteral("qty"), qty},
                                             {QStringLiteral("price"), 10},
                                             {QStringLiteral("total"), qty * 10}});
    return sale;
}

RestockPage* RestockPageHarness::showPage(int width, int height, bool idleView) {
    page = new RestockPage;
    // Has to come before the window is shown, so that the page appears with the view already
    // selected.
    if (idleView)
        page->showView(RestockPage::View::idle);
    host = showHost(page, width, height);
    EXPECT_TRUE(loaded());
    settleLayouts();
    return page;
}

// Waits for loading to end, not for success: a failed read also returns true, and the tests ask
// failed() apart.
bool RestockPageHarness::loaded() const {
    return waitUntil([this] { return !page->loading(); });
}

AppCell RestockPageHarness::buyCell(const QString& name, const QString& header) const {
    return cellOf(page->buyList(), name, header);
}

AppCell RestockPageHarness::idleCell(const QString& name, const QString& header) const {
    return cellOf(page->idleList(), name, header);
}

QStringList RestockPageHarness::buyNames() const {
    return namesOf(page->buyList());
}

QStringList RestockPageHarness::idleNames() const {
    return namesOf(page->idleList());
}

QStringList RestockPageHarness::figures() const {
    return statCardFigures(page->tiles());
}

// Takes a position in the switch: 0 is the list to buy, 1 the idle stock.
void RestockPageHarness::clickView(int segment) {
    QTest::mouseClick(page->viewSwitch()->segments().at(segment), Qt::LeftButton);
    settleLayouts();
}
