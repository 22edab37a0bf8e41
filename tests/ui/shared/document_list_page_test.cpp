/*
 * Checks the page that shows a list of documents under status chips, with an optional search. Its
 * read() runs a job against the database and hands the result to a take callback or the error's
 * sentence to a failure callback. Until the first read is back, well or badly, a busy bar stands
 * in for the content; later reads leave the content in place. The tests therefore wait on
 * loading() for the first read and on something else for later ones.
 */
#include "ui/shared/pages/document_list_page.h"

#include "core/user_error.h"
#include "kit_fixture.h"
#include "support/temp_company.h"
#include "support/wait_until.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/lists/app_data_list.h"

#include <QLayout>
#include <QProgressBar>
#include <QScrollArea>
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kOpen = QStringLiteral("open");
const QString kClosed = QStringLiteral("closed");

// A page of documents of two statuses, filtered by itself: what a module
// configures, with the names it has read.
class DocumentListPageTest : public KitTest {
protected:
    // Builds, stores and shows a page. A second call in the same test points `page` and `list` at
    // the new ones, so the old window should be closed before it.
    DocumentListPage* makePage(bool searches, std::optional<int> phoneMargin = {},
                               int width = 1200) {
        list = new AppDataList<QString>(
            {{.header = QStringLiteral("Documento"),
              .cell = [](const QString& name) { return AppCell{.text = name}; }}});
        DocumentListPage::Setup setup{
            .icon = QStringLiteral("build"),
            .title = QStringLiteral("Documentos"),
            .subtitle = QStringLiteral("Los de prueba."),
            .actions = {},
            .figuresPerRow = AppCardGrid::allInOneRowAbove(800),
            .statuses = {{QStringLiteral("Abiertos"), kOpen},
                         {QStringLiteral("Cerrados"), kClosed}},
            .status = kOpen,
            .statusChanged = [this] { chosen << page->status().toString(); },
            .nothingYet =
                [] {
                    return new AppEmptyState(QStringLiteral("build"), QStringLiteral("Ninguno"));
                },
            .phoneMargin = phoneMargin};
        // A page without these three settings gets no search field, and its search() is null.
        if (searches) {
            setup.searchHint = QStringLiteral("Buscar...");
            setup.onSearch = [this] { ++searches_; };
            setup.nothingMatches = [] {
                return new AppEmptyState(QStringLiteral("build"), QStringLiteral("Nada coincide"));
            };
        }
        page = new DocumentListPage(std::move(setup), list);
        showHost(page, width, 800);
        return page;
    }

    // Found again on each call, as the tests ask for its busy bar both before and after it goes.
    FirstLoadSwitch* firstLoad() const { return page->findChild<FirstLoadSwitch*>(); }

    // Reads `names` and waits for them to be taken.
    void readNames(const QStringList& names) {
        bool taken = false;
        page->read<QStringList>([names](AppDb&) { return names; },
                                [this, &taken](QStringList read) {
                                    list->setRows(read);
                                    taken = true;
                                },
                                [](const QString&) {});
        // Waits for both: `taken` is set inside the callback, when the page may not yet have
        // finished its read. A failed ASSERT leaves only this helper, and the test goes on.
        ASSERT_TRUE(waitUntil([&] { return taken && !page->reading(); }));
    }

    bool shows(const QString& text) const { return visibleTexts(page).contains(text); }

    TempCompany company;
    DocumentListPage* page = nullptr;
    AppDataList<QString>* list = nullptr;
    // The statuses the page reported, in order.
    QStringList chosen;
    int searches_ = 0;
};

TEST_F(DocumentListPageTest, TheBusyBarStandsForTheContentUntilTheFirstReadIsBack) {
    makePage(false);
    // Starts with no permits, so the job stays blocked in acquire() until the test releases it.
    // That holds the page in its loading state long enough to be looked at, and works only because
    // the job runs off the test's thread.
    QSemaphore answer;
    QStringList taken;
    page->read<QStringList>(
        [&answer](AppDb&) {
            answer.acquire();
            return QStringList{QStringLiteral("AP-00001")};
        },
        [&taken](QStringList read) { taken = read; }, [](const QString&) {});
    EXPECT_TRUE(page->loading());
    ASSERT_NE(firstLoad()->busyBar(), nullptr);
    EXPECT_FALSE(page->figures()->isVisible());

    answer.release();
    ASSERT_TRUE(waitUntil([&] { return !page->loading(); }));
    EXPECT_EQ(taken, QStringList{QStringLiteral("AP-00001")});
    EXPECT_EQ(firstLoad()->busyBar(), nullptr);
    EXPECT_TRUE(page->figures()->isVisible());
    EXPECT_TRUE(list->isVisible());
}

