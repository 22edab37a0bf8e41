/*
 * Takes pictures of the bulk price dialog at each gallery size and checks that its contents fit:
 * first as opened, then with a preview, then with a margin preview. Twelve products overfill the
 * table, and one long name strains its width.
 */
#include "bulk_price_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/shared/inputs/app_combo_box.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class BulkPriceGallery : public BulkPriceFixture, public ::testing::Test {};

}  // namespace

TEST_F(BulkPriceGallery, BeforeAndAfterThePreview) {
    addNumbered(10, 20);
    add({.name = "Leche entera deslactosada de un litro en caja", .price = 34.50, .cost = 30});
    add({.name = "Queso", .price = 120, .cost = 90, .category = "Lácteos"});
    forEachGalleryShot(gallerySizesWith480(), [this](const QString& suffix, QSize size) {
        inDialog(
            [&suffix](BulkPriceDialog& dialog) {
                // Layouts must come to rest before anything is measured or saved.
                settleLayouts();
                expectFitsAndSave(&dialog, galleryDir() + "/bulk-price-" + suffix);
                calculate(dialog);
                settleLayouts();
                expectFitsAndSave(&dialog, galleryDir() + "/bulk-price-preview-" + suffix);
                choose(dialog.modeBox(), "Margen sobre el costo");
                retype(dialog.amountField(), "40");
                // The new mode discarded the earlier preview. Only the two products with a cost
                // are listed now, at 50 and 150.
                calculate(dialog);
                settleLayouts();
                expectFitsAndSave(&dialog, galleryDir() + "/bulk-price-margin-" + suffix);
            },
            size.width(), size.height());
        closeAllWindows();
        // inDialog builds a new host only when this is null; the old window has just been closed.
        host = nullptr;
    });
}
