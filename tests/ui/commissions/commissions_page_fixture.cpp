/*
 * Drives the commissions page for the tests: it shows the page in a host window, works its range
 * picker and save button, and reads back rows, cells, tiles and saved files. Settlements run on
 * worker threads, so showPage and pickRange end in settle, and what is read after them is the
 * finished result. Tests can also block the workers with a semaphore to look at the page while it
 * is still loading.
 */
#include "commissions_page_fixture.h"

#include "data/company/database_task.h"
#include "support/ui_helpers.h"
#include "ui/commissions/commissions_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"

#include <QCalendarWidget>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThreadPool>

namespace {

void tapDay(QCalendarWidget* calendar, const QDate& day) {
    // Selecting a date in code does not emit clicked, so the signal is sent by hand.
    calendar->setSelectedDate(day);
    Q_EMIT calendar->clicked(day);
}

}  // namespace

CommissionsPageHarness::~CommissionsPageHarness() {
    // Blocked workers wait on a semaphore that is a member here, so they must be let go before the
    // members are destroyed.
    releaseWorkers();
    // The answer left by saveAs captures this object, so it is dropped before the object goes.
    FileChooser::answerForTesting({});
    delete host;
    closeAllWindows();
}

CommissionsPage* CommissionsPageHarness::showPage(int width, int height) {
    page = new CommissionsPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

void CommissionsPageHarness::settle() const {
    EXPECT_TRUE(waitUntil([this] { return page->settled() && !page->loading(); }));
    settleLayouts();
}

void CommissionsPageHarness::pickRange(const QDate& from, const QDate& to) {
    // Set up before the click, so the handler is in place when the dialog opens. The first tap
    // gives the start and the second the end; a one-day range taps the same day twice.
    whenDialogOpens([from, to](AppModalOverlay* dialog) {
        auto* calendar = dialog->findChild<QCalendarWidget*>();
        ASSERT_NE(calendar, nullptr);
        tapDay(calendar, from);
        tapDay(calendar, to);
        buttonWithText(dialog, QStringLiteral("Elegir"))->click();
    });
    QTest::mouseClick(page->rangeButton(), Qt::LeftButton);
    settle();
}

void CommissionsPageHarness::saveAs(const QString& chosen) {
    // An empty name answers as a cancelled dialog. The answer stays installed until the next
    // saveAs or the destructor.
    FileChooser::answerForTesting([this, chosen](const QString& title) {
        askedTitle = title;
        return chosen.isEmpty() ? QString() : folder.filePath(chosen);
    });
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
}

QByteArray CommissionsPageHarness::saved(const QString& name) const {
    // Opened without text mode, so line endings come back as written. A file that can't be opened
    // fails the test and reads as empty.
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QStringList CommissionsPageHarness::listed() const {
    QStringList names;
    for (const CommissionRow& row : page->list()->rows())
        names << row.name;
    return names;
}

AppCell CommissionsPageHarness::cell(const QString& name, const QString& header) const {
    const QList<CommissionRow>& rows = page->list()->rows();
    int row = 0;
    while (row < rows.size() && rows.at(row).name != name)
        ++row;
    const QAbstractItemModel* model = page->list()->table()->model();
    // An unknown seller leaves row at the end, which skips this loop and reaches the failure
    // below, as an unknown header does.
    for (int column = 0; row < rows.size() && column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return page->list()->cellAt(row, column);
    ADD_FAILURE() << "no cell " << header.toStdString() << " for " << name.toStdString();
    return {};
}

QStringList CommissionsPageHarness::figures() const {
    return statCardFigures(page->tiles());
}

void CommissionsPageHarness::holdWorkers() {
    QThreadPool& pool = DatabaseTasks::pool();
    // One blocking job per thread fills the pool. The count is overwritten, so release before
    // holding again.
    workersHeld = pool.maxThreadCount();
    for (int i = 0; i < workersHeld; ++i)
        pool.start([this] { workersGo.acquire(); });
}

void CommissionsPageHarness::releaseWorkers() {
    // Resetting the count makes a second call release nothing, so the destructor can call this
    // after a test did.
    workersGo.release(workersHeld);
    workersHeld = 0;
}
