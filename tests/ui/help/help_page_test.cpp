/*
 * Checks the help page from the user's side: searching, opening a guide and going back, reporting,
 * saving the manual, and the notice about an ISV rate of 0. Tests type and click through the
 * fixture, then compare what is visible with the guide catalogue, the recorded launches or the
 * recorded module calls. Work that may finish later is awaited with waitUntil before its results
 * are checked.
 */
#include "help_page_fixture.h"

#include "core/module_notifiers.h"
#include "data/models/sale.h"
#include "data/reports/isv_rate_notice.h"
#include "db/app_exec.h"
#include "help/guide_catalogue.h"
#include "help/help_pdf.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/help/help_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/text/app_label.h"
#include "ui/support/report_dialog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QStringList idsOf(const QList<Guide>& found) {
    QStringList ids;
    for (const Guide& guide : found)
        ids << guide.id;
    return ids;
}

// Gives an empty string when the count is missing, is not an AppLabel or is hidden, so the tests
// treat all three as no count shown.
QString countText(const HelpPage* page) {
    const auto* count = qobject_cast<const AppLabel*>(page->resultCount());
    return count && count->isVisible() ? count->fullText() : QString();
}

// The title the page's header shows.
QString headerTitle(const HelpPage* page) {
    // The page can hold more than one header, so hidden ones are skipped and the first visible
    // label of a visible header is taken as the title.
    for (const AppPageHeader* header : page->findChildren<AppPageHeader*>()) {
        if (!header->isVisible())
            continue;
        for (const AppLabel* label : header->findChildren<AppLabel*>())
            if (label->isVisible())
                return label->fullText();
    }
    return {};
}

}  // namespace

TEST_F(HelpPageTest, BlankSearchShowsEveryTopicWithoutACount) {
    showPage();
    // Rows are expected category by category, which need not be the order of guides().
    QStringList grouped;
    for (const auto& [category, inCategory] : guidesByCategory())
        grouped += idsOf(inCategory);
    EXPECT_EQ(shownIds(), grouped);
    EXPECT_EQ(headings().size(), 9);
    EXPECT_TRUE(countText(page).isEmpty());
    // Three spaces must act like an empty search: same rows, same nine headings, no count.
    type(QStringLiteral("   "));
    EXPECT_EQ(shownIds(), grouped);
    EXPECT_TRUE(countText(page).isEmpty());
    EXPECT_EQ(headings().size(), 9);
}

TEST_F(HelpPageTest, TypingListsTheSearchResultsWithTheirCount) {
    showPage();
    for (const QString& search :
         {QStringLiteral("no imprime"), QStringLiteral("me deben"), QStringLiteral("caja")}) {
        SCOPED_TRACE(search.toStdString());
        // Typing adds to what the field holds. Without the clear, the second round would search
        // for "no imprimeme deben".
        page->search()->clear();
        type(search);
        const QStringList expected = idsOf(searchGuides(search));
        EXPECT_EQ(shownIds(), expected);
        // Three matches, for example, must read "3 resultado(s)".
        EXPECT_EQ(countText(page),
                  QString::number(expected.size()) + QStringLiteral(" resultado(s)"));
        EXPECT_TRUE(headings().isEmpty()) << "results are one flat list";
    }
}

TEST_F(HelpPageTest, NothingFoundShowsTheEmptyStateAboveBothCards) {
    showPage();
    type(QStringLiteral("zzz"));
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(page->noMatches(), nullptr);
    EXPECT_TRUE(page->noMatches()->isVisible());
    EXPECT_TRUE(shownIds().isEmpty());
    EXPECT_TRUE(countText(page).isEmpty());
    const QStringList texts = [this] {
        QStringList all;
        for (const AppLabel* label : page->noMatches()->findChildren<AppLabel*>())
            all << label->fullText();
        return all;
    }();
    EXPECT_TRUE(texts.contains(QStringLiteral("Nada con esas palabras")));
    EXPECT_TRUE(page->manualCard()->isVisible());
    EXPECT_TRUE(page->reportCard()->isVisible());
    // Both positions are mapped to the page, because y values relative to different parents could
    // not be compared. A smaller y is higher up.
    EXPECT_LT(page->noMatches()->mapTo(page, QPoint()).y(),
              page->manualCard()->mapTo(page, QPoint()).y());
    EXPECT_LT(page->manualCard()->mapTo(page, QPoint()).y(),
              page->reportCard()->mapTo(page, QPoint()).y());
}

