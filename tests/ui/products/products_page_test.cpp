/*
 * Runs a live products page against a temporary company database and checks what it lists, how the
 * search and the category chips narrow that list, and what its dialogs write back. Tests usually
 * insert rows straight into the tables, open the page and wait for its load to end by polling
 * while events are processed. Rows inserted afterwards stay out of the page until it reads again,
 * and several tests use that gap to tell filtering from reading. Dialog handlers are registered
 * before the click that opens the dialog. Tests that change the business kind or the active module
 * set it again as their last step.
 */
#include "ui/products/products_page.h"

#include "core/app_paths.h"
#include "core/module_notifiers.h"
#include "core/shop_terms.h"
#include "data/catalogue/product_repository.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "db/app_exec.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "ui/products/product_form.h"
#include "ui/products/product_form_general_tab.h"
#include "ui/products/product_stock_cell.h"
#include "ui/products/serial_lookup_dialog.h"
#include "ui/shared/art/product_thumbnail.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/category_chips.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/app_table_delegate.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Filled by position in the tests: {"P0", "Agotado", 0} sets code, name and stock and leaves the
// rest at their defaults. The order of the fields is therefore part of the tests, and a field
// added in the middle would shift the values after it.
struct Seed {
    QString code;
    QString name;
    double stock = 0;
    QString unit = QStringLiteral("Unidad");
    QString type = Product::kTypeProduct;
    QString category = QStringLiteral("General");
    QString brand = {};
    QString quickCode = {};
    QString location = {};
};

// Writes the table directly instead of going through ProductRepository, so it also serves for rows
// that another register adds while the page is open. The id it returns is what presentations,
// combo components, variants, sales and serials link to.
qint64 addProduct(AppDb& db, const Seed& s) {
    return db.insert(QStringLiteral("products"), {{QStringLiteral("code"), s.code},
                                                  {QStringLiteral("name"), s.name},
                                                  {QStringLiteral("stock"), s.stock},
                                                  {QStringLiteral("unit"), s.unit},
                                                  {QStringLiteral("type"), s.type},
                                                  {QStringLiteral("category"), s.category},
                                                  {QStringLiteral("brand"), s.brand},
                                                  {QStringLiteral("quick_code"), s.quickCode},
                                                  {QStringLiteral("location"), s.location},
                                                  {QStringLiteral("price"), 10.0}});
}

// The factor is how many stock units one presentation holds: 30 in stock with a factor of 12 is
// expected to read as 30 / 12 = 2.5.
void addPresentation(AppDb& db, qint64 productId, const QString& name, double factor) {
    db.insert(QStringLiteral("product_units"), {{QStringLiteral("product_id"), productId},
                                                {QStringLiteral("name"), name},
                                                {QStringLiteral("factor"), factor}});
}

// The combo is itself a row of products and must be inserted first, since its id is needed here.
// Code and name are left blank, so product_id is the one link to the component.
void addComponent(AppDb& db, qint64 comboId, qint64 productId, double qty) {
    db.insert(QStringLiteral("combo_items"), {{QStringLiteral("combo_id"), comboId},
                                              {QStringLiteral("product_id"), productId},
                                              {QStringLiteral("code"), QString()},
                                              {QStringLiteral("name"), QString()},
                                              {QStringLiteral("qty"), qty}});
}

// Types as a keyboard does, accents included (QTest's keys stop at ASCII).
void type(QWidget* field, const QString& text) {
    // The events carry Key_unknown, so the field has to take the character from the event's text
    // and not from a key code. sendEvent delivers at once, which means the field has handled a
    // character before the next one goes out and callers can check the page right after.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// Keeps the order of the list, so a comparison with the result checks the sorting as well as the
// contents.
QStringList codesOf(const QList<Product>& products) {
    QStringList codes;
    for (const Product& product : products)
        codes << product.code;
    return codes;
}

}  // namespace

