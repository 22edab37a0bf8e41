// Renders the product form's Precios, Impuestos and Inventario (variants of a
// product, components of a combo) and both variant dialogs at each gallery
// size and theme, to PNG files in <build>/tests/gallery.
#include "product_form_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/variant_catalog_repository.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/products/generate_variants_dialog.h"
#include "ui/products/product_form.h"
#include "ui/products/variant_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_tab_row.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

namespace {

// Empties the variant catalogue first, so the two attributes made here are the sole ones and the
// dialogs show the same chips and boxes on every run. Color is created before Talla, and the test
// relies on that order when it picks a group by index.
QList<VariantAttribute> galleryAttributes() {
    VariantCatalogRepository catalogue;
    for (const VariantAttribute& attribute : catalogue.all())
        catalogue.deleteAttribute(attribute.id);
    const qint64 color = catalogue.createAttribute("Color");
    for (const char* value : {"Rojo", "Azul", "Negro", "Blanco"})
        catalogue.addValue(color, value);
    const qint64 size = catalogue.createAttribute("Talla");
    for (const char* value : {"S", "M", "L", "XL"})
        catalogue.addValue(size, value);
    return catalogue.usable();
}

}  // namespace

TEST_F(ProductFormTest, GalleryOfTheOtherTabsAndTheVariantDialogs) {
    const QList<VariantAttribute> attributes = galleryAttributes();
    // The shirt gets a second price level with a quantity of 6 and the exempt flag, so the Precios
    // and Impuestos shots show filled-in values instead of a blank form.
    Product shirt = addProduct("2001234567893", "Camisa polo manga corta", 12);
    shirt.price = 350;
    shirt.price2 = 320;
    shirt.qty2 = 6;
    shirt.exempt = true;
    ProductRepository().update(shirt);
    // One variant has a code and stock, the other has no code and zero stock, so both kinds of row
    // appear in the same picture.
    ProductRepository().setVariants(
        *shirt.id, {ProductVariant{std::nullopt, shirt.id, "Rojo · M", "CAM-RM", 350, 4},
                    ProductVariant{std::nullopt, shirt.id, "Azul · L", "", 365, 0}});
    Product bread = addProduct("PAN-1", "Pan con mantequilla", 30);
    Product coffee = addProduct("CAF-1", "Café americano grande", 2);
    Product combo = addProduct("CMB-1", "Desayuno completo");
    combo.type = Product::kTypeCombo;
    combo.price = 95;
    ProductRepository().update(combo);
    // The components refer to bread and coffee by id, so both products have to be added before
    // this call.
    ProductRepository().setComboItems(*combo.id, {{bread.id, bread.code, bread.name, 2},
                                                  {coffee.id, coffee.code, coffee.name, 1}});
    // Read back from the repository, so the edit dialog gets the variant as stored. QList::value
    // returns a default-constructed variant, not a crash, if the list is empty.
    const std::optional<ProductVariant> storedVariant =
        ProductRepository().variants(*shirt.id).value(0);

    const QString dir = galleryDir();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        page->window()->resize(size);
        QTest::qWait(20);
        const auto tab = [&](ProductForm::Tab index, const QString& name) {
            // index and name are captured by value because they are parameters of the outer lambda
            // and are gone by the time withForm runs the returned one.
            return [&, index, name](ProductForm& form) {
                QTest::mouseClick(form.tabRow()->tabs()[index], Qt::LeftButton);
                settleLayouts();
                QTest::qWait(160);
                expectFitsAndSave(&form, dir + "/" + name + suffix);
            };
        };
        withForm(shirt, tab(ProductForm::prices, "product-form-prices-"));
        withForm(shirt, tab(ProductForm::taxes, "product-form-taxes-"));
        withForm(shirt, tab(ProductForm::stock, "product-form-variants-"));
        withForm(combo, tab(ProductForm::stock, "product-form-combo-"));

        whenDialogOpens([&](AppModalOverlay* dialog) {
            auto* variant = static_cast<VariantDialog*>(dialog);
            variant->attributeBoxes()[1]->setCurrentIndex(2);
            // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
            // user, so the signal is emitted by hand to make the dialog react as it would to a
            // real pick.
            Q_EMIT variant->attributeBoxes()[1]->activated(2);
            settleLayouts();
            QTest::qWait(160);
            expectFitsAndSave(dialog, dir + "/variant-dialog-edit-" + suffix);
            dialog->reject();
        });
        VariantDialog::ask(page, storedVariant, attributes);
        whenDialogOpens([&](AppModalOverlay* dialog) {
            settleLayouts();
            QTest::qWait(160);
            expectFitsAndSave(dialog, dir + "/variant-dialog-new-" + suffix);
            dialog->reject();
        });
        // With neither a variant nor attributes, this shows the dialog in its barest state, in
        // contrast to the edit shot above.
        VariantDialog::ask(page, std::nullopt, {});
        whenDialogOpens([&](AppModalOverlay* dialog) {
            auto* generate = static_cast<GenerateVariantsDialog*>(dialog);
            // Two chips of the first group and three of the second leave both selected and
            // unselected chips in view, and 2 x 3 = 6 pairings chosen.
            for (AppChip* chip : generate->chips()[0].mid(0, 2))
                QTest::mouseClick(chip, Qt::LeftButton);
            for (AppChip* chip : generate->chips()[1].mid(0, 3))
                QTest::mouseClick(chip, Qt::LeftButton);
            settleLayouts();
            QTest::qWait(160);
            expectFitsAndSave(dialog, dir + "/generate-variants-" + suffix);
            dialog->reject();
        });
        GenerateVariantsDialog::ask(page, attributes);
    });
}
