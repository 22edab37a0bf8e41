/*
 * Fills a temporary company with products and batches, shows the batches page on it and reads back
 * what the page lists. Data normally goes in before showPage, which builds the page and waits for
 * its first read. The cell, list, click and figure helpers use the page directly, so they need
 * showPage to have run.
 */
#include "batches_page_fixture.h"

#include "data/catalogue/batch_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/batches/batches_page.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"

#include <QTableView>

// A destructor's body runs before the members are destroyed, so the windows close while the
// company and the fixed clock still exist.
BatchesPageHarness::~BatchesPageHarness() {
    closeAllWindows();
}

qint64 BatchesPageHarness::addProduct(const QString& code, const QString& name, double cost,
                                      double stock) {
    // The price is always twice the cost: a cost of 28 gives a price of 56.
    return company.db().insert(QStringLiteral("products"), {{QStringLiteral("code"), code},
                                                            {QStringLiteral("name"), name},
                                                            {QStringLiteral("price"), cost * 2},
                                                            {QStringLiteral("cost"), cost},
                                                            {QStringLiteral("stock"), stock}});
}

qint64 BatchesPageHarness::addBatch(const QString& code, const QString& name, double qty,
                                    qint64 days) {
    const Rows product =
        company.db().rawQuery(QStringLiteral("SELECT id FROM products WHERE code = ?"), {code});
    // An unknown or empty code finds no row, and the batch is then stored without a product
    // instead of failing. Negative `days` give a batch that has already expired.
    const std::optional<qint64> productId =
        product.isEmpty()
            ? std::nullopt
            : std::optional<qint64>(product.first().value(QStringLiteral("id")).toLongLong());
    return *BatchRepository()
                .create(code, today().addDays(days).toString(QStringLiteral("yyyy-MM-dd")), name,
                        productId, qty)
                .id;
}

double BatchesPageHarness::stockOf(const QString& code) {
    return company.productValue(code, QStringLiteral("stock")).toDouble();
}

BatchesPage* BatchesPageHarness::showPage(int width, int height) {
    page = new BatchesPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

void BatchesPageHarness::settle() const {
    // Both conditions are needed: the page must have settled and have no read under way.
    EXPECT_TRUE(waitUntil([this] { return page->settled() && !page->loading(); }));
    settleLayouts();
}

// Finds the row by batch name and the column by header text. The first row of that name wins;
// without a match the test fails and an empty cell is returned.
AppCell BatchesPageHarness::cell(const QString& name, const QString& header) const {
    const QList<Batch>& rows = page->list()->rows();
    const QAbstractItemModel* model = page->list()->table()->model();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).name != name)
            continue;
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal).toString() == header)
                return page->list()->cellAt(row, column);
    }
    ADD_FAILURE() << "no cell " << header.toStdString() << " for " << name.toStdString();
    return {};
}

QStringList BatchesPageHarness::listed() const {
    QStringList names;
    for (const Batch& batch : page->list()->rows())
        names << batch.name;
    return names;
}

void BatchesPageHarness::clickAction(const QString& name, int action) {
    // indexOf gives -1 for a name that isn't listed, which the assertion stops before any click.
    const int row = static_cast<int>(listed().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    clickListAction(page->list(), row, action, 2);
}

QStringList BatchesPageHarness::figures() const {
    return statCardFigures(page->tiles());
}
