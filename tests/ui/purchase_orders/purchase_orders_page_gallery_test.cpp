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
        return {{QStringLiteral("wide"), QSize(1366, 768)},
                {QStringLiteral("420"), QSize(420, 844)}};
    }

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

    void fill() {
        addLine(QStringLiteral("7501001"), 2.5, 58);
        addLine(QStringLiteral("7501002"), 10, 41.5);
    }

    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/purchase-orders-") + name);
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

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

TEST_F(PurchaseOrdersGallery, TheActionsOfAnOrder) {
    seed();
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        const QString reference = page->tilesCard()->references().first();
        QWidget* tile = page->tilesCard()->tileOf(reference);
        whenDialogOpens([&](AppModalOverlay* overlay) {
            QTest::qWait(300);
            settleLayouts();
            expectFitsAndSave(overlay,
                              galleryDir() + QStringLiteral("/purchase-orders-actions-") + suffix);
            overlay->reject();
        });
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        delete host;
        host = nullptr;
        closeAllWindows();
    });
}
