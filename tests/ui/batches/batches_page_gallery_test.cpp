/*
 * Draws the batches page and its quantity dialog at each gallery size, checks that the layout fits
 * and saves a picture. Each test adds its data once, then builds a new page for every shot over
 * that same data. The page has to be gone before the next shot, so shoot deletes its window after
 * saving.
 */
#include "batches_page_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/batches/batch_quantity_dialog.h"
#include "ui/batches/batches_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QLineEdit>
#include <QTest>

class BatchesPageGallery : public BatchesPageTest {
protected:
    // No batch here has expired: the nearest one ends today, at 0 days. The last has an empty
    // code, which matches no product, so it is stored without one.
    void seedSoon() {
        addProduct(QStringLiteral("7501001"), QStringLiteral("Leche entera Sula 1 L"), 28);
        addProduct(QStringLiteral("7501002"), QStringLiteral("Yogur de fresa Yes 1 L"), 41.5);
        addProduct(QStringLiteral("7501003"), QStringLiteral("Queso crema Lactosa 400 g"), 52);
        addProduct(QStringLiteral("7501004"), QStringLiteral("Jamón de pavo Delicia 250 g"), 63);
        addBatch(QStringLiteral("7501001"), QStringLiteral("Leche entera Sula 1 L"), 12, 0);
        addBatch(QStringLiteral("7501002"), QStringLiteral("Yogur de fresa Yes 1 L"), 6, 1);
        addBatch(QStringLiteral("7501003"), QStringLiteral("Queso crema Lactosa 400 g"), 8.5, 30);
        addBatch(QStringLiteral("7501004"), QStringLiteral("Jamón de pavo Delicia 250 g"), 10, 31);
        addBatch(QString(), QStringLiteral("Medicina sin código"), 3, 120);
    }
    // Adds three expired batches to those of seedSoon, by 1, 9 and 30 days. No product has the
    // code "BORRADO", so that batch stands for one whose product is gone.
    void seedExpired() {
        seedSoon();
        addProduct(QStringLiteral("7501005"), QStringLiteral("Salchicha Toledo 12 u"), 75);
        addBatch(QStringLiteral("7501005"), QStringLiteral("Salchicha Toledo 12 u"), 4, -1);
        addBatch(QStringLiteral("7501002"), QStringLiteral("Yogur de fresa Yes 1 L"), 2, -9);
        addBatch(QStringLiteral("BORRADO"), QStringLiteral("Mortadela descontinuada"), 5, -30);
    }

    // The pointer is cleared with the window, but `page` is not, so showPage must run before any
    // helper uses the page again.
    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/batches-") + name);
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(BatchesPageGallery, Empty) {
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("empty-") + suffix);
    });
}

TEST_F(BatchesPageGallery, RedBanner) {
    seedExpired();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("expired-") + suffix);
    });
}

TEST_F(BatchesPageGallery, AmberBanner) {
    seedSoon();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("soon-") + suffix);
    });
}

TEST_F(BatchesPageGallery, QuantityDialogWithItsRefusal) {
    addBatch(QString(), QStringLiteral("Yogur de fresa Yes 1 L"), 6, 1);
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        // Set before clickAction, whose action 0 opens the dialog; the click returns once the
        // overlay is rejected.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = static_cast<BatchQuantityDialog*>(overlay);
            // Selecting the text first makes the typed "-3" replace the quantity already in the
            // field instead of being added to it.
            dialog->quantityField()->selectAll();
            QTest::keyClicks(dialog->quantityField(), QStringLiteral("-3"));
            QTest::keyClick(dialog->quantityField(), Qt::Key_Return);
            // Confirms that the refusal is showing before the picture is taken. Since "-3" is
            // refused, the batch keeps its quantity of 6 and every size starts from the same data.
            EXPECT_EQ(dialog->refusal(), QStringLiteral("La cantidad no puede ser negativa."));
            QTest::qWait(300);
            settleLayouts();
            expectFitsAndSave(overlay,
                              galleryDir() + QStringLiteral("/batches-quantity-") + suffix);
            overlay->reject();
        });
        clickAction(QStringLiteral("Yogur de fresa Yes 1 L"), 0);
        delete host;
        host = nullptr;
        closeAllWindows();
    });
}