// GoogleTest builds a new fixture object for each test, so a test starts with its own company_ and
// never sees products left by another one.
class ProductsPageTest : public ::testing::Test {
protected:
    // Runs before company_ is destroyed, so the widgets go while their database still exists. A
    // test that stopped before opening the page leaves host_ null, and deleting null does nothing.
    void TearDown() override {
        delete host_;
        closeAllWindows();
    }

    // Returns once the first load is over, so products meant for that first read must be inserted
    // before the call. The wait is checked with EXPECT because the ASSERT macros return without a
    // value and cannot be used in a function that returns one.
    ProductsPage* show(int width = 1366, int height = 768) {
        auto* page = new ProductsPage;
        host_ = showHost(page, width, height);
        EXPECT_TRUE(waitUntil([page] { return !page->loading(); }));
        return page;
    }

    // Gives back whether the page settled instead of failing by itself, so callers wrap it in
    // ASSERT_TRUE and stop there rather than compare a list that may still change.
    static bool settle(ProductsPage* page) {
        return waitUntil([page] { return page->settled(); });
    }

    // The text of the stock column for the product with that code.
    static AppCell stockCell(ProductsPage* page, const QString& code) {
        // Builds the cell from the catalogue the page holds and from the business kind at the
        // moment of the call, not from the list's model. A change of kind therefore shows in the
        // result without a reload.
        const ProductsCatalogue& c = page->catalogue();
        for (const Product& p : c.products) {
            if (p.code != code)
                continue;
            const qint64 id = p.id.value_or(0);
            const auto main = c.mainUnits.constFind(id);
            // The empty optional keeps "no entry in servings" apart from an entry of 0, which
            // would be lost by passing the plain value. The presentation goes as a pointer into
            // the catalogue's own map, null when the product has none.
            return ProductStockCell::of(
                p, c.servings.contains(id) ? std::optional(c.servings.value(id)) : std::nullopt,
                main == c.mainUnits.cend() ? nullptr : &*main, BusinessKind::current().shop);
        }
        // An unknown code gives a blank cell, whose empty subtitle equals what several cases
        // expect. It is shownStock that exposes a missing row.
        return {};
    }

    // Reads column 3 of the list's model, where the stock text is, and relies on row n of the
    // model being item n of visibleProducts().
    static QString shownStock(ProductsPage* page, const QString& code) {
        const QList<Product> shown = page->visibleProducts();
        for (int row = 0; row < shown.size(); ++row) {
            if (shown.at(row).code == code)
                return page->list()
                    ->model()
                    ->data(page->list()->model()->index(row, 3), Qt::DisplayRole)
                    .toString();
        }
        // A text of its own, so that a product missing from the list fails the comparison with a
        // readable reason instead of an empty string.
        return QStringLiteral("(no está)");
    }

    TempCompany company_;
    QWidget* host_ = nullptr;
};

