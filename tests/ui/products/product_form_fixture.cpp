/*
 * Prepares a temporary company and a page for the product form tests, and opens the form over it.
 * withForm registers a callback for the opening, starts the form and waits until it has closed
 * again. Products are seeded through the repository, and pictures are drawn on the spot in a
 * temporary folder.
 */
#include "product_form_fixture.h"

#include "core/app_paths.h"
#include "data/catalogue/product_repository.h"
#include "support/ui_helpers.h"
#include "ui/products/product_form.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/file_chooser.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

void ProductFormTest::SetUp() {
    // Set before any window or picture, because saveImage and imagesDir depend on the company in
    // use.
    AppPaths::useCompanyDb(company.dbPath());
    page = showHost(new QWidget, 1366, 768);
}

void ProductFormTest::TearDown() {
    // Clears the prepared answer of the file chooser, which would otherwise reach the next test.
    FileChooser::answerForTesting({});
    forgetDialogWaits();
    closeAllWindows();
}

void ProductFormTest::withForm(std::optional<Product> product,
                               const std::function<void(ProductForm&)>& act) {
    bool shown = false;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        auto* form = qobject_cast<ProductForm*>(dialog);
        ASSERT_NE(form, nullptr);
        shown = true;
        act(*form);
        if (form->isVisible())
            QTest::mouseClick(form->closeButton(), Qt::LeftButton);
    });
    ProductForm::open(page, std::move(product), [this] { ++savedCalls; });
    // Having no modal window is also true before the form appears, so the wait asks for shown as
    // well.
    ASSERT_TRUE(waitUntil([&] { return shown && !QApplication::activeModalWidget(); }));
}

Product ProductFormTest::addProduct(const QString& code, const QString& name, double stock,
                                    bool withPicture) {
    Product product;
    product.code = code;
    product.name = name;
    product.stock = stock;
    product.price = 25;
    product.cost = 12;
    if (withPicture)
        product.imagePath = AppPaths::saveImage(pictureToPick(code + QStringLiteral(".png")));
    // The id is copied back, so the returned product can be opened for editing.
    product.id = ProductRepository().create(product);
    return product;
}

std::optional<Product> ProductFormTest::stored(const QString& code) {
    return ProductRepository().findByCode(code);
}

QString ProductFormTest::pictureToPick(const QString& name) {
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(QColor(0x14, 0xB8, 0xA6));
    const QString path = QDir(picked.path()).filePath(name);
    image.save(path);
    return path;
}

QStringList ProductFormTest::storedPictures() {
    return QDir(AppPaths::imagesDir()).entryList(QDir::Files);
}

void ProductFormTest::clickSave(ProductForm& form) {
    QTest::mouseClick(form.actionButton(), Qt::LeftButton);
    // The save answers later; checking its outcome right after the click would be too early.
    ASSERT_TRUE(waitUntil([&form] { return !form.state().saving; }));
}
