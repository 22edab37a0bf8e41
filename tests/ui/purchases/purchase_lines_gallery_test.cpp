/*
 * Draws the purchase lines card, the dialog that raises prices and the one that changes a line's
 * presentation, and saves a picture of each at a wide and a narrow size. The constructor seeds the
 * catalogue once per test. For each size a shot then builds the card with showFiveLines, saves it
 * through shoot and takes it down with done. The catalogue outlasts a shot, while the window, the
 * card and the entry start anew.
 */
#include "purchase_lines_fixture.h"

#include "data/catalogue/product_defaults.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/purchases/purchase_items_card.h"
#include "ui/purchases/purchase_margin_panel.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_scroller.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class PurchaseLinesGallery : public PurchaseLinesTest {
protected:
    // The figures give a mixed card: the oil leaves about 3% (180 against 175), the rice 28% and
    // the beans 47%, while the phone costs 4300 against a price of 4000, a loss that brings up the
    // red panel.
    PurchaseLinesGallery() {
        ProductDefaults::margin = ProductDefaults::kMargin;
        const qint64 soda =
            addProduct(QStringLiteral("7501001"), QStringLiteral("Refresco de cola lata 355 ml"),
                       12, 10, QStringLiteral("Bebidas"));
        addUnit(soda, QStringLiteral("Caja"), 12);
        addUnit(soda, QStringLiteral("Fardo"), 24, 230);
        addProduct(QStringLiteral("7501002"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18,
                   QStringLiteral("Abarrotes"));
        addProduct(QStringLiteral("7501003"),
                   QStringLiteral("Aceite vegetal Clover de un galón con tapa dosificadora"), 180,
                   175, QStringLiteral("Abarrotes"));
        addProduct(QStringLiteral("7501004"), QStringLiteral("Galaxy A15 128 GB"), 4000, 4300,
                   QStringLiteral("Celulares"), true);
        addProduct(QStringLiteral("7501005"), QStringLiteral("Frijol rojo 1 lb"), 30, 16,
                   QStringLiteral("Abarrotes"));
    }

    // The card on a scrolling page, as the purchases page holds it.
    void showFiveLines(QSize size) {
        card = new PurchaseItemsCard(entry);
        QVBoxLayout* column = nullptr;
        AppScroller* page = AppScroller::verticalPage(24, 16, column);
        column->addWidget(card);
        column->addStretch();
        host = showHost(page, size.width(), size.height());
        pickProducts({QStringLiteral("7501001"), QStringLiteral("7501002"),
                      QStringLiteral("7501003"), QStringLiteral("7501004"),
                      QStringLiteral("7501005")});
        const int soda = 3;  // Bebidas comes after the three of Abarrotes
        // One more and then the unit at index 1, the Caja of 12, so the line ends up as two boxes.
        clickAction(soda, QStringLiteral("Uno más"));
        chooseUnit(soda, 1);
        QTest::qWait(300);  // the toast fades in
        settleLayouts();
    }

    void shoot(QWidget* window, const QString& name) {
        expectFitsAndSave(window, galleryDir() + QStringLiteral("/purchase-lines-") + name);
    }

    // Ends each shot, since the next one reuses this fixture. The window goes first and takes the
    // card with it; the entry is emptied after that, so no live card has its lines replaced.
    void done() {
        forgetDialogWaits();
        delete host;
        host = nullptr;
        card = nullptr;
        entry = PurchaseEntry();
        closeAllWindows();
    }

    static QList<GallerySize> sizes() {
        return {{QStringLiteral("wide"), QSize(1366, 768)},
                {QStringLiteral("420"), QSize(420, 800)}};
    }
};

TEST_F(PurchaseLinesGallery, FiveLinesWithTheRedPanel) {
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showFiveLines(size);
        ASSERT_NE(card->marginPanel(), nullptr);
        shoot(host, QStringLiteral("five-") + suffix);
        done();
    });
}

TEST_F(PurchaseLinesGallery, TheRaiseDialog) {
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showFiveLines(size);
        // Must be in place before the click below, because the dialog is answered while that click
        // is still running. Rejecting it lets the click return, and done can follow.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            QTest::qWait(300);
            settleLayouts();
            shoot(overlay, QStringLiteral("raise-") + suffix);
            overlay->reject();
        });
        QTest::mouseClick(card->marginPanel()->raiseButton(), Qt::LeftButton);
        done();
    });
}

TEST_F(PurchaseLinesGallery, ThePresentationDialog) {
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showFiveLines(size);
        whenDialogOpens([&](AppModalOverlay* overlay) {
            QTest::qWait(300);
            settleLayouts();
            shoot(overlay, QStringLiteral("presentation-") + suffix);
            overlay->reject();
        });
        clickPart(3, QStringLiteral("unitChip"));
        done();
    });
}