// Column text and subtitle are checked apart: the text comes from the list's model, the subtitle
// from a cell built by stockCell.
TEST_F(ProductsPageTest, StockCellsSayWhatEachKindOfItemHas) {
    AppDb& db = company_.db();
    addProduct(db, {"P0", "Agotado", 0});
    addProduct(db, {"P1", "Negativo", -3});
    addProduct(db, {"P2", "Unidades", 30});
    addProduct(db, {"P3", "Por libra", 2.456, "Libra"});
    addPresentation(db, addProduct(db, {"P4", "En cajas", 30}), "Caja", 12);
    addPresentation(db, addProduct(db, {"P5", "Una caja", 30}), "Caja", 30);
    // The 99 in stock is there to be ignored: a service is expected to show "Servicio" whatever
    // its stock column holds.
    addProduct(db, {"S1", "Instalación", 99, "Unidad", Product::kTypeService});
    // This combo gets no component at all, unlike C1 below, whose only component has run out. The
    // two must read differently.
    addProduct(db, {"C0", "Sin partes", 0, "Unidad", Product::kTypeCombo});
    const qint64 empty = addProduct(db, {"C1", "No alcanza", 0, "Unidad", Product::kTypeCombo});
    addComponent(db, empty, addProduct(db, {"I0", "Pan agotado", 0}), 1);
    const qint64 four = addProduct(db, {"C4", "Cuatro", 0, "Unidad", Product::kTypeCombo});
    // Two of I8 go into one combo and 8 are in stock, so 8 / 2 = 4 can be made.
    addComponent(db, four, addProduct(db, {"I8", "Tortillas", 8}), 2);

    ProductsPage* page = show();
    struct Case {
        const char* code;
        const char* text;
        const char* subtitle;
    };
    // A negative stock reads the same as none, 2.456 is rounded to 2.46, and a unit other than the
    // default is written after the number. With a presentation the column shows the bare number
    // and the subtitle the conversion: 30 / 12 gives "≈ 2.5 cajas" and 30 / 30 gives the singular
    // "≈ 1 caja".
    for (const Case& c :
         {Case{"P0", "Sin stock", ""}, Case{"P1", "Sin stock", ""}, Case{"P2", "Stock: 30", ""},
          Case{"P3", "Stock: 2.46 Libra", ""}, Case{"P4", "30", "≈ 2.5 cajas"},
          Case{"P5", "30", "≈ 1 caja"}, Case{"S1", "Servicio", ""}, Case{"C0", "Sin receta", ""},
          Case{"C1", "No alcanza", ""}, Case{"C4", "Se pueden armar 4", ""}}) {
        EXPECT_EQ(shownStock(page, c.code), QString::fromUtf8(c.text)) << c.code;
        EXPECT_EQ(stockCell(page, c.code).subtitle, QString::fromUtf8(c.subtitle)) << c.code;
    }

    // Nothing is reloaded here: the same catalogue gives another wording for the 4 servings
    // because stockCell asks for the current business kind each time.
    BusinessKind::save(BusinessKind::byKey(QStringLiteral("restaurante")));
    EXPECT_EQ(stockCell(page, "C4").text, QStringLiteral("Alcanza para 4"));
    BusinessKind::save(BusinessKind::byKey(QStringLiteral("general")));
}

TEST_F(ProductsPageTest, CountLineAndCategoryChipsNarrowWithoutAnotherRead) {
    AppDb& db = company_.db();
    addProduct(db, {"A1", "Azúcar blanca", 5, "Unidad", Product::kTypeProduct, "Granos"});
    // addProduct only writes the category's name on the product, so the rows of the categories
    // table have to be added separately.
    for (const char* name : {"Granos", "Dulces"})
        db.insert(QStringLiteral("categories"),
                  {{QStringLiteral("name"), QString::fromLatin1(name)}});
    ProductsPage* page = show();
    EXPECT_EQ(page->countLine()->text(), QStringLiteral("Mostrando 1 de 1 producto"));

    addProduct(db, {"A2", "Arroz", 5, "Unidad", Product::kTypeProduct, "Granos"});
    addProduct(db, {"B1", "Azúcar morena", 5, "Unidad", Product::kTypeProduct, "Dulces"});
    addProduct(db, {"C1", "Café", 5, "Unidad", Product::kTypeProduct, "Granos"});
    // The three products above were inserted after the first read, so they need this load before a
    // search can find them.
    page->load();
    ASSERT_TRUE(settle(page));
    // The comma separates alternatives: "azúcar" finds A1 and B1, "arroz" finds A2, and C1 matches
    // neither. The matches are expected in the reverse of the order they were inserted.
    type(page->searchField(), QStringLiteral("azúcar, arroz"));
    ASSERT_TRUE(settle(page));
    EXPECT_EQ(codesOf(page->visibleProducts()), (QStringList{"B1", "A2", "A1"}));
    // The second number counts what the text matches, 3, and not the 4 products in the catalogue.
    // A chip lowers only the first number, to "2 de 3" further down.
    EXPECT_EQ(page->countLine()->text(), QStringLiteral("Mostrando 3 de 3 productos"));

    // Another register adds a product of the same words: the chip filters
    // what was read, and only the next reload brings it.
    addProduct(db, {"A3", "Arroz integral", 5, "Unidad", Product::kTypeProduct, "Granos"});
    QPushButton* granos = nullptr;
    for (QPushButton* chip : page->chips()->chips())
        if (chip->text() == QStringLiteral("Granos"))
            granos = chip;
    // Stops the test before the click if no chip carries that name, since the pointer would be
    // null.
    ASSERT_NE(granos, nullptr);
    QTest::mouseClick(granos, Qt::LeftButton);
    EXPECT_EQ(codesOf(page->visibleProducts()), (QStringList{"A2", "A1"}));
    EXPECT_EQ(page->countLine()->text(), QStringLiteral("Mostrando 2 de 3 productos"));
    // Checked with no wait after the click, so a reload started by the chip would show up here as
    // an unsettled page.
    EXPECT_TRUE(page->settled()) << "a chip reads nothing";

    // The empty state is expected straight away, with no settle in between, because the text
    // filters the products already held.
    page->searchField()->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(page->emptyState()->isVisible());
    EXPECT_FALSE(page->list()->isVisible());
}