TEST_F(HelpPageTest, AGuideOpensInPlaceAndGoesBackToTheList) {
    showPage();
    EXPECT_EQ(headerTitle(page), QStringLiteral("Ayuda"));
    type(QStringLiteral("imei"));
    clickRow(QStringLiteral("series-e-imei"));
    // The optional must hold a guide before its id is read, so the test stops here if nothing
    // opened.
    ASSERT_TRUE(page->openedGuide().has_value());
    EXPECT_EQ(page->openedGuide()->id, QStringLiteral("series-e-imei"));
    EXPECT_EQ(headerTitle(page), QStringLiteral("Vender por número de serie o IMEI"));
    EXPECT_FALSE(page->manualCard()->isVisible());
    EXPECT_FALSE(page->search()->isVisible());
    EXPECT_TRUE(page->backButton()->isVisible());
    EXPECT_NE(buttonWithText(page, QStringLiteral("Volver a la lista")), nullptr);
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    settleLayouts();
    EXPECT_FALSE(page->openedGuide().has_value());
    EXPECT_EQ(headerTitle(page), QStringLiteral("Ayuda"));
    // Going back keeps the search, so the list is still the one narrowed by "imei", not the full
    // index.
    EXPECT_EQ(page->search()->text(), QStringLiteral("imei"));
    EXPECT_EQ(shownIds(), idsOf(searchGuides(QStringLiteral("imei"))));
}

TEST_F(HelpPageTest, ComingBackToTheModuleShowsTheFullIndex) {
    showPage();
    type(QStringLiteral("cai"));
    clickRow(QStringLiteral("configurar-el-sar"));
    ASSERT_TRUE(page->openedGuide().has_value());
    // The active module moves to another one and then back, so the page sees a real return. Unlike
    // the back button, this must also drop the search "cai".
    kActiveModule().set(QStringLiteral("Caja"));
    kActiveModule().set(HelpPage::kModuleLabel);
    settleLayouts();
    EXPECT_FALSE(page->openedGuide().has_value());
    EXPECT_TRUE(page->search()->text().isEmpty());
    EXPECT_EQ(shownIds().size(), guides().size());
    EXPECT_EQ(headings().size(), 9);
    EXPECT_EQ(headerTitle(page), QStringLiteral("Ayuda"));
    // The active module is shared beyond this test, so it is emptied again for those that follow.
    kActiveModule().set(QString());
}

TEST_F(HelpPageTest, ReportButtonsOpenTheDialogWithTheirKind) {
    showPage();
    // The buttons belong to the page, so the table can only be filled after showPage.
    const struct {
        QPushButton* button;
        ReportKind kind;
    } cases[] = {{page->problemButton(), ReportKind::problem},
                 {page->ideaButton(), ReportKind::suggestion}};
    for (const auto& c : cases) {
        bool seen = false;
        // The handler is registered before the click so that it is ready when the dialog opens. A
        // fatal check inside it leaves only the lambda; seen then stays false and the wait below
        // fails the case.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* report = qobject_cast<ReportDialog*>(overlay);
            ASSERT_NE(report, nullptr);
            seen = true;
            EXPECT_EQ(report->kind(), c.kind);
            EXPECT_EQ(report->details().screen, QStringLiteral("Ayuda"));
            report->reject();
        });
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return seen; }));
        // The handler refers to seen, a local of this round, so no wait may outlive the round.
        forgetDialogWaits();
    }
}

