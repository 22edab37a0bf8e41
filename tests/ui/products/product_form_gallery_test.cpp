// Renders the product form's General tab, new and saved, at each gallery
// size and theme, to PNG files in <build>/tests/gallery.
#include "product_form_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/products/product_form.h"
#include "ui/products/product_form_general_tab.h"
#include "ui/products/product_picture_row.h"

#include <QScrollArea>
#include <QTest>

TEST_F(ProductFormTest, GalleryOfTheGeneralTab) {
    Product saved = addProduct("2001234567893", "Café molido Maya 400 g", 12, true);
    saved.brand = "Maya";
    saved.category = "Abarrotes";
    const QString dir = galleryDir();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        page->window()->resize(size);
        QTest::qWait(20);
        const auto shoot = [&](const QString& name) {
            return [&, name](ProductForm& form) {
                settleLayouts();
                QTest::qWait(160);
                expectFitsAndSave(&form, dir + "/" + name + suffix);
                // Scrolled down to the picture row at the foot of the tab.
                auto* body =
                    qobject_cast<QScrollArea*>(form.body()->parentWidget()->parentWidget());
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