// What each keystroke shows is what the database finds for that text, while
// typing, after the pause's reload and while letters are erased.
TEST_F(ProductsPageTest, EveryKeystrokeListsWhatTheRepositoryFinds) {
    AppDb& db = company_.db();
    addProduct(db, {"7501", "Azúcar Blanca", 5, "Unidad", Product::kTypeProduct, "Granos", "Sula"});
    addProduct(db, {"7502", "AZÚCAR MORENA", 5});
    addProduct(db, {"7503", "Arroz", 5, "Unidad", Product::kTypeProduct, "Granos", "Maya", "101"});
    addProduct(
        db, {"7504", "Café", 5, "Unidad", Product::kTypeProduct, "Bebidas", "", "", "Pasillo 3"});
    addProduct(db, {"ABC-9", "Jabón", 5, "Unidad", Product::kTypeProduct, "Limpieza", "Lido"});
    ProductsPage* page = show();
    const ProductRepository products;
    // Asks the repository for the text that is in the field right now, so the page's own filter
    // and the database search are held to the same codes in the same order.
    const auto expectSame = [&](const char* stage) {
        const QString text = page->searchField()->text();
        EXPECT_EQ(codesOf(page->visibleProducts()), codesOf(products.all(text)))
            << stage << " \"" << text.toStdString() << '"';
    };
    // Covers upper case, missing accents, a comma list, and matches by brand (sula), quick code
    // (101), location (pasillo) and code (abc). The last two hold only separators or blanks, where
    // both sides must still agree.
    for (const char* typed : {"Azú", "AZÚCAR", "azucar", "azúcar, arroz", "sula", "101", "pasillo",
                              "abc", " , ,", "  "}) {
        page->searchField()->clear();
        for (const QChar c : QString::fromUtf8(typed)) {
            type(page->searchField(), QString(c));
            expectSame("while typing");
        }
        // The product goes in after the last letter and before the pause's reload. "Sulfato"
        // contains "sul" but not "sula", so it should first match when a letter is erased, and the
        // page can list it then only if the reload brought it.
        if (QString::fromUtf8(typed) == QStringLiteral("sula"))
            addProduct(db, {"7509", "Sulfato", 5});  // another register's new product
        ASSERT_TRUE(settle(page));
        expectSame("after the reload");
        // Erases one letter at a time without settling, so shorter texts, which match more
        // products, have to be answered from the catalogue already held.
        while (!page->searchField()->text().isEmpty()) {
            QTest::keyClick(page->searchField(), Qt::Key_Backspace);
            expectSame("erasing");
        }
    }
    // The search is empty again, so everything is listed: the five products from the start and the
    // one added during "sula".
    EXPECT_EQ(codesOf(page->visibleProducts()).size(), 6);
}

