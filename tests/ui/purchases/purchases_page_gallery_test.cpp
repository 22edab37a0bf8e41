/*
 * Saves pictures of the whole purchases page and of two dialogs it opens, at a wide and a narrow
 * size. Each test seeds the company once, then for each size shows a new page, adds its lines,
 * takes the picture and ends with done. Stored products and purchases therefore serve both sizes,
 * while the lines belong to one page and go with it. Dialog pictures are taken inside a handler
 * that is registered before the dialog is opened and that rejects it, so these tests store no
 * purchase through the page.
 */
#include "purchases_page_fixture.h"

#include "data/catalogue/product_defaults.h"
#include "data/finance/purchase_repository.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/purchases/purchase_payment_card.h"
#include "ui/purchases/purchases_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

class PurchasesPageGallery : public PurchasesPageTest {
protected:
    // The margin is a static value shared between tests, and the panel depends on it, so it is set
    // here to a known one.
    PurchasesPageGallery() { ProductDefaults::margin = ProductDefaults::kMargin; }

    static const QList<GallerySize>& sizes() {
        static const QList<GallerySize> both = {{QStringLiteral("wide"), {1366, 768}},
                                                {QStringLiteral("420"), {420, 900}}};
        return both;
    }

    void seedRecent() {
        const qint64 supplier =
            addSupplier(QStringLiteral("Distribuidora Centroamericana de Abarrotes"));
        addProduct(QStringLiteral("X"), QStringLiteral("Suelto"), 10, 5);
        PurchaseItem item;
        item.code = QStringLiteral("X");
        item.name = QStringLiteral("Suelto");
        item.qty = 3;
        item.cost = item.landedCost = 1250.5;
        PurchaseDetails details;
        details.supplier = QStringLiteral("Distribuidora Centroamericana de Abarrotes");
        // This purchase has a supplier and no down payment, so it is not on credit. The next has
        // no supplier and puts 1000 down on 3 × 1250.50 = 3751.50, so it still owes 2751.50. The
        // recent list gets one of each kind.
        PurchaseRepository().create(QString(), {item}, std::nullopt, supplier, details);
        PurchaseRepository().create(QString(), {item}, 1000.0, std::nullopt);
    }

    void seedFive() {
        addProduct(QStringLiteral("7501001"), QStringLiteral("Refresco de cola lata 355 ml"), 12,
                   10);
        addProduct(QStringLiteral("7501002"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18);
        addProduct(QStringLiteral("7501003"),
                   QStringLiteral("Aceite vegetal Clover de un galón con tapa dosificadora"), 180,
                   175);
        addProduct(QStringLiteral("7501004"), QStringLiteral("Galaxy A15 128 GB"), 4000, 4300,
                   true);
        addProduct(QStringLiteral("7501005"), QStringLiteral("Frijol rojo 1 lb"), 30, 16);
    }

    void fiveLines() {
        // The lines add up to 240 + 900 + 1050 + 8600 + 640 = 11,430. The phone, bought at 4300
        // and sold at 4000, is the loss that turns the panel red.
        addLine(QStringLiteral("7501001"), 24, 10);
        addLine(QStringLiteral("7501002"), 50, 18);
        addLine(QStringLiteral("7501003"), 6, 175);
        addLine(QStringLiteral("7501004"), 2, 4300);
        addLine(QStringLiteral("7501005"), 40, 16);
    }

    void onCredit() {
        chooseCredit(true);
        // 5000 stays below the 11,430 of fiveLines, so the field shows no error about paying more
        // than the purchase. The freight of 350 makes the page show a real cost as well.
        typeInto(page->paymentCard()->paidField(), QStringLiteral("5000"));
        typeInto(page->paymentCard()->freightField(), QStringLiteral("350"));
        QTest::qWait(300);  // the selector's fill slides over
        settleLayouts();
    }

    void shoot(QWidget* window, const QString& name) {
        expectFitsAndSave(window, galleryDir() + QStringLiteral("/purchases-") + name);
    }

    // Ends a shot. The page pointer is left as it is until the next showPage replaces it, so no
    // helper may use it in between.
    void done() {
        forgetDialogWaits();
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(PurchasesPageGallery, Empty) {
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("empty-") + suffix);
        done();
    });
}

TEST_F(PurchasesPageGallery, FiveLinesWithTheRedPanelOnCredit) {
    // Seeded outside the loop, since the company lasts for both sizes and a second round would put
    // the recent purchases on the list twice.
    seedRecent();
    seedFive();
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        fiveLines();
        onCredit();
        // Tall enough to show the whole form at once.
        host->resize(size.width(), 1900);
        // The new height reaches the widgets through their layouts, which must finish before the
        // picture is taken.
        settleLayouts();
        shoot(host, QStringLiteral("lines-") + suffix);
        done();
    });
}

TEST_F(PurchasesPageGallery, SerialDialog) {
    addProduct(QStringLiteral("7501004"), QStringLiteral("Galaxy A15 128 GB"), 4000, 3500, true);
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        addLine(QStringLiteral("7501004"), 3, 3500);
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* field = overlay->findChild<QPlainTextEdit*>(QStringLiteral("serialNumbers"));
            // Two numbers for three units, so the picture shows a dialog that is still one short.
            QTest::keyClicks(field, QStringLiteral("356789104512345, 356789104512352"));
            QTest::qWait(300);
            settleLayouts();
            shoot(overlay, QStringLiteral("serials-") + suffix);
            overlay->reject();
        });
        page->pickSerials(0);
        done();
    });
}

TEST_F(PurchasesPageGallery, CostJumpDialog) {
    // Against the lines below, the rice goes from 10 to 11.50, up 15%, and the oil from 150 to
    // 120, down 20%, so the dialog has a rise and a fall to show.
    addProduct(QStringLiteral("7501002"), QStringLiteral("Arroz Progreso 1 lb"), 25, 10);
    addProduct(QStringLiteral("7501003"),
               QStringLiteral("Aceite vegetal Clover de un galón con tapa dosificadora"), 180, 150);
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        addLine(QStringLiteral("7501002"), 50, 11.5);
        addLine(QStringLiteral("7501003"), 6, 120);
        whenDialogOpens([&](AppModalOverlay* overlay) {
            QTest::qWait(300);
            settleLayouts();
            shoot(overlay, QStringLiteral("cost-jump-") + suffix);
            overlay->reject();
        });
        // The handler cancels, so nothing is stored and the catalogue keeps its costs of 10 and
        // 150 for the second size.
        page->registerPurchase();
        done();
    });
}
