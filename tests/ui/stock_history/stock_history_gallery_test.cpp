/*
 * Takes pictures of the stock history page and its two dialogs at each gallery size, checking on
 * the way that the contents fit. One shop is seeded up front, and every size then goes through the
 * same path on a new page: nothing chosen, search, product picked, adjustment. The adjustment is
 * cancelled, so no size changes the data that the next one shows.
 */
#include "ui/stock_history/stock_history_page.h"

#include "db/app_exec.h"
#include "stock_history_fixture.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/stock_history/product_search_dialog.h"
#include "ui/stock_history/stock_product_card.h"

#include <QPushButton>
#include <QTest>

class StockHistoryGallery : public StockHistoryFixture {
protected:
    // The long name, filled-in brand and location and a stock of 6 under a minimum of 8 give the
    // product card plenty to fit.
    void seedShop() {
        const qint64 id = addProduct({QStringLiteral("7501031311309"),
                                      QStringLiteral("Martillo de uña Forjamax 16 oz mango de fibra"),
                                      6, QStringLiteral("Herramientas"), QStringLiteral("product"),
                                      QStringLiteral("Forjamax"),
                                      QStringLiteral("Pasillo 3, estante B"), 185.5, 8});
        // 600 older moves exceed the 500 rows that the page reads by default, so the truncation
        // notice has a reason to appear.
        addMoves(id, 600, QStringLiteral("sale"), -1, kNow.addDays(-3));
        // Written by hand because addMoves() sets no cost, price, user or note. The balances
        // follow one another, 30, 30 - 2 = 28 and 28 - 22 = 6, and end at the product's stock.
        company_.db().execute(
            QStringLiteral("INSERT INTO stock_moves (product_id, date, kind, reference, qty, "
                           "balance, cost, price, user_name, note) VALUES "
                           "(?, '2026-03-18T09:12:00.000', 'purchase', 'C-260318-0004', 24, 30, "
                           "185.5, 0, 'Marta', ''),"
                           "(?, '2026-03-18T11:40:00.000', 'manual', 'Ajuste manual', -2, 28, 0, "
                           "0, 'Marta', '2 dañados por humedad'),"
                           "(?, '2026-03-18T14:05:00.000', 'sale', 'V-260318-0117', -22, 6, 185.5, "
                           "260, 'Luis', '')"),
            {id, id, id});
        // Stocks of 1.5, 3, 4.5 and 6 put whole and fractional quantities in the search list.
        for (int i = 1; i <= 4; ++i)
            addProduct({QStringLiteral("H-%1").arg(i), QStringLiteral("Destornillador %1").arg(i),
                        i * 1.5, QStringLiteral("Herramientas")});
    }
};

TEST_F(StockHistoryGallery, PageWithAProductItsNoticeAndTheDialogs) {
    seedShop();
    forEachGalleryShot([this](const QString& suffix, QSize extent) {
        showPage(extent.width(), extent.height());
        settleLayouts();
        expectFitsAndSave(page_, galleryDir() + "/stock-history-empty-" + suffix);

        whenDialogOpens([suffix](AppModalOverlay* overlay) {
            auto* dialog = static_cast<ProductSearchDialog*>(overlay);
            // The comma separates two terms and a product matching either is listed, so the hammer
            // and the four screwdrivers appear together. The layout pass must come before the
            // picture, and the picture before the tap that closes the dialog.
            typeText(dialog->search(), QStringLiteral("martillo, destornillador"));
            settleLayouts();
            expectFitsAndSave(dialog, galleryDir() + "/stock-history-search-" + suffix);
            QTest::mouseClick(dialog->matchRows().last(), Qt::LeftButton);
        });
        QTest::mouseClick(page_->pickButton(), Qt::LeftButton);
        waitSettled();
        settleLayouts();
        expectFitsAndSave(page_, galleryDir() + "/stock-history-page-" + suffix);

        whenDialogOpens([suffix](AppModalOverlay* dialog) {
            settleLayouts();
            expectFitsAndSave(dialog, galleryDir() + "/stock-history-adjust-" + suffix);
            dialog->reject();
        });
        QTest::mouseClick(page_->productCard()->adjustButton(), Qt::LeftButton);
        // Closes this size's page, so that it is not left open beneath the next one.
        closeAllWindows();
    });
}
