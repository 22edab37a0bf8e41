/*
 * Takes pictures of the brands page and its two row dialogs at each gallery size, checking that
 * everything fits before saving. Every picture gets a newly shown page, and its window is deleted
 * afterwards so that the next size starts fresh.
 */
#include "brands_page_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/brands/brands_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QTest>

class BrandsPageGallery : public BrandsPageTest {
protected:
    void seed() {
        // Nine brands, one more than the eight up to which the search field stays hidden, so the
        // pictures include it.
        const QStringList brands = {
            QStringLiteral("Doña Chepa"),    QStringLiteral("El Tucán Dorado"),
            QStringLiteral("Río Lindo"),     QStringLiteral("Sabor Catracho"),
            QStringLiteral("La Ceibita"),    QStringLiteral("Montaña Azul"),
            QStringLiteral("Don Lempira"),   QStringLiteral("Copán Real"),
            QStringLiteral("Brisa del Lago")};
        for (const QString& brand : brands)
            addBrand(brand);
        // The remainder by 6 spreads 14 products over the first six brands: the first two get
        // three each, the next four two each. The last three brands stay unused.
        for (int n = 0; n < 14; ++n)
            addProduct(QStringLiteral("P%1").arg(n), brands.at(n % 6));
        // A brand text that is not in the list, so the tile also has a product outside it to
        // report.
        addProduct(QStringLiteral("X1"), QStringLiteral("Marca vieja del proveedor"));
    }

    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/brands-") + name);
        delete host;
        host = nullptr;
        closeAllWindows();
    }

    // The dialog that row action `action` of the brand opens, at every size.
    void shootDialogOfAction(const QString& brand, int action, const QString& name) {
        forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            whenDialogOpens([&](AppModalOverlay* overlay) {
                QTest::qWait(300);
                settleLayouts();
                expectFitsAndSave(overlay,
                                  galleryDir() + QStringLiteral("/brands-") + name + suffix);
                // Rejecting leaves the data unchanged, so the same brand is there for the next
                // size.
                overlay->reject();
            });
            clickAction(brand, action);
            delete host;
            host = nullptr;
            closeAllWindows();
        });
    }
};

TEST_F(BrandsPageGallery, Empty) {
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("empty-") + suffix);
    });
}

TEST_F(BrandsPageGallery, WithBrands) {
    seed();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("list-") + suffix);
    });
}

TEST_F(BrandsPageGallery, NameDialog) {
    seed();
    shootDialogOfAction(QStringLiteral("Río Lindo"), 0, QStringLiteral("rename-"));
}

TEST_F(BrandsPageGallery, RemovalQuestion) {
    seed();
    // "Doña Chepa" is carried by three products, so the question is pictured for a brand in use.
    shootDialogOfAction(QStringLiteral("Doña Chepa"), 1, QStringLiteral("remove-"));
}
