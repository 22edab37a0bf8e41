/*
 * Runs sample loads on the data page with a seeding supplied by the test, and answers the dialogs
 * around them from callbacks. The callbacks have to be registered before the tap that starts a
 * load. What they read lands in the fixture's fields, which a test checks once the page is idle.
 */
#include "demo_card_fixture.h"

#include "data/catalogue/promotions.h"
#include "data/demo/demo_rubro.h"
#include "support/ui_helpers.h"
#include "ui/datos/datos_page.h"
#include "ui/datos/demo_rubro_card.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/feedback/step_progress.h"

#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The dialog callbacks capture `this`, so pending ones are dropped before the fixture goes. The
// promotions are held statically and would otherwise carry over into the next test.
DemoCardFixture::~DemoCardFixture() {
    forgetDialogWaits();
    Promotions::clear();
}

DemoRubroCard* DemoCardFixture::sampleCard(const QString& key) {
    // Hidden cards with the same key are passed over; a key with no visible card gives null.
    for (DemoRubroCard* card :
         page_->findChildren<DemoRubroCard*>(QStringLiteral("demoRubro-") + key))
        if (card->isVisible())
            return card;
    return nullptr;
}

void DemoCardFixture::tap(const QString& key) {
    DemoRubroCard* card = sampleCard(key);
    ASSERT_TRUE(card) << key.toStdString();
    QTest::mouseClick(card, Qt::LeftButton);
}

void DemoCardFixture::seedWith(std::function<DemoResult(AppExec&, const DemoLoad&)> work) {
    page_->setDemoRoutineForTesting(
        [seeding = seeding_, work](AppExec& exec, const DemoRubro& rubro, const DemoLoad& load) {
            // Counted before `work` starts, so a test can wait for `runs` to reach 1 while the
            // work itself is still held.
            ++seeding->runs;
            seeding->rubroKey = rubro.key;
            seeding->load = load;
            DemoResult result = work(exec, load);
            result.rubro = rubro;
            return result;
        });
}

void DemoCardFixture::confirmAndReadResult(std::function<void(AppModalOverlay*)> look) {
    whenDialogOpens([this, look](AppModalOverlay* question) {
        confirmation_ = visibleTexts(question);
        // This second wait is set before the confirming click below, because that click starts the
        // load that leads to the result. A load that ends without a dialog leaves `result_` as it
        // was.
        whenDialogOpens(
            [this, look](AppModalOverlay* shown) {
                result_ = visibleTexts(shown);
                if (look)
                    look(shown);
                resultClose_ = static_cast<AppDialog*>(shown)->closeButton()->text();
                static_cast<AppDialog*>(shown)->closeButton()->click();
            },
            question);
        QTest::mouseClick(static_cast<AppDialog*>(question)->actionButton(), Qt::LeftButton);
    });
}

QStringList DemoCardFixture::backupFiles() const {
    return QDir(backupsDir()).entryList({QStringLiteral("*.db")}, QDir::Files);
}

DemoResult countedResult(int batches) {
    DemoResult result;
    result.products = 18;
    result.customers = 6;
    result.suppliers = 3;
    result.purchases = 6;
    result.sales = 240;
    result.batches = batches;
    result.closedRegisters = 6;
    return result;
}

BarWatch DemoCardFixture::loadWatchingTheBar(const QString& key) {
    BarWatch seen;
    QTimer watch;
    // The timeout runs on the window's event loop, so beats add up only while that loop is
    // turning. A text is kept once, however many beats see it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ++seen.beats;
        auto* bar = page_->findChild<QProgressBar*>("demoProgress");
        if (bar && bar->isVisible() && bar->isTextVisible() && !seen.shown.contains(bar->text()))
            seen.shown << bar->text();
        auto* steps = page_->findChild<StepProgress*>("demoSteps");
        if (steps && steps->isVisible() && !steps->stepText().isEmpty() &&
            !seen.steps.contains(steps->stepText()))
            seen.steps << steps->stepText();
    });
    watch.start(10);
    confirmAndReadResult();
    tap(key);
    waitIdle();
    return seen;
}
