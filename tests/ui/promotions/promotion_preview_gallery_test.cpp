/*
 * Takes gallery pictures of the promotion preview, the product choice dialog and the combo
 * section, checking at each size that the content fits. The test seeds a small shop, prepares the
 * promotions and preview rows once, and then runs the same set of shots for each gallery size.
 * Dialogs go through shootDialog, which answers them from a callback, while the combo section is
 * an ordinary widget placed in a host window. The product ids kept by seedShop feed both the combo
 * contents and the dialog's taken set, so seeding has to come first.
 */
#include "data/catalogue/promotion_repository.h"
#include "promotion_preview_fixture.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/promotions/promotion_combo_contents.h"
#include "ui/promotions/promotion_combo_section.h"
#include "ui/promotions/promotion_preview_dialog.h"
#include "ui/promotions/promotion_product_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_search_field.h"

#include <QVBoxLayout>

class PromotionPreviewGallery : public PromotionPreviewFixture {
protected:
    // Adds five products, a number the test relies on when it counts the preview rows. Only the
    // three ids used later are kept.
    void seedShop() {
        hammer_ = addProduct({QStringLiteral("Martillo de uña Forjamax 16 oz mango de fibra"),
                              185.5, 120, QStringLiteral("Herramientas")});
        nails_ = addProduct({QStringLiteral("Clavos de 2 pulgadas, caja de 1 libra"), 45, 38,
                             QStringLiteral("Herramientas")});
        // This product has a cost of 0, unlike the other four, so the pictures include a product
        // without a cost.
        tape_ =
            addProduct({QStringLiteral("Cinta métrica 5 m"), 95, 0, QStringLiteral("Medición")});
        addProduct({QStringLiteral("Nivel de aluminio 24 pulgadas"), 260, 150,
                    QStringLiteral("Medición")});
        addProduct({QStringLiteral("Guantes de cuero"), 80, 50, QStringLiteral("Seguridad")});
    }

    // Opens one dialog over a fresh host, saves its picture and closes it. `open` is expected to
    // show a dialog that stays up until it is answered, so the answer has to come from the
    // callback.
    void shootDialog(const QString& name, const QString& suffix, QSize extent,
                     const std::function<void(QWidget*)>& open) {
        auto* host = new QWidget;
        showHost(host, extent.width(), extent.height());
        // Registered before `open` runs, because control does not come back here while the dialog
        // is waiting. The reject at the end of the callback is what lets `open` return.
        whenDialogOpens([&](AppModalOverlay* dialog) {
            settleLayouts();
            expectFitsAndSave(dialog, galleryDir() + "/" + name + "-" + suffix);
            dialog->reject();
        });
        open(host);
        closeAllWindows();
    }

    // The list prices at one unit each add up to 185.50 + 45 + 95 = 325.50, and a second box of
    // nails makes it 370.50. A package price of 300 is below both sums and 400.50 is above both,
    // which gives the saving and the no-use picture.
    void shootComboSection(const QString& name, const QString& packagePrice, const QString& suffix,
                           QSize extent) {
        PromotionComboContents contents;
        contents.add(pickerProduct(hammer_));
        contents.add(pickerProduct(nails_));
        contents.raise(nails_);
        contents.add(pickerProduct(tape_));
        auto* host = new QWidget;
        auto* column = new QVBoxLayout(host);
        column->setContentsMargins(24, 24, 24, 24);
        column->addWidget(new PromotionComboSection(
            contents, [packagePrice] { return packagePrice; }, [] {}));
        column->addStretch();
        showHost(host, extent.width(), extent.height());
        settleLayouts();
        expectFitsAndSave(host, galleryDir() + "/" + name + "-" + suffix);
        // The window closes while `contents` is still in scope.
        closeAllWindows();
    }

    qint64 hammer_ = 0;
    qint64 nails_ = 0;
    qint64 tape_ = 0;
};

TEST_F(PromotionPreviewGallery, PreviewAddDialogAndComboSection) {
    seedShop();
    const Promotion thirtyOff({.name = QStringLiteral("Semana del ferretero"),
                               .value = 30,
                               .endsOn = QStringLiteral("2026-03-31"),
                               .weekdays = QStringLiteral("6,7")});
    const QList<PromotionPreview> rows = PromotionRepository().preview(thirtyOff);
    // The promotion names no scope or target, so all five seeded products are expected in its
    // preview. Stopping here avoids taking pictures of the wrong rows.
    ASSERT_EQ(rows.size(), 5);
    const Promotion threeForTwo(
        {.name = QStringLiteral("Lleve 3 pague 2"), .kind = Promotion::kNxM, .value = 3, .pay = 2});
    // No seeded product is in this category, which matches the empty row list passed with it
    // below.
    const Promotion nothing({.name = QStringLiteral("Nada"),
                             .scope = Promotion::kScopeCategory,
                             .target = QStringLiteral("Pinturas")});
    // These 300 rows are built in memory, so the long list needs no products in the database.
    QList<PromotionPreview> many;
    for (int i = 1; i <= 300; ++i) {
        PromotionPreview preview;
        preview.product.name = QStringLiteral("Producto %1 de la lista larga").arg(i);
        // Every seventh row costs 90 and sells at 70 after the discount, so it falls below cost;
        // the others cost 40 and stay above it. That makes 42 loss rows among the 300.
        preview.product.cost = i % 7 == 0 ? 90 : 40;
        preview.before = 100;
        preview.after = 70;
        many << preview;
    }
    // Takes seven pictures for one size: five dialogs and two combo sections. The suffix keeps the
    // file names of different sizes apart.
    const auto shootAll = [&](const QString& suffix, QSize extent) {
        shootDialog(QStringLiteral("promotion-preview"), suffix, extent,
                    [&](QWidget* host) { PromotionPreviewDialog::confirm(host, thirtyOff, rows); });
        shootDialog(QStringLiteral("promotion-preview-nxm"), suffix, extent, [&](QWidget* host) {
            PromotionPreviewDialog::confirm(host, threeForTwo,
                                            PromotionRepository().preview(threeForTwo));
        });
        shootDialog(QStringLiteral("promotion-preview-many"), suffix, extent,
                    [&](QWidget* host) { PromotionPreviewDialog::confirm(host, thirtyOff, many); });
        shootDialog(QStringLiteral("promotion-preview-none"), suffix, extent,
                    [&](QWidget* host) { PromotionPreviewDialog::confirm(host, nothing, {}); });
        // The hammer is passed as already taken, so the picture shows a taken row beside free
        // ones.
        shootDialog(QStringLiteral("promotion-add-product"), suffix, extent, [&](QWidget* host) {
            PromotionProductDialog::pick(host, QStringLiteral("Agregar al combo"),
                                         productLookupFromRepository(), {hammer_});
        });
        shootComboSection(QStringLiteral("promotion-combo-saves"), QStringLiteral("300"), suffix,
                          extent);
        shootComboSection(QStringLiteral("promotion-combo-no-use"), QStringLiteral("400.50"),
                          suffix, extent);
    };
    forEachGalleryShot(gallerySizesWith480(), shootAll);
}
