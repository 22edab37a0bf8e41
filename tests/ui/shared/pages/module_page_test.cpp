#include "ui/shared/pages/module_page.h"

#include "core/module_notifiers.h"
#include "core/user_error.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"

#include <QLabel>
#include <QProgressBar>
#include <QSemaphore>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kModule = QStringLiteral("Probadores");

// How a probe page lays out the bar of its first read.
enum class Bar { behindContent, placedBeforeParts, everyRead, firstReadOnly };

// A module page whose reads wait for `answers` and throw while `failing`.
class ProbePage : public ModulePage {
public:
    explicit ProbePage(Bar bar) : ModulePage(kModule, nullptr) {
        auto* column = new QVBoxLayout(this);
        part = new QLabel(QStringLiteral("contenido"));
        switch (bar) {
            case Bar::behindContent:
                column->addWidget(behindFirstRead(part));
                break;
            case Bar::placedBeforeParts:
                column->addWidget(firstReadBar({part}));
                column->addWidget(part);
                break;
            case Bar::everyRead:
            case Bar::firstReadOnly:
                column->addWidget(readsBar(bar == Bar::everyRead ? BarFollows::everyRead
                                                                 : BarFollows::firstRead));
                column->addWidget(part);
                break;
        }
        writes = addLine();
        followModule();
    }

    void load() override {
        loadWith<int>(
            [answers = answers, failing = failing](AppDb&) {
                answers->acquire();
                if (failing)
                    throw UserError(QStringLiteral("la base no responde"));
                return 1;
            },
            [this](int) { ++reads; });
    }

    // Puts a write on the page's second line, waiting for `writeAnswers`: a
    // permit meant for the read never goes to the write.
    void write() {
        writes->run<int>(
            [answers = writeAnswers](AppDb&, TaskProgress&) {
                answers->acquire();
                return 1;
            },
            [](int) {}, [](const QString&) {});
    }

    std::shared_ptr<QSemaphore> answers = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> writeAnswers = std::make_shared<QSemaphore>();
    bool failing = false;
    int reads = 0;
    QLabel* part = nullptr;
    DatabaseTaskLine* writes = nullptr;
};

class ModulePageTest : public ::testing::Test {
protected:
    ProbePage* makePage(Bar bar) {
        page = new ProbePage(bar);
        host.reset(showHost(page, 800, 600));
        return page;
    }

    // Answers the read out and waits until the page has none.
    bool answer() {
        page->answers->release();
        return waitUntil([this] { return page->settled(); });
    }

    TempCompany company;
    std::unique_ptr<QWidget> host;
    ProbePage* page = nullptr;
};

// Whatever the page does with its bar, the content waits for the first read
// that comes back, not for the first that ends: a failed one says why and
// leaves the page loading.
TEST_F(ModulePageTest, TheContentWaitsForTheFirstReadThatComesBack) {
    for (const Bar bar : {Bar::behindContent, Bar::placedBeforeParts}) {
        SCOPED_TRACE(static_cast<int>(bar));
        makePage(bar);
        page->failing = true;
        page->load();
        EXPECT_TRUE(page->loading());
        ASSERT_NE(page->busyBar(), nullptr);
        EXPECT_TRUE(page->busyBar()->isVisible());
        EXPECT_FALSE(page->part->isVisible());

        ASSERT_TRUE(answer());
        EXPECT_TRUE(page->loading());
        EXPECT_EQ(newestToast(), QStringLiteral("No se pudo cargar: la base no responde"));
        EXPECT_FALSE(page->part->isVisible());
        EXPECT_EQ(page->reads, 0);

        page->failing = false;
        page->load();
        ASSERT_TRUE(answer());
        EXPECT_FALSE(page->loading());
        EXPECT_EQ(page->reads, 1);
        EXPECT_EQ(page->busyBar(), nullptr);
        EXPECT_TRUE(page->part->isVisible());
    }
}

// A bar the page keeps shows again for a later read only while it follows
// every read; one for the first read stays as the page leaves it.
TEST_F(ModulePageTest, AKeptBarFollowsTheReadsItWasMadeFor) {
    const struct {
        Bar bar;
        bool shownOnReload;
    } cases[] = {{Bar::everyRead, true}, {Bar::firstReadOnly, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bar));
        makePage(c.bar);
        page->load();
        EXPECT_TRUE(page->busyBar()->isVisible());
        ASSERT_TRUE(answer());
        EXPECT_FALSE(page->loading());

        page->load();
        EXPECT_EQ(page->busyBar()->isVisible(), c.shownOnReload);
        ASSERT_TRUE(answer());
        ASSERT_NE(page->busyBar(), nullptr);
        EXPECT_FALSE(page->busyBar()->isVisible());
        EXPECT_EQ(page->reads, 2);
    }
}

TEST_F(ModulePageTest, ThePageIsSettledOnceEveryLineIsAndReadsAgainWhenItsModuleShows) {
    makePage(Bar::behindContent);
    page->load();
    page->write();
    EXPECT_FALSE(page->settled());
    page->answers->release();
    ASSERT_TRUE(waitUntil([this] { return page->reads == 1; }));
    EXPECT_FALSE(page->settled()) << "the write is still out";
    page->writeAnswers->release();
    ASSERT_TRUE(waitUntil([this] { return page->settled(); }));

    kActiveModule().set(kModule);
    EXPECT_FALSE(page->settled());
    ASSERT_TRUE(answer());
    EXPECT_EQ(page->reads, 2);
    kActiveModule().set(QString());
}

}  // namespace
