// Renders the product form's tabs and dialogs at each gallery size and
// theme, to PNG files in <build>/tests/gallery.
#include "product_form_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/catalogue/serial_repository.h"
#include "data/settings/optional_modules.h"
#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/products/presentation_dialog.h"
#include "ui/products/product_form.h"
#include "ui/products/product_form_general_tab.h"
#include "ui/products/product_form_stock_section.h"
#include "ui/products/product_picture_row.h"
#include "ui/products/serial_entry_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_switch_row.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

TEST_F(ProductFormTest, GalleryOfTheGeneralTab) {
    Product saved = addProduct("2001234567893", "Café molido Maya 400 g", 12, true);
    // Brand and category are set on this copy alone. The form is handed the struct itself, so the
    // shots show both without a second write to the repository.
    saved.brand = "Maya";
    saved.category = "Abarrotes";
    const QString dir = galleryDir();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        // The window is resized before a form opens over it, and the short wait lets the event
        // loop deliver the resize first.
        page->window()->resize(size);
        QTest::qWait(20);
        // Returns the callback for withForm. The name is captured by value because the parameter
        // is gone once shoot returns; what is captured by reference outlives the withForm call.
        const auto shoot = [&](const QString& name) {
            return [&, name](ProductForm& form) {
                settleLayouts();
                QTest::qWait(160);
                expectFitsAndSave(&form, dir + "/" + name + suffix);
                // Scrolled down to the picture row at the foot of the tab.
                auto* body =
                    qobject_cast<QScrollArea*>(form.body()->parentWidget()->parentWidget());
                // A scroll area holds its widget inside a viewport, hence the two parents above
                // body(). With any other nesting the cast gives null, and ASSERT_NE then leaves
                // this callback, not the whole test.
                ASSERT_NE(body, nullptr);
                body->ensureWidgetVisible(form.generalTab()->pictureRow());
                QTest::qWait(20);
                expectFitsAndSave(&form, dir + "/" + name + "foot-" + suffix);
            };
        };
        withForm(std::nullopt, shoot(QStringLiteral("product-form-new-")));
        withForm(saved, shoot(QStringLiteral("product-form-edit-")));
    });
}

// The Inventario tab of a new product, and of a saved one with presentations
// and serial numbers; the presentation and serial dialogs over it.
TEST_F(ProductFormTest, GalleryOfTheStockTab) {
    // The list of enabled modules is a stored setting, so it is read here and put back on the last
    // line. An ASSERT added to the test body itself would return before that.
    const QStringList modulesBefore = OptionalModules::enabled();
    OptionalModules::save(OptionalModules::todos());
    Product phone = addProduct("7501031311309", "Celular Samsung Galaxy A15 128 GB", 14);
    phone.hasSerials = true;
    phone.price = 4599;
    // Written back because the saved form below is opened from stored(), which reads the product
    // again by its code.
    ProductRepository().update(phone);
    ProductUnit box;
    box.productId = *phone.id;
    box.name = "Caja de 10";
    box.factor = 10;
    box.code = "17501031311306";
    ProductUnitRepository().save(box);
    // The result of the first save is not kept, so box still has no id and the next save adds a
    // second presentation. The code is cleared because two presentations cannot share one.
    box.name = "Media docena";
    box.factor = 6;
    box.code.clear();
    // This pack has its own price, below 6 x 4599 = 27594. The box of ten has none and follows the
    // product: 10 x 4599 = 45990.
    box.price = 26500;
    ProductUnitRepository().save(box);
    QStringList numbers;
    // Fifteen numbers, ending in 00 to 14, are more than the twelve rows the serial box shows, so
    // the line counting the rest is in the picture too.
    for (int i = 0; i < 15; ++i)
        numbers << QStringLiteral("3520990012345%1").arg(i, 2, 10, QChar('0'));
    SerialRepository().addToStock(phone.code, *phone.id, numbers);
    // Both changes use the executor of one transaction, so they are stored together. The first and
    // last numbers then differ from the thirteen between them.
    company.db().transaction([&](AppExec& exec) {
        SerialRepository::markSold(exec, "Ana", 1, "V-260101-0001", {numbers.last()});
        SerialRepository::release(exec, {numbers.first()});
    });
    const QString dir = galleryDir();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        page->window()->resize(size);
        QTest::qWait(20);
        // A failed ASSERT_NE returns from scrollTo alone; the caller goes on and takes its shot
        // unscrolled.
        const auto scrollTo = [](ProductForm& form, QWidget* target) {
            auto* body = qobject_cast<QScrollArea*>(form.body()->parentWidget()->parentWidget());
            ASSERT_NE(body, nullptr);
            body->ensureWidgetVisible(target);
            QTest::qWait(20);
        };
        withForm(std::nullopt, [&](ProductForm& form) {
            form.selectTab(ProductForm::stock);
            auto* section = form.findChild<ProductFormStockSection*>();
            // The note about serial numbers appears once this switch is on.
            QTest::mouseClick(section->findChild<AppSwitchRow*>()->toggle(), Qt::LeftButton);
            settleLayouts();
            QTest::qWait(160);
            expectFitsAndSave(&form, dir + "/product-form-stock-new-" + suffix);
        });
        withForm(*stored(phone.code), [&](ProductForm& form) {
            form.selectTab(ProductForm::stock);
            auto* section = form.findChild<ProductFormStockSection*>();
            settleLayouts();
            QTest::qWait(160);
            expectFitsAndSave(&form, dir + "/product-form-stock-edit-" + suffix);
            scrollTo(form, section->serialRows());
            expectFitsAndSave(&form, dir + "/product-form-stock-serials-" + suffix);

            // The handler has to be in place before the click that opens the dialog, and it ends
            // by closing that dialog so the next one can open.
            whenDialogOpens(
                [&](AppModalOverlay* dialog) {
                    auto* presentation = qobject_cast<PresentationDialog*>(dialog);
                    ASSERT_NE(presentation, nullptr);
                    settleLayouts();
                    QTest::qWait(160);
                    expectFitsAndSave(dialog, dir + "/presentation-dialog-new-" + suffix);
                    presentation->nameField()->setText("Caja");
                    presentation->factorField()->setText("12");
                    settleLayouts();
                    expectFitsAndSave(dialog, dir + "/presentation-dialog-typed-" + suffix);
                    QTest::mouseClick(presentation->closeButton(), Qt::LeftButton);
                },
                &form);
            QTest::mouseClick(section->addPresentationButton(), Qt::LeftButton);

            whenDialogOpens(
                [&](AppModalOverlay* dialog) {
                    auto* entry = qobject_cast<SerialEntryDialog*>(dialog);
                    ASSERT_NE(entry, nullptr);
                    settleLayouts();
                    QTest::qWait(160);
                    expectFitsAndSave(dialog, dir + "/serial-entry-dialog-" + suffix);
                    // Closed without its action button, so nothing is added and the next size
                    // starts from the same fifteen numbers.
                    QTest::mouseClick(entry->closeButton(), Qt::LeftButton);
                },
                &form);
            QTest::mouseClick(section->addSerialsButton(), Qt::LeftButton);
        });
    });
    OptionalModules::save(modulesBefore);
}
