/*
 * Takes pictures of the units page and its dialog at each gallery size and checks that their
 * contents fit. Each shot builds a new page, saves it and deletes its window, while the company's
 * data stays the same through all sizes of a test.
 */
#include "units_page_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/units/units_page.h"

#include <QTest>

class UnitsPageGallery : public UnitsPageTest {
protected:
    void seed() {
        addUnit(QStringLiteral("Bolsa"));
        // A long name puts the fit check under strain, and "Bolsa" above covers a unit without
        // abbreviation.
        addUnit(QStringLiteral("Barril de doscientos litros para combustible"),
                QStringLiteral("brl"));
        for (int n = 0; n < 5; ++n)
            addProduct(QStringLiteral("L%1").arg(n), QStringLiteral("Libra"));
        addProduct(QStringLiteral("C1"), QStringLiteral("Caja"));
    }

    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/units-") + name);
        // The next size starts from a new window, so page must not be used until showPage has set
        // it again.
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(UnitsPageGallery, Empty) {
    removeEveryUnit();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("empty-") + suffix);
    });
}

TEST_F(UnitsPageGallery, WithUnits) {
    seed();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("list-") + suffix);
    });
}

TEST_F(UnitsPageGallery, UnitDialog) {
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        // Registered before the click, since the picture is taken while the dialog is open.
        // Rejecting it afterwards saves nothing, so the next size finds "Libra" unchanged.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            QTest::qWait(300);
            settleLayouts();
            expectFitsAndSave(overlay, galleryDir() + QStringLiteral("/units-dialog-") + suffix);
            overlay->reject();
        });
        clickAction(QStringLiteral("Libra"), 0);
        delete host;
        host = nullptr;
        closeAllWindows();
    });
}