TEST_F(ProductsPageTest, ALaterReloadAlwaysEndsOnTheNewestText) {
    AppDb& db = company_.db();
    addProduct(db, {"1", "Leche", 5});
    ProductsPage* page = show();
    // Not waited for, so the typing and the second load below can overlap with it. This read also
    // started before Queso was inserted.
    page->load();  // an older reload still out
    QTest::keyClicks(page->searchField(), QStringLiteral("que"));
    addProduct(db, {"2", "Queso", 5});
    page->load();
    ASSERT_TRUE(settle(page));
    // Code 2 alone proves both halves: the newer read was used, since Queso was not there for the
    // first one, and the text "que" was applied, since Leche is gone.
    EXPECT_EQ(codesOf(page->visibleProducts()), (QStringList{"2"}));
}

TEST_F(ProductsPageTest, AFailedLoadSaysSoAndLeavesNoBusyBar) {
    // The page reads presentations from this table, so dropping it before the page exists makes
    // the very first load fail.
    company_.db().execute(QStringLiteral("DROP TABLE product_units"));
    auto* page = new ProductsPage;
    // The page is built here without show() so that the bar can be checked before the window
    // appears. isHidden() is used because isVisible() is false for any widget whose window is not
    // shown yet.
    EXPECT_FALSE(page->busyBar()->isHidden());
    host_ = showHost(page, 1366, 768);
    ASSERT_TRUE(waitUntil([page] { return !page->loading(); }));
    // Only the beginning is compared, as the rest of the message is the reason for the failure.
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
    EXPECT_FALSE(page->busyBar()->isVisible());
    EXPECT_TRUE(page->emptyState()->isVisible());
}

// The product is sold once before it is deleted, so that a delete which also took the sale lines
// with it would be noticed.
TEST_F(ProductsPageTest, ADeleteRemovesTheProductAndKeepsItsSales) {
    AppDb& db = company_.db();
    const qint64 id = addProduct(db, {"77", "Galleta", 5});
    const qint64 sale = db.insert(QStringLiteral("sales"),
                                  {{QStringLiteral("reference"), QStringLiteral("V-1")},
                                   {QStringLiteral("date"), QStringLiteral("2026-12-19T10:00:00")},
                                   {QStringLiteral("total"), 10.0}});
    db.insert(QStringLiteral("sale_items"), {{QStringLiteral("sale_id"), sale},
                                             {QStringLiteral("product_id"), id},
                                             {QStringLiteral("code"), QStringLiteral("77")},
                                             {QStringLiteral("name"), QStringLiteral("Galleta")},
                                             {QStringLiteral("qty"), 1.0},
                                             {QStringLiteral("price"), 10.0},
                                             {QStringLiteral("total"), 10.0}});
    ProductsPage* page = show();
    // Registered before the click, so that the confirmation finds its answer waiting when it
    // opens. The cast is unchecked and relies on the dialog being an AppDialog.
    whenDialogOpens([](AppModalOverlay* confirm) {
        QTest::mouseClick(static_cast<AppDialog*>(confirm)->actionButton(), Qt::LeftButton);
    });
    QTableView* table = page->list()->table();
    // Column 4 holds the row's actions. The click lands near the right end of the cell, the
    // delegate's padding plus 16 pixels in from the edge and halfway down, where the delete action
    // is. Moving the columns or the actions means changing this point.
    const QRect actions = table->visualRect(table->model()->index(0, 4));
    QTest::mouseClick(
        table->viewport(), Qt::LeftButton, {},
        QPoint(actions.right() - AppTableDelegate::kCellPadding - 16, actions.center().y()));
    ASSERT_TRUE(settle(page));
    EXPECT_TRUE(page->visibleProducts().isEmpty());
    EXPECT_EQ(newestToast(), QStringLiteral("Producto eliminado"));
    // The line must still carry the deleted product's id, as the query looks for it by product_id.
    EXPECT_EQ(
        db.rawQuery(QStringLiteral("SELECT 1 FROM sale_items WHERE product_id = ?"), {id}).size(),
        1);
}

