/*
 * Takes pictures of the restock page, filled, empty and after a failed read, at the gallery's
 * sizes, checking that the layout fits as it saves them. For each picture a page is shown in a new
 * window, and shoot closes it before the next, while the seeded company stays the same throughout
 * a test.
 */
#include "restock_page_fixture.h"

#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/restock/restock_page.h"

class RestockPageGallery : public RestockPageTest {
protected:
    // Covers the page's different states in one list: sugar is out of stock, milk lasts under a
    // day (2 left at 3 a day), rice lasts 10 days and oil 50. The batteries last sold 75 days ago
    // and the candles never did, so those two are idle.
    void seed() {
        sell(addProduct({.name = QStringLiteral("Arroz Progreso 5 lb"),
                         .stock = 10,
                         .cost = 48,
                         .code = QStringLiteral("7421000123456")}),
             30, 4);
        sell(addProduct({.name = QStringLiteral("Azúcar morena 2 lb"),
                         .stock = 0,
                         .cost = 22.5,
                         .code = QStringLiteral("7421000654321")}),
             18, 3);
        sell(addProduct({.name = QStringLiteral("Leche entera Sula 1 litro, caja de cartón"),
                         .stock = 2,
                         .cost = 31,
                         .code = QStringLiteral("LECHE-1L"),
                         .category = QStringLiteral("Lácteos")}),
             90, 1);
        sell(addProduct({.name = QStringLiteral("Aceite Clover 750 ml"),
                         .stock = 5,
                         .cost = 62,
                         .minStock = 10,
                         .code = QStringLiteral("ACE-750")}),
             3, 12);
        // Never sold, so it has no pace; it is listed for buying because its stock has come down
        // to the minimum.
        addProduct({.name = QStringLiteral("Sal de mar"),
                    .stock = 5,
                    .cost = 9,
                    .minStock = 5,
                    .code = QStringLiteral("SAL-1")});
        sell(addProduct({.name = QStringLiteral("Pilas AA Duracell, paquete de 4"),
                         .stock = 24,
                         .cost = 85,
                         .code = QStringLiteral("PIL-AA4"),
                         .category = QStringLiteral("Ferretería")}),
             2, 75);
        addProduct({.name = QStringLiteral("Velas aromáticas"),
                    .stock = 12,
                    .cost = 35,
                    .code = QStringLiteral("VEL-01"),
                    .category = QString()});
    }

    // Ends the shown window, so read what a test needs from the page before calling it.
    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/restock-") + name);
        delete host;
        // Cleared because the harness deletes host again when it is destroyed; deleting null does
        // nothing.
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(RestockPageGallery, BothViewsWithProducts) {
    seed();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("to-buy-") + suffix);
        // Chosen before it shows, so the shot does not catch the selector's fade.
        showPage(size.width(), size.height(), true);
        shoot(QStringLiteral("idle-") + suffix);
    });
}

TEST_F(RestockPageGallery, BothViewsEmpty) {
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("to-buy-empty-") + suffix);
        // Chosen before it shows, so the shot does not catch the selector's fade.
        showPage(size.width(), size.height(), true);
        shoot(QStringLiteral("idle-empty-") + suffix);
    });
}

TEST_F(RestockPageGallery, AReadThatFailed) {
    // Stays renamed for the whole test, so the read fails at each size. showPage still returns,
    // since a failed read also ends the loading.
    company.db().execute(QStringLiteral("ALTER TABLE sale_items RENAME TO sale_items_away"));
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("failed-") + suffix);
    });
}
