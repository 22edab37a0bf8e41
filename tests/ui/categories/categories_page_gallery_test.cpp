/*
 * Saves pictures of the categories page and its dialogs at each gallery size, and checks on the
 * way that the contents fit. Each test seeds the company once, then for every size shows a new
 * page, shoots it and deletes its window, so no state of one size reaches the next.
 */
#include "categories_page_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/categories/categories_page.h"
#include "ui/categories/category_card.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QTest>

class CategoriesPageGallery : public CategoriesPageTest {
protected:
    // Mixes the cases that change a card: with and without an icon, with and without products, and
    // a long name that strains the width. Two product categories differ from their card in letter
    // case and still count, so Bebidas shows 1 and Lácteos 4.
    void seedList() {
        addCategory(QStringLiteral("Abarrotes"), QStringLiteral("general"));
        addCategory(QStringLiteral("Bebidas"), QStringLiteral("bebida"));
        addCategory(QStringLiteral("Lácteos"), QStringLiteral("lacteos"));
        addCategory(QStringLiteral("Limpieza y cuidado personal del hogar y la familia"),
                    QStringLiteral("limpieza"));
        addCategory(QStringLiteral("Golosinas"));
        addProducts(QStringLiteral("Abarrotes"), 12);
        addProducts(QStringLiteral("bebidas"), 1);
        addProducts(QStringLiteral("LÁCTEOS"), 4);
    }

    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/categories-") + name);
        // The window goes after each shot, so the page must not be used again until showPage()
        // makes another.
        delete host;
        host = nullptr;
        closeAllWindows();
    }

    // Opens a dialog from the page and saves it as `name`.
    void shootDialog(const QString& name, const std::function<void()>& open) {
        // Armed before open() is called, since the callback is for the next dialog to appear.
        whenDialogOpens([name](AppModalOverlay* overlay) {
            QTest::qWait(300);
            settleLayouts();
            expectFitsAndSave(overlay, galleryDir() + QStringLiteral("/categories-") + name);
            // Rejecting leaves the data as it was, so one seeding serves all the sizes.
            overlay->reject();
        });
        open();
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(CategoriesPageGallery, Suggestions) {
    // The offer needs both a kind with starter categories and a company with none stored; the
    // harness has already removed the stored ones.
    setKind(QStringLiteral("tienda"));
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("suggestions-") + suffix);
    });
}

TEST_F(CategoriesPageGallery, EmptyWithoutSuggestions) {
    // No kind is set here: the harness leaves it at "general", which offers no starter categories.
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("empty-") + suffix);
    });
}

TEST_F(CategoriesPageGallery, List) {
    seedList();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("list-") + suffix);
    });
}

TEST_F(CategoriesPageGallery, NameDialog) {
    seedList();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shootDialog(QStringLiteral("rename-") + suffix, [this] {
            clickAction(QStringLiteral("Bebidas"), QStringLiteral("Renombrar"));
        });
    });
}

TEST_F(CategoriesPageGallery, IconPicker) {
    seedList();
    forEachGalleryShot(gallerySizesWith480(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shootDialog(QStringLiteral("icons-") + suffix, [this] {
            clickAction(QStringLiteral("Bebidas"), QStringLiteral("Cambiar ícono"));
        });
    });
}
