/*
 * Sets up and tears down the page under test and gives the tests their way to drive and read it.
 * The constructor points the shared HelpPdf at temporary folders and a recording launcher,
 * showPage builds a fresh page in a host window, and the other helpers act on that page, so
 * showPage has to run before them.
 */
#include "help_page_fixture.h"

#include "help/guide_catalogue.h"
#include "help/help_pdf.h"
#include "support/ui_helpers.h"
#include "ui/help/help_page.h"
#include "ui/shared/inputs/app_option_tile.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QTest>

HelpPageTest::HelpPageTest() : documentsRoot(documents.path()) {
    const QString support = appSupport.path();
    // The documents folder is read from the member on each call, so a test can change
    // documentsRoot after construction. The support path is a fixed copy.
    HelpPdf::instance().useFolders([this] { return documentsRoot; }, [support] { return support; });
    HelpPdf::instance().useLauncher([this](const QString& path) {
        launched << path;
        return true;
    });
}

HelpPageTest::~HelpPageTest() {
    // Windows close while the members their callbacks use still exist. HelpPdf outlives the
    // fixture, so its lambdas holding this are replaced.
    closeAllWindows();
    HelpPdf::instance().useFolders({}, {});
    HelpPdf::instance().useLauncher({});
}

HelpPage* HelpPageTest::showPage(int width, int height) {
    page = new HelpPage([this](const QString& module) { moduleCalls << module; });
    host = showHost(page, width, height);
    settleLayouts();
    return page;
}

void HelpPageTest::type(const QString& text) {
    page->search()->setFocus();
    QTest::keyClicks(page->search(), text);
    settleLayouts();
}

QStringList HelpPageTest::shownIds() const {
    QStringList ids;
    for (const AppOptionTile* row : page->rows())
        if (row->isVisible())
            ids << row->objectName();
    return ids;
}

QStringList HelpPageTest::headings() const {
    QStringList shown;
    QStringList all;
    for (const auto& [category, inCategory] : guidesByCategory())
        all << categoryHeading(category);
    // Headings are recognised by their text alone, among every label on the page.
    for (const AppLabel* label : page->findChildren<AppLabel*>())
        if (label->isVisible() && all.contains(label->fullText()))
            shown << label->fullText();
    return shown;
}

void HelpPageTest::clickRow(const QString& id) {
    for (AppOptionTile* row : page->rows())
        if (row->objectName() == id) {
            QTest::mouseClick(row, Qt::LeftButton);
            settleLayouts();
            return;
        }
    // This failure is not fatal, so the calling test carries on.
    ADD_FAILURE() << "no row " << id.toStdString();
}