TEST_F(HelpPageTest, SavingWritesTheManualAndOpensItOnce) {
    showPage();
    EXPECT_NE(buttonWithText(page, QStringLiteral("Guardar")), nullptr);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !launched.isEmpty(); }));
    const QString path =
        QDir(documents.path()).filePath(QStringLiteral("Tavrin/Manual-Tavrin.pdf"));
    // Comparing the whole list also proves that the launcher was called just once.
    EXPECT_EQ(launched, QStringList{path});
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(newestToast(), QStringLiteral("Manual guardado. Abriéndolo..."));
    EXPECT_FALSE(page->saveButton()->busy());
}

TEST_F(HelpPageTest, WithoutADocumentsFolderTheManualGoesToApplicationSupport) {
    // An empty root stands for a missing documents folder. It takes effect although HelpPdf is
    // already set up, because the fixture's lambda reads the member when called.
    documentsRoot.clear();
    showPage();
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !launched.isEmpty(); }));
    EXPECT_EQ(
        launched,
        QStringList{QDir(appSupport.path()).filePath(QStringLiteral("Tavrin/Manual-Tavrin.pdf"))});
}

TEST_F(HelpPageTest, AnUnwritableFolderGivesTheWarningAndOpensNothing) {
    // A plain file takes the name of the folder the manual belongs in, so that folder cannot be
    // created and the save has to fail. Closing the file leaves it on disk.
    QFile blocker(QDir(documents.path()).filePath(QStringLiteral("Tavrin")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    showPage();
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo guardar el manual: "));
    })) << newestToast().toStdString();
    EXPECT_TRUE(launched.isEmpty());
    // The button may still be busy when the warning appears, so its release is awaited too.
    EXPECT_TRUE(waitUntil([this] { return !page->saveButton()->busy(); }));
}

// A new owner reading how to start, after selling at the ISV rate of 0 a new
// business starts with, is told so and led to the settings; other guides,
// a month without sales or a rate of 15 say nothing.
TEST_F(HelpPageTest, TheFirstDayGuideTellsOfSalesAtAnIsvOfZero) {
    // The clock is pinned so that the sale, dated with clock.now(), falls in the current month
    // whatever day the test runs.
    const FixedClock clock(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
    const struct {
        const char* label;
        double rate;
        bool sold;
        const char* guide;
        bool told;
    } cases[] = {
        {"rate 0 without sales", 0, false, "el-primer-dia", false},
        {"rate 0 with a sale this month", 0, true, "el-primer-dia", true},
        {"another guide", 0, true, "empezar-de-cero", false},
        {"rate 15", 15, true, "el-primer-dia", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        company.db().update(QStringLiteral("business"), {{QStringLiteral("tax_rate"), c.rate}},
                            QStringLiteral("id = 1"));
        if (c.sold) {
            Sale sale;
            sale.reference = QStringLiteral("V-261228-0001");
            sale.date = clock.now();
            sale.subtotal = sale.total = sale.paid = 150;
            // Earlier sales are removed first, so each case with a sale has exactly one and the
            // repeated reference cannot occur twice.
            company.db().execute(QStringLiteral("DELETE FROM sales"));
            company.db().insert(QStringLiteral("sales"), sale.toMap());
        }
        // The previous case's window and recorded calls are dropped, so the page is built with the
        // new rate and sale, and moduleCalls holds only this case's clicks.
        closeAllWindows();
        moduleCalls.clear();
        showPage();
        clickRow(QString::fromLatin1(c.guide));
        auto* notice = page->findChild<QWidget*>(QStringLiteral("isvRateNotice"));
        // A notice that was never created and one that is hidden both count as not told.
        EXPECT_EQ(notice != nullptr && notice->isVisible(), c.told);
        if (notice && c.told) {
            EXPECT_TRUE(visibleTexts(page).contains(IsvRateNotice::sentence()));
            QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("isvRateSettings")),
                              Qt::LeftButton);
            // The settings button must ask the shell for "Config" exactly once.
            EXPECT_EQ(moduleCalls, QStringList{"Config"});
        }
    }
}
