// Pictures of the sample business card, of it while a sample loads and of
// "Demo lista", at each gallery size and theme, written to <build>/tests/gallery.
#include "demo_card_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/datos/datos_page.h"
#include "ui/datos/demo_card.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QProgressBar>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using DemoCardGallery = DemoCardFixture;

}  // namespace

TEST_F(DemoCardGallery, TheCardWhileLoadingAndTheResult) {
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        expectFitsAndSave(page_->findChild<DemoCard*>(), galleryDir() + "/datos-demo-" + suffix);

        // The load stops at its seventh step until the card is shot.
        auto release = std::make_shared<std::atomic<bool>>(false);
        seedWith([release](AppExec&, const DemoLoad& load) {
            load.progress(7, DemoLoad::kSteps);
            while (!*release)
                QThread::msleep(5);
            return countedResult(6);
        });
        const QString resultPath = galleryDir() + "/datos-demo-lista-" + suffix;
        confirmAndReadResult([resultPath](AppModalOverlay* dialog) {
            QTest::qWait(100);
            expectFitsAndSave(dialog, resultPath);
        });
        tap("farmacia");
        auto* bar = page_->findChild<QProgressBar*>("demoProgress");
        ASSERT_TRUE(
            QTest::qWaitFor([bar] { return bar->isVisible() && bar->value() == 7; }, 10000));
        settleLayouts();
        expectFitsAndSave(page_->findChild<DemoCard*>(),
                          galleryDir() + "/datos-demo-cargando-" + suffix);
        *release = true;
        waitIdle();
        EXPECT_FALSE(result_.isEmpty()) << suffix.toStdString();
        closeAllWindows();
    });
}
