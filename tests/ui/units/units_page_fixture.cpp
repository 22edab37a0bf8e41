/*
 * Drives the units page for the tests and reads back what it shows. Setup writes to the temporary
 * company through the repository or plain SQL, then showPage builds the page that the later calls
 * work on. Whatever starts a read is followed by settle, so that rows are looked at when the read
 * is back. Dialog answers are registered before the click that opens the dialog.
 */
#include "units_page_fixture.h"

#include "data/catalogue/unit_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/units/unit_edit_dialog.h"
#include "ui/units/units_page.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

UnitsPageHarness::~UnitsPageHarness() {
    // The destructor body runs before the members go, so the windows close while company still
    // exists.
    closeAllWindows();
}

void UnitsPageHarness::removeEveryUnit() {
    company.db().execute(QStringLiteral("DELETE FROM units"));
}

void UnitsPageHarness::addUnit(const QString& name, const QString& abbr) {
    UnitRepository().create(name, abbr);
}

void UnitsPageHarness::addProduct(const QString& code, const QString& unit) {
    // The code doubles as the name. The unit is plain text here, so a product can carry one that
    // no unit has, such as "caja" beside "Caja".
    company.db().insert(QStringLiteral("products"), {{QStringLiteral("code"), code},
                                                     {QStringLiteral("name"), code},
                                                     {QStringLiteral("price"), 10},
                                                     {QStringLiteral("unit"), unit}});
}

QString UnitsPageHarness::unitOf(const QString& code) {
    return company.productValue(code, QStringLiteral("unit")).toString();
}

UnitsPage* UnitsPageHarness::showPage(int width, int height) {
    page = new UnitsPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

void UnitsPageHarness::settle() const {
    // A timeout marks the test failed but does not stop it. Needs page, so showPage comes first.
    EXPECT_TRUE(waitUntil([this] { return page->settled() && !page->loading(); }));
    settleLayouts();
}

void UnitsPageHarness::search(const QString& text) {
    page->search()->setText(text);
    settle();
}

QStringList UnitsPageHarness::listed() const {
    QStringList names;
    for (const UnitListRow& row : page->list()->rows())
        names << row.unit.name;
    return names;
}

AppCell UnitsPageHarness::cell(const QString& name, const QString& header) const {
    const QList<UnitListRow>& rows = page->list()->rows();
    const QAbstractItemModel* model = page->list()->table()->model();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).unit.name != name)
            continue;
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal).toString() == header)
                return page->list()->cellAt(row, column);
    }
    // Reached when either the name or the header is not found; the caller then gets an empty cell.
    ADD_FAILURE() << "no cell " << header.toStdString() << " for " << name.toStdString();
    return {};
}

void UnitsPageHarness::clickAction(const QString& name, int action) {
    const int row = static_cast<int>(listed().indexOf(name));
    // indexOf gives -1 for a name that is not listed. The assertion leaves this method without
    // clicking, but the calling test goes on.
    ASSERT_GE(row, 0) << name.toStdString();
    clickListAction(page->list(), row, action, 2);
}

void UnitsPageHarness::answerUnit(const QString& name, const QString& abbr) {
    // The strings are captured by value because the handler runs after this method has returned.
    whenDialogOpens([name, abbr](AppModalOverlay* overlay) {
        auto* dialog = static_cast<UnitEditDialog*>(overlay);
        dialog->nameField()->setText(name);
        dialog->abbrField()->setText(abbr);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
}

::testing::AssertionResult UnitsPageHarness::toastSays(const QString& text) {
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}
