/*
 * Renders the products page and its serial lookup dialog at the size of each gallery shot, checks
 * that the layout fits and saves a picture of both. The fixture points the application at a
 * temporary company and fills it through seed before the test body runs. Each shot then builds its
 * own page, waits for it to load, captures it, and clicks the serial button to capture the dialog
 * over it.
 */
#include "core/app_paths.h"
#include "data/settings/optional_modules.h"
#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "ui/products/products_page.h"
#include "ui/products/serial_lookup_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Item {
    const char* code;
    const char* name;
    const char* category;
    double price;
    double stock;
    const char* unit;
    const char* type;
    // When true, image_path gets what AppPaths::saveImage returns for the generated photo; when
    // false it is stored empty.
    bool pictured;
};

void seed(AppDb& db) {
    // This folder is deleted when seed returns, so the rows keep the path saveImage gives back and
    // not `file`.
    QTemporaryDir picked;
    QImage photo(160, 120, QImage::Format_RGB32);
    photo.fill(QColor(0xF5, 0x9E, 0x0B));
    const QString file = picked.filePath(QStringLiteral("foto.png"));
    photo.save(file);
    for (const char* category : {"Abarrotes", "Bebidas", "Limpieza", "Lácteos", "Panadería",
                                 "Ferretería", "Farmacia", "Servicios"})
        db.insert(QStringLiteral("categories"),
                  {{QStringLiteral("name"), QString::fromUtf8(category)}});
    // The order matters: the inserts below name products by id, so in a fresh table counting from
    // 1, product 1 is the rice and product 4 the detergent.
    const QList<Item> items = {
        {"7501234567890", "Arroz Progreso 5 lb", "Abarrotes", 85, 30, "Unidad", "product", true},
        {"7501234567891", "Azúcar blanca Sula 1 lb con un nombre que no cabe en la fila",
         "Abarrotes", 18.5, 2.456, "Libra", "product", false},
        {"2001234567893", "Coca-Cola 3 L", "Bebidas", 62, 0, "Unidad", "product", true},
        {"A-100", "Detergente Xtra 900 g", "Limpieza", 48.75, 144, "Unidad", "product", false},
        {"S-1", "Instalación de cerradura", "Servicios", 250, 0, "Unidad", "service", false},
        {"C-1", "Combo desayuno", "Panadería", 95, 0, "Unidad", "combo", false},
    };
    for (const Item& item : items)
        db.insert(QStringLiteral("products"),
                  {{QStringLiteral("code"), QString::fromUtf8(item.code)},
                   {QStringLiteral("name"), QString::fromUtf8(item.name)},
                   {QStringLiteral("category"), QString::fromUtf8(item.category)},
                   {QStringLiteral("price"), item.price},
                   {QStringLiteral("stock"), item.stock},
                   {QStringLiteral("unit"), QString::fromUtf8(item.unit)},
                   {QStringLiteral("type"), QString::fromUtf8(item.type)},
                   {QStringLiteral("image_path"),
                    item.pictured ? AppPaths::saveImage(file) : QString()}});
    db.insert(QStringLiteral("product_units"), {{QStringLiteral("product_id"), 4},
                                                {QStringLiteral("name"), QStringLiteral("Caja")},
                                                {QStringLiteral("factor"), 12.0}});
    db.insert(QStringLiteral("serials"),
              {{QStringLiteral("product_id"), 1},
               {QStringLiteral("serial"), QStringLiteral("356789011481")},
               {QStringLiteral("status"), QStringLiteral("sold")},
               {QStringLiteral("purchase_ref"), QStringLiteral("C-2612-0004")},
               {QStringLiteral("sale_ref"), QStringLiteral("V-2612-0031")},
               {QStringLiteral("customer"), QStringLiteral("María Fernanda Castellanos")},
               {QStringLiteral("note"), QStringLiteral("Garantía de 6 meses")}});
    // No seeded product has id 99, as there are only six. This serial ends in 1481 like the one
    // above, so the text the test types occurs in both.
    db.insert(QStringLiteral("serials"), {{QStringLiteral("product_id"), 99},
                                          {QStringLiteral("serial"), QStringLiteral("990001481")}});
}

}  // namespace

class ProductsGallery : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before seed, which saves its pictures through AppPaths.
        AppPaths::useCompanyDb(company_.dbPath());
        seed(company_.db());
        OptionalModules::save(OptionalModules::todos());
    }
    void TearDown() override {
        closeAllWindows();
        applyKitTheme(false);
    }
    // GoogleTest builds a new fixture for each test, and members outlive TearDown, so the windows
    // close while the company still exists.
    TempCompany company_;
};

TEST_F(ProductsGallery, PageAndSerialLookup) {
    forEachGalleryShot([](const QString& suffix, QSize extent) {
        auto* page = new ProductsPage;
        QWidget* host = showHost(page, extent.width(), extent.height());
        // A failed ASSERT_TRUE returns from the lambda, not from the test body, so a timeout skips
        // the rest of this shot only.
        ASSERT_TRUE(waitUntil([page] { return !page->loading(); }));
        settleLayouts();
        expectFitsAndSave(page, galleryDir() + "/products-page-" + suffix);

        // Registered before the click so that it is in place when the dialog appears; `suffix` is
        // captured by copy.
        whenDialogOpens([suffix](AppModalOverlay* lookup) {
            // The cast is unchecked and relies on the serial button opening a SerialLookupDialog.
            static_cast<SerialLookupDialog*>(lookup)->field()->setText(QStringLiteral("1481"));
            settleLayouts();
            expectFitsAndSave(lookup, galleryDir() + "/products-serial-lookup-" + suffix);
            lookup->reject();
        });
        QTest::mouseClick(page->serialButton(), Qt::LeftButton);
        delete host;
        closeAllWindows();
    });
}
