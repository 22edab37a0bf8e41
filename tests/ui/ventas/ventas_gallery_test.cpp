// Renders the sales history, a sale's detail and both return dialogs at the
// gallery's sizes, light and dark, to PNG files in <build>/tests/gallery.
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/ventas/return_dialog.h"
#include "ui/ventas/sale_detail_dialog.h"
#include "ui/ventas/ventas_page.h"
#include "ventas_fixture.h"

#include <QTest>

// The sales are made before the first shot, so each size shows the same mix: a discounted sale
// with a note and an exempt line, one on credit, one by card, one voided and one fully returned.
TEST_F(VentasPageTest, GalleryOfTheSalesHistory) {
    addProduct("CAF-400", 85);
    addProduct("ARZ-1K", 32);
    const qint64 ana = addCustomer("Ana Reyes Mejía", "9999-0000", "08011990123456");
    SaleOptions fiscal;
    fiscal.caiNumber = "000-001-01-00000077";
    fiscal.note = "Entregar en la bodega de atrás";
    fiscal.discount = 10;
    // A wholesale line: its price and total are the widest figures of the detail.
    addProduct("FER-50", 1250.75);
    // The wholesale line comes to 98 × 1,250.75 = 122,573.50, and 98 stays within the 100 units
    // that addProduct stocks.
    const Sale main =
        sell({line("CAF-400", 2, 85), line("ARZ-1K", 3, 32, true), line("FER-50", 98, 1250.75)},
             fiscal, ana);
    SaleOptions credit;
    credit.paid = 0;
    sell({line("ARZ-1K", 1, 32)}, credit, addCustomer("Beto Flores"));
    SaleOptions card;
    card.paymentMethod = "Tarjeta";
    sell({line("CAF-400", 1, 85)}, card);
    const Sale voided = sell({line("ARZ-1K", 2, 32)});
    SaleRepository().voidSale("error", *voided.id, std::nullopt, {});
    const Sale returned = sell({line("CAF-400", 1, 85)});
    ReturnItem all;
    all.code = "CAF-400";
    all.name = "Producto CAF-400";
    all.qty = 1;
    all.price = 85;
    ReturnRepository().create({all}, {}, "Efectivo", *returned.id, returned.reference, std::nullopt,
                              {});

    const QString dir = galleryDir();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        QTest::qWait(50);
        expectFitsAndSave(page->window(), dir + "/ventas-page-" + suffix);
        // Has to be called before the dialog is opened. The name is captured by copy because the
        // handler runs after shoot has returned; rejecting the dialog clears the way for the next
        // shot.
        const auto shoot = [&](const QString& name) {
            whenDialogOpens([&, name](AppModalOverlay* dialog) {
                settleLayouts();
                QTest::qWait(50);
                expectFitsAndSave(dialog->window(), dir + "/" + name + "-" + suffix);
                dialog->reject();
            });
        };
        // The last listed row is just a starting value, which needs a non-empty list; the loop
        // replaces it with the row of the main sale.
        DetailedSale row{"Ana Reyes Mejía", page->history().rows().last().sale};
        for (const DetailedSale& listed : page->history().rows()) {
            if (listed.sale.id == main.id)
                row = listed;
        }
        const QList<SaleItem> items = SaleRepository().itemsOf(*main.id);
        shoot("ventas-detail");
        SaleDetailDialog::ask(page, row, items);
        shoot("ventas-return");
        ReturnDialog::ask(page, main, items, {});
        shoot("ventas-return-done");
        // Passes what already came back, one unit of the one sold, so this shot has nothing left
        // to return. The shot before passes an empty map.
        ReturnDialog::ask(page, returned, SaleRepository().itemsOf(*returned.id),
                          ReturnRepository().returnedQtyBySale(*returned.id));
        // Each size builds a new page, so the old windows go first.
        closeAllWindows();
    });
}
