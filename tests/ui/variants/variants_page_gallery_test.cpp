/*
 * Saves pictures of the variants page and its name dialog at each gallery size, checking on the
 * way that the contents fit. Each shot builds a page with showPage, takes the picture and deletes
 * the host, so no window carries over to the next size. The attributes are seeded once per test,
 * before the loop, because the shots only read them.
 */
#include "variants_page_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/variants/variants_page.h"

#include <QLineEdit>
#include <QTest>

class VariantsPageGallery : public VariantsPageTest {
protected:
    // The values stretch the layout in different ways: six short ones, several of two words, an
    // attribute with none, and a long attribute name beside a long value.
    void seed() {
        addAttribute(QStringLiteral("Talla"),
                     {QStringLiteral("XS"), QStringLiteral("S"), QStringLiteral("M"),
                      QStringLiteral("L"), QStringLiteral("XL"), QStringLiteral("XXL")});
        addAttribute(
            QStringLiteral("Color"),
            {QStringLiteral("Rojo"), QStringLiteral("Azul marino"), QStringLiteral("Negro"),
             QStringLiteral("Blanco hueso"), QStringLiteral("Verde olivo")});
        addAttribute(QStringLiteral("Sabor"));
        addAttribute(QStringLiteral("Presentación para mayoristas y distribuidores"),
                     {QStringLiteral("Caja de 24 unidades"), QStringLiteral("Fardo")});
    }

    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/variants-") + name);
        // host is cleared after deletion so that it does not dangle; the next showPage sets both
        // host and page anew.
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(VariantsPageGallery, Empty) {
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("empty-") + suffix);
    });
}

TEST_F(VariantsPageGallery, WithAttributes) {
    seed();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("attributes-") + suffix);
    });
}

TEST_F(VariantsPageGallery, TextDialog) {
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        // The picture is taken inside the callback, while the dialog is open, which is then
        // cancelled so that "Material" is not stored.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            QTest::keyClicks(overlay->findChild<QLineEdit*>(QStringLiteral("listName")),
                             QStringLiteral("Material"));
            QTest::qWait(300);
            settleLayouts();
            expectFitsAndSave(overlay, galleryDir() + QStringLiteral("/variants-dialog-") + suffix);
            overlay->reject();
        });
        QTest::mouseClick(page->newAttributeButton(), Qt::LeftButton);
        // settle() reads the page, so it comes before the host is deleted.
        settle();
        delete host;
        host = nullptr;
        closeAllWindows();
    });
}