TEST_F(ProductsPageTest, TheSerialLookupSearchesFromThreeCharacters) {
    AppDb& db = company_.db();
    // The serial button is shown only while its optional module is on, so this has to be saved
    // before the page is built.
    OptionalModules::save(OptionalModules::todos());
    const qint64 phone = addProduct(db, {"T1", "Teléfono", 1});
    db.insert(QStringLiteral("serials"),
              {{QStringLiteral("product_id"), phone},
               {QStringLiteral("serial"), QStringLiteral("356789011481")},
               {QStringLiteral("status"), QStringLiteral("sold")},
               {QStringLiteral("sale_ref"), QStringLiteral("V-0001")},
               {QStringLiteral("customer"), QStringLiteral("Ana")}});
    // No product has the id 999, so this serial stands for one whose product was deleted.
    db.insert(QStringLiteral("serials"), {{QStringLiteral("product_id"), 999},
                                          {QStringLiteral("serial"), QStringLiteral("111222")}});
    ProductsPage* page = show();
    ASSERT_TRUE(page->serialButton()->isVisible());
    // Set at the end of the handler and checked after the click. Without it the test would pass
    // even if the dialog never opened and none of the checks inside ran.
    bool checked = false;
    whenDialogOpens([&checked](AppModalOverlay* overlay) {
        auto* lookup = static_cast<SerialLookupDialog*>(overlay);
        // "48" does occur in 356789011481, so finding nothing is due to the length of the text and
        // not to a lack of matches. One more key makes it "481", the last three digits, and the
        // phone appears.
        QTest::keyClicks(lookup->field(), QStringLiteral("48"));
        EXPECT_EQ(lookup->resultCount(), 0);
        EXPECT_FALSE(lookup->notFound()->isVisible()) << "two characters search nothing";
        QTest::keyClicks(lookup->field(), QStringLiteral("1"));
        EXPECT_EQ(lookup->resultCount(), 1);
        EXPECT_TRUE(lookup->findChild<AppLabel*>(QString(), Qt::FindChildrenRecursively));
        // 999 is the orphan's product id but is part of neither serial, so the search must not
        // find it.
        lookup->field()->setText(QStringLiteral("999"));
        EXPECT_TRUE(lookup->notFound()->isVisible());
        lookup->field()->setText(QStringLiteral("222"));
        QStringList texts;
        // Hidden labels are left out, so the text has to be on screen and not merely exist in the
        // dialog.
        for (const AppLabel* label : lookup->findChildren<AppLabel*>())
            if (label->isVisible())
                texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Producto borrado")))
            << texts.join(" | ").toStdString();
        checked = true;
        // Closes the dialog so that the click which opened it can return and the test can go on.
        lookup->reject();
    });
    QTest::mouseClick(page->serialButton(), Qt::LeftButton);
    EXPECT_TRUE(checked);

    OptionalModules::save({});
    // show() overwrites host_, so the first window has to be deleted here or nothing would delete
    // it later. A new page is built to see the modules as they are now.
    delete host_;
    host_ = nullptr;
    EXPECT_FALSE(show()->serialButton()->isVisible())
        << "without serial numbers there is no lookup";
}

TEST_F(ProductsPageTest, PicturesAreDecodedOnlyForTheRowsPainted) {
    // Chosen before the pictures are saved, because saveImage() gets no folder and depends on
    // which company is in use.
    AppPaths::useCompanyDb(company_.dbPath());
    QTemporaryDir picked;
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QString file = picked.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(photo.save(file));
    AppDb& db = company_.db();
    // One transaction covers the thousand inserts, so SQLite commits once instead of after each
    // row.
    db.transaction([&](AppExec& exec) {
        for (int i = 0; i < 1000; ++i) {
            exec.insert(QStringLiteral("products"),
                        {{QStringLiteral("code"), QStringLiteral("F%1").arg(i, 4, 10, QChar(u'0'))},
                         {QStringLiteral("name"), QStringLiteral("Foto %1").arg(i)},
                         {QStringLiteral("image_path"), AppPaths::saveImage(file)}});
        }
    });
    // The counter is a running total that other tests may have raised, so only the difference
    // counts.
    const int before = ProductThumbnail::decodedSoFar();
    ProductsPage* page = show();
    settleLayouts();
    // Lets the event loop run for a moment so that pending paints, which decode the pictures, take
    // place before the count.
    QTest::qWait(50);
    const int decoded = ProductThumbnail::decodedSoFar() - before;
    EXPECT_GT(decoded, 0);
    EXPECT_LE(decoded, page->list()->model()->rowCount());
}

