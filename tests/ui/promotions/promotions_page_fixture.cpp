/*
 * Gives the page tests a way to seed products and promotions, show the promotions page and then
 * read or click it by promotion name. showPage sets `page` and `host`, and the methods that look
 * up, click or read figures need it to have run first. Rows are found by name on every call, so a
 * test can keep using a name after the list has been reordered.
 */
#include "promotions_page_fixture.h"

#include "data/catalogue/promotion_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/promotions/promotions_page.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"

#include <QTableView>
#include <QTest>

// The body of a destructor runs before the members are destroyed, so the windows close while the
// company still exists.
PromotionsPageHarness::~PromotionsPageHarness() {
    closeAllWindows();
}

// The name is also used as the code, so give each product in a test its own name.
qint64 PromotionsPageHarness::addProduct(const QString& name, double price,
                                         const QString& category) {
    return company.db().insert(QStringLiteral("products"),
                               {{QStringLiteral("code"), name},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("price"), price},
                                {QStringLiteral("category"), category}});
}

// The saved promotion must come back with an id, because it is dereferenced without a check.
qint64 PromotionsPageHarness::addPromotion(const Promotion::Fields& fields, const ComboSet& items) {
    return *PromotionRepository().save(Promotion(fields), items).id();
}

PromotionsPage* PromotionsPageHarness::showPage(int width, int height) {
    page = new PromotionsPage;
    host = showHost(page, width, height);
    settleLayouts();
    return page;
}

// Gives the position of the first row with that name, or -1. Tests use it for both order and
// absence.
int PromotionsPageHarness::rowOf(const QString& name) const {
    const QList<Promotion>& rows = page->list()->rows();
    for (int row = 0; row < rows.size(); ++row)
        if (rows.at(row).name() == name)
            return row;
    return -1;
}

AppCell PromotionsPageHarness::cell(const QString& name, const QString& header) const {
    const int row = rowOf(name);
    const QAbstractItemModel* model = page->list()->table()->model();
    // With row -1 the loop is skipped and control falls through to the failure, the same path as
    // for an unknown header.
    for (int column = 0; row >= 0 && column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return page->list()->cellAt(row, column);
    ADD_FAILURE() << "no cell " << header.toStdString() << " for " << name.toStdString();
    return {};
}

// A failed ASSERT here ends only this method; the calling test goes on with the failure recorded.
void PromotionsPageHarness::clickAction(const QString& name, int action) {
    const int row = rowOf(name);
    ASSERT_GE(row, 0) << name.toStdString();
    clickListAction(page->list(), row, action, 2);
}

void PromotionsPageHarness::clickRow(const QString& name) {
    const int row = rowOf(name);
    ASSERT_GE(row, 0) << name.toStdString();
    QTableView* table = page->list()->table();
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // table itself.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row, 0)).center());
}

QStringList PromotionsPageHarness::figures() const {
    return statCardFigures(page->tiles());
}
