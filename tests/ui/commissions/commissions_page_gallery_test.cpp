/*
 * Takes pictures of the commissions page in its main states, with sellers, empty, failed and
 * loading, at a wide and a narrow size, and checks that the layout fits. For each shot a test
 * builds the page anew, shoots it and closes the host, while the company's data stays the same
 * across the shots.
 */
#include "commissions_page_fixture.h"

#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/commissions/commissions_page.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

const QList<GallerySize> kSizes = {{QStringLiteral("wide"), QSize(1366, 768)},
                                   {QStringLiteral("420"), QSize(420, 844)}};

}  // namespace

class CommissionsPageGallery : public CommissionsPageTest {
protected:
    // Covers the awkward rows: a long name, a seller paid on profit, and a loss, since Luis sells
    // 2 units costing 950 for 1000 and ends at -900. The oldest sale is 13 days back, on 18 May,
    // so they all fall in the month the page opens on.
    void seed() {
        const qint64 cheap = product(35);
        const qint64 dear = product(950);
        const qint64 maria = seller(QStringLiteral("María José Hernández Castellanos"), 3);
        for (int i = 0; i < 14; ++i)
            sell(maria, {{2875, 375, 10, 1, cheap}}, now().addDays(-i));
        const qint64 caja = seller(QStringLiteral("Caja 1; tarde"), 2.5);
        for (int i = 0; i < 6; ++i)
            sell(caja, {{1150, 150, 3, 1, cheap}}, now().addDays(-i));
        const qint64 carlos = seller(QStringLiteral("Carlos Mejía"), 5, QStringLiteral("profit"));
        sell(carlos, {{12650, 1650, 10, 1, cheap}}, now().addDays(-2));
        const qint64 luis = seller(QStringLiteral("Luis"), 4);
        sell(luis, {{1000, 0, 2, 1, dear}}, now().addDays(-1));
    }
    void shoot(const QString& name) {
        settleLayouts();
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/commissions-") + name);
    }
    void closeHost() {
        delete host;
        // Cleared so that the fixture's destructor doesn't delete the host a second time.
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(CommissionsPageGallery, WithSellers) {
    // Seeded once, outside the loop; inside it, every shot would add the same sales again.
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("rows-") + suffix);
        page->findChild<QScrollArea*>()->ensureWidgetVisible(page->tableCard(), 0, 0);
        // Going to the maximum sets the final vertical position, so the second picture shows the
        // end of the page.
        page->findChild<QScrollArea*>()->verticalScrollBar()->setValue(
            page->findChild<QScrollArea*>()->verticalScrollBar()->maximum());
        shoot(QStringLiteral("rows-end-") + suffix);
        closeHost();
    });
}

TEST_F(CommissionsPageGallery, Empty) {
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("empty-") + suffix);
        closeHost();
    });
}

TEST_F(CommissionsPageGallery, ASettlementThatFailed) {
    seed();
    // Without the table the settlement's query fails. The rename comes before the page is built,
    // so its first load already meets it.
    company.db().execute(QStringLiteral("ALTER TABLE sale_items RENAME TO sale_items_away"));
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("failed-") + suffix);
        closeHost();
    });
}

TEST_F(CommissionsPageGallery, Loading) {
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        // The workers are held before the page exists, so its first settlement can't finish ahead
        // of the picture. showPage is not used because it waits for the page to settle, which
        // can't happen while they are held.
        holdWorkers();
        page = new CommissionsPage;
        host = showHost(page, size.width(), size.height());
        EXPECT_TRUE(page->loading());
        shoot(QStringLiteral("loading-") + suffix);
        releaseWorkers();
        // Lets the pending settlement finish while the page is still there, before the host is
        // deleted.
        settle();
        closeHost();
    });
}
