/*
 * Saves pictures of the layaways page at each gallery size and checks that everything fits: with
 * three layaways, with none, and with the new-layaway dialog partly filled in. The data is seeded
 * once per test, while the page is built anew for each size and its window deleted after the
 * picture.
 */
#include "layaways_page_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/layaways/layaways_page.h"
#include "ui/layaways/new_layaway_dialog.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class LayawaysGallery : public LayawaysPageTest {
protected:
    void seed() {
        addProduct(QStringLiteral("7501001"), QStringLiteral("Refrigeradora Mabe 11 pies"), 14500,
                   3);
        addProduct(QStringLiteral("7501002"), QStringLiteral("Juego de sala de 3 piezas"), 18900,
                   2);
        addProduct(QStringLiteral("7501003"), QStringLiteral("Uniforme escolar talla 10"), 650.5,
                   40);
        const qint64 ana = addCustomer(QStringLiteral("Ana Lucía Mejía Zelaya"));
        const qint64 jose = addCustomer(QStringLiteral("José Ramón Castillo"));
        // The three rows differ on purpose: 5,000 paid of 14,500, then one paid in full, then one
        // without a customer at 2.5 × 650.50 = 1,626.25 with 200 paid.
        addLayaway(QStringLiteral("7501001"), 1, 14500, ana, 5000);
        addLayaway(QStringLiteral("7501002"), 1, 18900, jose, 18900);
        addLayaway(QStringLiteral("7501003"), 2.5, 650.5, std::nullopt, 200);
    }

    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/layaways-") + name);
        delete host;
        // The harness destructor deletes `host` too, so it is cleared to avoid freeing the window
        // twice.
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(LayawaysGallery, OpenLayaways) {
    seed();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("open-") + suffix);
    });
}

TEST_F(LayawaysGallery, Empty) {
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("empty-") + suffix);
    });
}

TEST_F(LayawaysGallery, ANewLayawayBeingWritten) {
    seed();
    signInAdmin();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        inNewLayaway([&](NewLayawayDialog* dialog, AppModalOverlay* overlay) {
            dialog->customerBox()->setCurrentIndex(0);
            // Qt does not send `activated` when the index is changed from code, so it is emitted
            // by hand.
            Q_EMIT dialog->customerBox()->activated(0);
            pick(dialog, QStringLiteral("7501001"), QStringLiteral("1"));
            pick(dialog, QStringLiteral("7501003"), QStringLiteral("1.5"));
            dialog->firstPayment()->setText(QStringLiteral("2000"));
            dialog->note()->setText(QStringLiteral("Lo pasa a traer el sábado"));
            QTest::qWait(300);
            settleLayouts();
            expectFitsAndSave(overlay, galleryDir() + QStringLiteral("/layaways-new-") + suffix);
            // Closing without saving keeps the seeded data the same for the next size.
            static_cast<AppDialog*>(overlay)->closeButton()->click();
        });
        delete host;
        host = nullptr;
        closeAllWindows();
    });
}