// A first read that fails must not leave the page behind its bar for good,
// and a later one keeps the documents already shown.
TEST_F(DocumentListPageTest, AFailedReadShowsTheContentAndKeepsWhatWasShown) {
    makePage(false);
    QString told;
    page->read<QStringList>(
        [](AppDb&) -> QStringList { throw UserError(QStringLiteral("Sin disco")); },
        [](QStringList) { ADD_FAILURE() << "a failed read took rows"; },
        [&told](const QString& sentence) { told = sentence; });
    ASSERT_TRUE(waitUntil([&] { return !page->loading(); }));
    EXPECT_EQ(told, QStringLiteral("Sin disco"));
    EXPECT_TRUE(page->figures()->isVisible());
    EXPECT_TRUE(shows(QStringLiteral("Ninguno")));

    readNames({QStringLiteral("AP-00001"), QStringLiteral("AP-00002")});
    // Emptied so that the wait below can only end on the second failure.
    told.clear();
    page->read<QStringList>(
        [](AppDb&) -> QStringList { throw UserError(QStringLiteral("Sin red")); },
        [](QStringList) {}, [&told](const QString& sentence) { told = sentence; });
    // loading() can't be used here: it covers the first read only and is already false.
    ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(list->rows().size(), 2);
    EXPECT_FALSE(shows(QStringLiteral("Ninguno")));
}

// What `take` throws is told over the page instead of leaving the slot.
TEST_F(DocumentListPageTest, ARefusalWhileTakingTheReadIsToldOverThePage) {
    makePage(false);
    // The read itself succeeds and the refusal comes from the take callback. It shows as a toast,
    // and the page still leaves its loading state.
    page->read<QStringList>([](AppDb&) { return QStringList{}; },
                            [](QStringList) { throw UserError(QStringLiteral("No cuadra")); },
                            [](const QString&) {});
    ASSERT_TRUE(waitUntil([&] { return !page->loading(); }));
    EXPECT_TRUE(newestToast().contains(QStringLiteral("No cuadra")));
}

// A chip turns its status on and the page hears of it, as it does when the
// page itself puts a status on (after saving a new document).
TEST_F(DocumentListPageTest, AChipPutsItsStatusOnAndTellsThePage) {
    makePage(false);
    readNames({});
    EXPECT_EQ(page->status(), kOpen);
    QTest::mouseClick(page->chips()->segments().at(1), Qt::LeftButton);
    EXPECT_EQ(page->status(), kClosed);
    EXPECT_EQ(page->chips()->current(), kClosed);
    page->setStatus(kOpen);
    // The callback stores page->status(), so these values also show that the new status is already
    // in place when the callback runs. A click and setStatus() report alike, once each.
    EXPECT_EQ(chosen, (QStringList{kClosed, kOpen}));
    EXPECT_EQ(page->chips()->current(), kOpen);
    EXPECT_EQ(page->search(), nullptr);
}

// A page that filters by itself tells "no document at all" from "none shown".
TEST_F(DocumentListPageTest, TheEmptyStateSaysWhetherThereIsNothingOrNothingMatches) {
    makePage(true);
    readNames({});
    // The argument says whether there are no documents at all. True shows the "Ninguno" state,
    // false the one for a filter that matches nothing.
    page->fitEmpty(true);
    settleLayouts();
    EXPECT_TRUE(shows(QStringLiteral("Ninguno")));

    page->fitEmpty(false);
    settleLayouts();
    EXPECT_TRUE(shows(QStringLiteral("Nada coincide")));
    EXPECT_FALSE(shows(QStringLiteral("Ninguno")));

    QTest::keyClicks(page->search(), QStringLiteral("REP"));
    // One search for each of the three letters, already counted when the typing returns, so there
    // is no delay between a key and its search.
    EXPECT_EQ(searches_, 3);
}

// The page's own margin counts only on a narrow window: 14 is used at 390 but not at 1200, which
// keeps 24. A page that sets none keeps 24 on the phone too.
TEST_F(DocumentListPageTest, APhoneGetsThePagesOwnNarrowerMargins) {
    struct Case {
        const char* label;
        std::optional<int> phoneMargin;
        int width;
        int margin;
    };
    const Case cases[] = {
        {"wide screen", 14, 1200, 24},
        {"phone", 14, 390, 14},
        {"phone of a page without its own", std::nullopt, 390, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        makePage(true, c.phoneMargin, c.width);
        settleLayouts();
        // Only direct children are searched, so that a scroll area deeper inside the page is not
        // taken for the page's own.
        const auto* scroller = page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(scroller, nullptr);
        EXPECT_EQ(scroller->widget()->layout()->contentsMargins(),
                  QMargins(c.margin, c.margin, c.margin, c.margin));
        // Clears this case's window before the next one builds its page at another width.
        closeAllWindows();
    }
}

}  // namespace