TEST_F(ProductsPageTest, ATappedRowOpensItsFormAndTheListShowsWhatWasSaved) {
    addProduct(company_.db(), {"55", "Galleta", 5});
    ProductsPage* page = show();
    // The handler edits the name and saves from inside the form, so the form has closed itself by
    // the time the list is checked.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* form = static_cast<ProductForm*>(overlay);
        EXPECT_EQ(form->generalTab()->nameField()->text(), QStringLiteral("Galleta"));
        form->generalTab()->nameField()->setText(QStringLiteral("Galleta María"));
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
    });
    QTableView* table = page->list()->table();
    // Clicks column 1, the name, and not the last column, where a click would land on the row's
    // actions.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 1)).center());
    ASSERT_TRUE(waitUntil([page] {
        // The list may be empty for a moment while it is read again, and first() must not be
        // called on an empty list, so isEmpty() is tested before it.
        return page->settled() && !page->visibleProducts().isEmpty() &&
               page->visibleProducts().first().name == QStringLiteral("Galleta María");
    }));
    EXPECT_EQ(newestToast(), QStringLiteral("Producto actualizado"));
}

TEST_F(ProductsPageTest, ShowingTheModuleAgainEmptiesTheSearchAndReadsAgain) {
    addProduct(company_.db(), {"1", "Leche", 5});
    ProductsPage* page = show();
    page->searchField()->setText(QStringLiteral("leche"));
    ASSERT_TRUE(settle(page));
    addProduct(company_.db(), {"2", "Queso", 5});
    // Announces the module as active again, which is what a user coming back to the page causes.
    // The search is emptied at once, while the new read ends later and has to be waited for.
    kActiveModule().set(QStringLiteral("Productos"));
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    ASSERT_TRUE(settle(page));
    // Leche was the only match for the old text and Queso was inserted after the last read, so
    // seeing both needs the cleared search and the new read together.
    EXPECT_EQ(codesOf(page->visibleProducts()), (QStringList{"1", "2"}));
    // The active module is shared state outside the page, so it is emptied for the tests that
    // follow.
    kActiveModule().set(QString());
}

TEST_F(ProductsPageTest, AProductWithVariantsShowsTheirSum) {
    AppDb& db = company_.db();
    // Stores variants through the repository from name and stock alone. The product must already
    // exist, as its id is the first argument.
    const auto withVariants = [](qint64 id, const QList<std::pair<QString, double>>& stocks) {
        QList<ProductVariant> variants;
        for (const auto& [name, stock] : stocks) {
            ProductVariant variant;
            variant.name = name;
            variant.stock = stock;
            variants << variant;
        }
        ProductRepository().setVariants(id, variants);
    };
    // 6 + 6 + 0 = 12 for the paint and 10 + 10 + 10 = 30 for the gloves. The sandpaper has 8 of
    // its own, but its one variant has 0, so the sum is 0.
    withVariants(addProduct(db, {"PIN", "Pintura"}), {{"Blanco", 6}, {"Rojo", 6}, {"Azul", 0}});
    withVariants(addProduct(db, {"GUA", "Guantes"}), {{"S", 10}, {"M", 10}, {"L", 10}});
    withVariants(addProduct(db, {"LIJ", "Lija", 8}), {{"Fina", 0}});

    ProductsPage* page = show();
    EXPECT_EQ(shownStock(page, "PIN"), QStringLiteral("Stock: 12"));
    EXPECT_EQ(shownStock(page, "GUA"), QStringLiteral("Stock: 30"));
    EXPECT_EQ(shownStock(page, "LIJ"), QStringLiteral("Sin stock"))
        << "its own 8 are not sold at the till";
    settleLayouts();
    // Saves a picture of the page for the gallery. Nothing compares it, so a change in looks does
    // not fail the test.
    host_->grab().save(galleryDir() + "/products-page-variant-stock.png");
}
