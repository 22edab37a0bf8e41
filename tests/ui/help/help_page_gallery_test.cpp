/*
 * Renders the help page in several states and saves an image of each at every gallery size. Each
 * test passes a shot name and a step that brings the page to its state, by typing a search or
 * opening a guide. The page is built anew for each size before that step runs, so no state carries
 * over.
 */
#include "help_page_fixture.h"

#include "help/guide_catalogue.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/help/help_page.h"

class HelpPageGallery : public HelpPageTest {
protected:
    void shoot(const QString& name, const std::function<void()>& arrange) {
        forEachGalleryShot([&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            // The step runs after showPage because it acts on the page just built. Layouts then
            // settle again, so the check and the image see the final geometry.
            arrange();
            settleLayouts();
            expectFitsAndSave(host, galleryDir() + QStringLiteral("/help-") + name + suffix);
            delete host;
            // The pointer is cleared so it does not keep the address of the deleted window.
            host = nullptr;
            closeAllWindows();
        });
    }

    void open(const QString& id) {
        for (const Guide& guide : guides())
            if (guide.id == id)
                page->openGuide(guide);
    }
};

TEST_F(HelpPageGallery, Index) {
    shoot(QStringLiteral("index-"), [] {});
}

TEST_F(HelpPageGallery, NothingFound) {
    shoot(QStringLiteral("empty-"), [this] { type(QStringLiteral("zzz")); });
}

TEST_F(HelpPageGallery, Results) {
    shoot(QStringLiteral("results-"), [this] { type(QStringLiteral("caja")); });
}

TEST_F(HelpPageGallery, SarGuide) {
    shoot(QStringLiteral("configurar-el-sar-"),
          [this] { open(QStringLiteral("configurar-el-sar")); });
}

TEST_F(HelpPageGallery, BranchTillGuide) {
    shoot(QStringLiteral("caja-de-otra-sucursal-"),
          [this] { open(QStringLiteral("caja-de-otra-sucursal")); });
}

TEST_F(HelpPageGallery, RepairsGuide) {
    shoot(QStringLiteral("reparaciones-"), [this] { open(QStringLiteral("reparaciones")); });
}
