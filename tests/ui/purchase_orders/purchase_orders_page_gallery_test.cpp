/*
 * Takes pictures of the orders page at several window sizes and checks that the layout fits in
 * each. A test stores its data once, then for each size shows a new page, fills the form if
 * needed, saves the picture and takes the window down. The stored orders last through all the
 * shots of a test, while lines in the form go with their window and are added again each time.
 */
#include "purchase_orders_page_fixture.h"

#include "data/finance/purchase_order_repository.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/purchase_orders/purchase_order_tiles_card.h"
#include "ui/purchase_orders/purchase_orders_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QTest>

class PurchaseOrdersGallery : public PurchaseOrdersPageTest {
protected:
    static QList<GallerySize> sizes() {
        // 1024 stands for the till's 1366 less its sidebar, and narrower.
        return {{QStringLiteral("wide"), QSize(1366, 768)},
                {QStringLiteral("laptop"), QSize(1024, 768)},
                {QStringLiteral("420"), QSize(420, 844)}};
    }

    // Gives the tiles three different orders: an open one with supplier and date, a received one
    // with neither, and an open one with a fractional quantity, 2.5 × 41.5 = 103.75.
    void seed() {
        addProduct(QStringLiteral("7501001"), QStringLiteral("Arroz Progreso 5 lb"), 58);
        addProduct(QStringLiteral("7501002"), QStringLiteral("Frijol rojo seda 2 lb"), 41.5);
        const qint64 sol =
            addSupplier(QStringLiteral("Distribuidora Sol"), QStringLiteral("98765432"));
        addOrder(QStringLiteral("7501001"), 12, 58, sol, QStringLiteral("Distribuidora Sol"),
                 QStringLiteral("2026-12-24"));
        const PurchaseOrder received = addOrder(QStringLiteral("7501002"), 6, 41.5);
        PurchaseOrderRepository().receive(received, std::nullopt, QString());
        addOrder(QStringLiteral("7501002"), 2.5, 41.5, sol, QStringLiteral("Distribuidora Sol"));
    }

    // Needs the products from seed(), as addLine() looks them up by code. The form then totals 2.5
    // × 58 + 10 × 41.5 = 560.
    void fill() {
        addLine(QStringLiteral("7501001"), 2.5, 58);
        addLine(QStringLiteral("7501002"), 10, 41.5);
    }

    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/purchase-orders-") + name);
        // This comes last in a shot, since the window is gone afterwards. Clearing `host` keeps
        // the fixture's destructor from deleting it a second time.
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

// Without seed() there are neither tiles nor lines, so this shows the page's empty state.
TEST_F(PurchaseOrdersGallery, Empty) {
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("empty-") + suffix);
    });
}

TEST_F(PurchaseOrdersGallery, AnOrderBeingPutTogetherBesideTheSavedOnes) {
    seed();
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        fill();
        shoot(QStringLiteral("filled-") + suffix);
    });
}

// Long names and a long supplier's, figures in the thousands.
TEST_F(PurchaseOrdersGallery, LongNamesAndLargeFigures) {
    addProduct(QStringLiteral("7509001"),
               QStringLiteral("Cemento gris Portland tipo GU bolsa de 42.5 kg Cementos del Norte"),
               1575.5);
    addProduct(QStringLiteral("7509002"),
               QStringLiteral("Varilla de hierro corrugado 3/8 pulgada grado 40 por 6 metros"),
               2289.75);
    const QString supplier =
        QStringLiteral("Distribuidora Centroamericana de Ferretería y Construcción");
    const qint64 id = addSupplier(supplier, QStringLiteral("98765432"));
    addOrder(QStringLiteral("7509001"), 1250, 1575.5, id, supplier, QStringLiteral("2026-12-24"));
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        // The first line alone comes to 1250 × 1575.5 = 1,969,375 and the second to 480 × 2289.75
        // = 1,099,080, so the totals are wider than the prices.
        addLine(QStringLiteral("7509001"), 1250, 1575.5);
        addLine(QStringLiteral("7509002"), 480, 2289.75);
        shoot(QStringLiteral("long-") + suffix);
    });
}

TEST_F(PurchaseOrdersGallery, TheActionsOfAnOrder) {
    seed();
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        // The newest order comes first, which is the last one seed() adds. It is still open, so
        // the dialog pictured includes the choice to receive it.
        const QString reference = page->tilesCard()->references().first();
        QWidget* tile = page->tilesCard()->tileOf(reference);
        whenDialogOpens([&](AppModalOverlay* overlay) {
            // The picture waits for a pause and a layout pass, so the dialog is saved in its
            // settled state.
            QTest::qWait(300);
            settleLayouts();
            expectFitsAndSave(overlay,
                              galleryDir() + QStringLiteral("/purchase-orders-actions-") + suffix);
            // The dialog is dismissed before the window it opened from is deleted below.
            overlay->reject();
        });
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        // The clean-up of shoot() is repeated here because shoot() would picture the window, not
        // the dialog.
        delete host;
        host = nullptr;
        closeAllWindows();
    });
}
