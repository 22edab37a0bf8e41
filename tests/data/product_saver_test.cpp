/*
 * Saves products the way the form does and checks what is left in the tables and in the picture
 * folder. A request is built for a new item or from a stored one, changed, and saved over a second
 * connection, after which the fixture's connection reads the result. The central rule is that the
 * product row, its movement, lists, log entry and picture are kept together or not at all. Some
 * tests force a failure with a trigger named "refuse" that rejects one kind of insert.
 */
#include "catalogue_fixture.h"

#include "core/app_paths.h"
#include "core/user_error.h"
#include "data/catalogue/product_code_taken.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_saver.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A company whose pictures live beside its file, saved into the way the
// product form's job does: on an executor of its own.
class ProductSaverTest : public OnBothExecutors {
protected:
    // The body runs once both members exist. Pointing the company path into the temporary folder
    // gives every test a picture folder of its own, so storedPictures never sees files of another
    // test.
    ProductSaverTest() { AppPaths::useCompanyDb(QDir(picked.path()).filePath("empresa.db")); }

    // The sibling connection lives for one save only and is closed on return, so what the tests
    // read afterwards is what the job really committed.
    qint64 save(const ProductSaveRequest& request) {
        const std::unique_ptr<AppDb> job = f.db().openSibling();
        return ProductSaver(*job).save(request);
    }

    // The price of 30 and the user Ana are fixed here, and the log tests below expect both.
    static ProductSaveRequest newItem(const QString& code, const QString& type = "product",
                                      double stock = 0) {
        ProductSaveRequest request;
        request.product.code = code;
        request.product.name = "Artículo " + code;
        request.product.type = type;
        request.product.stock = stock;
        request.product.price = 30;
        request.userName = "Ana";
        return request;
    }

    // The request of the form opened on a stored product.
    ProductSaveRequest editOf(qint64 id) {
        ProductSaveRequest request;
        // The optional is dereferenced unchecked, so the id has to belong to a stored product.
        request.product = *ProductRepository().byId(id);
        // Keeps the category as it was on opening, so that a later change of product.category can
        // be told apart from it.
        request.openedCategory = request.product.category;
        request.variants = ProductRepository().variants(id);
        request.components = ProductRepository().comboItems(id);
        request.userName = "Ana";
        return request;
    }

    // Writes a small image as the file a user would pick, in the format its suffix names. It lies
    // outside the picture folder, so it does not count among the stored pictures.
    QString picture(const QString& name) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = QDir(picked.path()).filePath(name);
        image.save(path);
        return path;
    }
    // What a refused save must not leave: a movement, the new brand and
    // category, a log entry beyond the `logged` ones, a picture file.
    void expectNoTrace(qint64 logged) {
        // The whole table has to be empty, so a test that uses this check cannot record a movement
        // of its own beforehand.
        EXPECT_EQ(count("stock_moves"), 0);
        EXPECT_EQ(count("brands WHERE name = 'Marca nueva'"), 0);
        EXPECT_EQ(count("categories WHERE name = 'Categoría nueva'"), 0);
        EXPECT_EQ(f.countOf("activity_log"), logged);
        EXPECT_TRUE(storedPictures().isEmpty());
    }

    // Gives bare file names without a folder, the same form in which a product keeps its
    // imagePath.
    static QStringList storedPictures() {
        return QDir(AppPaths::imagesDir()).entryList(QDir::Files);
    }

    Rows rows(const QString& sql, const QVariantList& args = {}) {
        return f.db().rawQuery(sql, args);
    }
    // Takes whatever follows FROM, so a caller can add a WHERE clause to the table name and bind
    // its values through args.
    qint64 count(const QString& sql, const QVariantList& args = {}) {
        return rows("SELECT COUNT(*) AS n FROM " + sql, args).first().toInt("n");
    }

    // Members are destroyed in reverse order, so the fixture goes first, while the folder is still
    // there.
    QTemporaryDir picked;
    CatalogueFixture f;
};

INSTANTIATE_ON_BOTH_EXECUTORS(ProductSaverTest);

struct InitialStockCase {
    const char* label;
    const char* type;
    double stock;
    // Whether an "initial" movement of that quantity is recorded.
    bool moves;
};

TEST_P(ProductSaverTest, ANewItemRecordsItsInitialStockOnlyWhenItKeepsStock) {
    const InitialStockCase cases[] = {
        {"product with 12", "product", 12, true},
        {"product with 0", "product", 0, false},
        {"service", "service", 7, false},
        {"combo", "combo", 7, false},
    };
    int n = 0;
    for (const InitialStockCase& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases share one database, so each one needs a code of its own: N1, N2 and so on.
        const QString code = QString("N%1").arg(++n);
        const qint64 id = save(newItem(code, c.type, c.stock));
        const Rows moves = rows("SELECT * FROM stock_moves WHERE code = ?", {code});
        // A product with 0 and an item that keeps no stock end alike: no movement is written, not
        // even one of quantity 0.
        if (!c.moves) {
            EXPECT_TRUE(moves.isEmpty());
            continue;
        }
        ASSERT_EQ(moves.size(), 1);
        EXPECT_EQ(moves[0].toInt("product_id"), id);
        EXPECT_EQ(moves[0].toText("kind"), "initial");
        EXPECT_EQ(moves[0].toText("reference"), "Carga inicial");
        EXPECT_EQ(moves[0].toText("note"), "Existencia con la que se dio de alta el producto");
        EXPECT_EQ(moves[0].toText("user_name"), "Ana");
        // The initial stock is counted once: with 12, the quantity, the balance and the product's
        // stock are all 12, not 24.
        EXPECT_DOUBLE_EQ(moves[0].toDouble("qty"), c.stock);
        EXPECT_DOUBLE_EQ(moves[0].toDouble("balance"), c.stock);
        EXPECT_DOUBLE_EQ(f.stockOf(code), c.stock);
    }
}

TEST_P(ProductSaverTest, WhatTheFormWouldRefuseIsRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* label;
        std::function<void(Product&)> change;
        QString refusal;
    } cases[] = {
        {"a negative initial stock", [](Product& p) { p.stock = -3; },
         "La existencia no puede ser negativa."},
        {"a negative price", [](Product& p) { p.price = -1; },
         "El precio y el costo no pueden ser negativos."},
        {"a blank name", [](Product& p) { p.name = "  "; }, "Escribí el nombre."},
        {"a name too long", [](Product& p) { p.name = QString(61, u'x'); },
         "El nombre no puede pasar de 60 caracteres."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProductSaveRequest request = newItem("R1");
        c.change(request.product);
        try {
            // Only a UserError is caught, so any other exception ends the test as a failure. If
            // save returns, the next line reports it and the checks below still run.
            save(request);
            ADD_FAILURE() << "saved";
        } catch (const UserError& refused) {
            EXPECT_EQ(refused.message(), c.refusal);
        }
        // The cases reuse the code R1, so a row left behind by one of them would show up here.
        EXPECT_TRUE(rows("SELECT id FROM products WHERE code = ?", {"R1"}).isEmpty());
        EXPECT_TRUE(rows("SELECT id FROM stock_moves WHERE code = ?", {"R1"}).isEmpty());
    }
}

TEST_P(ProductSaverTest, ANewItemRegistersItsBrandAndCategoryAndLogsWhoCreatedIt) {
    // Neither touched flag is set: for a new item the brand and category are put on their lists
    // anyway.
    ProductSaveRequest request = newItem("A1");
    request.product.brand = "Dos Pinos";
    request.product.category = "Lácteos";
    save(request);
    EXPECT_EQ(count("brands WHERE name = 'Dos Pinos'"), 1);
    EXPECT_EQ(count("categories WHERE name = 'Lácteos'"), 1);
    const Rows log = rows("SELECT * FROM activity_log WHERE reference = 'A1'");
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].toText("description"), "Creó \"Artículo A1\" a 30.00");
    EXPECT_EQ(log[0].toText("user_name"), "Ana");
}

struct ListCase {
    const char* label;
    bool categoryTouched;
    bool brandTouched;
    const char* category;
    // Whether the item's category and brand end up on their lists.
    bool categoryListed;
    bool brandListed;
};

// The lists of a saved item are only touched for what the form changed: a
// category or brand removed from its list since stays off it.
TEST_P(ProductSaverTest, AnEditRegistersOnlyTheCategoryAndBrandItChanged) {
    // The category is listed when it was picked again or when it differs from the one the form
    // opened with, so "Abarrotes" is listed without its flag. The brand is the same in all cases,
    // so there only the flag decides.
    const ListCase cases[] = {
        {"nothing touched", false, false, "Granos", false, false},
        {"brand touched", false, true, "Granos", false, true},
        {"category picked again", true, false, "Granos", true, false},
        {"category changed", false, false, "Abarrotes", true, false},
    };
    int n = 0;
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.label);
        const qint64 id = f.addProduct(QString("E%1").arg(++n), 0);
        // Plain SQL sets the category and brand, and then both lists are emptied. This gives an
        // item whose entries were removed from the lists, and it has to be ready before editOf
        // reads the product.
        f.db().execute("UPDATE products SET category = 'Granos', brand = 'Maseca' WHERE id = ?",
                       {id});
        f.db().execute("DELETE FROM categories");
        f.db().execute("DELETE FROM brands");
        ProductSaveRequest request = editOf(id);
        request.categoryTouched = c.categoryTouched;
        request.brandTouched = c.brandTouched;
        request.product.category = c.category;
        save(request);
        EXPECT_EQ(count("categories WHERE name = ?", {c.category}), c.categoryListed ? 1 : 0);
        EXPECT_EQ(count("brands WHERE name = 'Maseca'"), c.brandListed ? 1 : 0);
    }
}

TEST_P(ProductSaverTest, ATypeKeepsOnlyTheListsThatBelongToIt) {
    // The last two arguments are the price and the cost, here 10 and 4.
    const qint64 part = f.addProduct("PARTE", 10, "product", 10, 4);
    const qint64 shirt = f.addProduct("CAM", 5);
    ProductRepository().setVariants(shirt,
                                    {{std::nullopt, std::nullopt, "Talla S", "CAM-S", 10, 2}});
    const qint64 combo = f.addProduct("KIT", 0, "combo");
    f.addComponent(combo, part, "PARTE", 2);

    // The request still carries the variant it was opened with. Changing the type is enough to
    // have it deleted.
    ProductSaveRequest asService = editOf(shirt);
    asService.product.type = "service";
    save(asService);
    EXPECT_TRUE(ProductRepository().variants(shirt).isEmpty());

    // The same in the other direction: a combo turned into a product loses its components,
    // although the request still lists them.
    ProductSaveRequest asProduct = editOf(combo);
    asProduct.product.type = "product";
    save(asProduct);
    EXPECT_TRUE(ProductRepository().comboItems(combo).isEmpty());

    // A new product sent with both lists keeps the variants and drops the components. As the
    // variant is new, its stock of 3 is written too.
    ProductSaveRequest newProduct = newItem("NUEVO");
    newProduct.components = {{part, "PARTE", "Parte", 1}};
    newProduct.variants = {{std::nullopt, std::nullopt, "Rojo", "NUEVO-R", 12, 3}};
    const qint64 created = save(newProduct);
    EXPECT_TRUE(ProductRepository().comboItems(created).isEmpty());
    ASSERT_EQ(ProductRepository().variants(created).size(), 1);
    EXPECT_DOUBLE_EQ(ProductRepository().variants(created)[0].stock, 3);
}

TEST_P(ProductSaverTest, ACombosCostFollowsItsComponents) {
    const qint64 bread = f.addProduct("PAN", 10, "product", 5, 1.5);
    const qint64 ham = f.addProduct("JAMON", 10, "product", 20, 6);
    ProductSaveRequest request = newItem("SANDWICH", "combo");
    // The typed cost of 99 is replaced by the sum over the components of quantity times cost: 2 ×
    // 1.5 + 0.5 × 6 = 6. Their prices, 5 and 20, play no part.
    request.product.cost = 99;
    request.components = {{bread, "PAN", "Pan", 2}, {ham, "JAMON", "Jamón", 0.5}};
    const qint64 id = save(request);
    EXPECT_EQ(ProductRepository().comboItems(id).size(), 2);
    EXPECT_DOUBLE_EQ(ProductRepository().byId(id)->cost, 6);
}

TEST_P(ProductSaverTest, ACodeOfAnotherProductIsRefusedAndNothingIsWritten) {
    const qint64 other = f.addProduct("A-100", 3);
    const qint64 mine = f.addProduct("B-200", 3);
    // Both counts are taken after the two products exist, so they cover only what the refused
    // saves might add.
    const qint64 logged = f.countOf("activity_log");
    const qint64 products = f.countOf("products");

    ProductSaveRequest clash = newItem("A-100", "product", 12);
    // These are the names expectNoTrace looks for. With the picture and the stock of 12, the
    // request has something to leave in every place that check covers.
    clash.product.brand = "Marca nueva";
    clash.product.category = "Categoría nueva";
    clash.pickedPicture = picture("nueva.png");
    EXPECT_EQ(messageOf<ProductCodeTaken>([&] { save(clash); }),
              "Ya existe un producto con el código A-100");

    ProductSaveRequest edit = editOf(mine);
    // Copied before the request is changed, so the stored product can later be compared field by
    // field with its former state.
    const Product stored = edit.product;
    edit.product.code = "A-100";
    edit.product.name = "Cambiado";
    edit.categoryTouched = true;
    edit.product.category = "Categoría nueva";
    // An edit meets the same rule as a new item: the code may be its own, but not one held by
    // another product.
    EXPECT_EQ(messageOf<ProductCodeTaken>([&] { save(edit); }),
              "Ya existe un producto con el código A-100");

    EXPECT_EQ(f.countOf("products"), products);
    EXPECT_EQ(ProductRepository().byId(mine), stored);
    EXPECT_EQ(ProductRepository().byId(other)->name, "Producto A-100");
    expectNoTrace(logged);
}

TEST_P(ProductSaverTest, AnEditKeepsTheStockSoldWhileTheFormWasOpen) {
    const qint64 id = f.addProduct("A", 10);
    ProductSaveRequest request = editOf(id);  // the form opens with 10
    const std::unique_ptr<AppDb> register2 = f.db().openSibling();
    // Another register sells 3 over its own connection while the request above still holds a stock
    // of 10.
    register2->transaction(
        [](AppExec& exec) { applyStockDelta(exec, "A", "sale", "V-00001", "Luis", -3); });
    request.product.name = "Arroz 1 lb";
    request.product.price = 14;
    save(request);
    const Product saved = *ProductRepository().byId(id);
    EXPECT_EQ(saved.name, "Arroz 1 lb");
    EXPECT_DOUBLE_EQ(saved.price, 14);
    // The sale is kept, 10 - 3 = 7. Writing the 10 of the request would bring the sold items back.
    EXPECT_DOUBLE_EQ(saved.stock, 7);
    // The newest entry has the highest id, so sorting downwards puts the one from this save first.
    EXPECT_EQ(rows("SELECT user_name FROM activity_log WHERE reference = 'A' ORDER BY id DESC")
                  .first()
                  .toText("user_name"),
              "Ana");
}

// A write for the database to reject: the trigger text says when and on which table, and the type
// is one whose save reaches that table.
struct RefusedWrite {
    const char* label;
    const char* trigger;
    const char* type;
};

// Whichever write the database refuses, the save leaves no trace: no product
// row, movement, list entry, log entry or picture file.
TEST_P(ProductSaverTest, ANewItemIsSavedWholeOrNotAtAll) {
    const RefusedWrite cases[] = {
        {"product row", "BEFORE INSERT ON products", "product"},
        {"stock movement", "BEFORE INSERT ON stock_moves", "product"},
        {"component", "BEFORE INSERT ON combo_items", "combo"},
        {"variant", "BEFORE INSERT ON product_variants", "product"},
    };
    const qint64 part = f.addProduct("PARTE", 10);
    for (const RefusedWrite& c : cases) {
        SCOPED_TRACE(c.label);
        // RAISE(ABORT) makes the matching insert fail. The trigger is stored in the database and
        // is not temporary, so it also acts on the separate connection that save opens.
        f.db().execute(QString("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'negado'); END")
                           .arg(c.trigger));
        const qint64 logged = f.countOf("activity_log");
        ProductSaveRequest request = newItem("NUEVO", c.type, 12);
        request.product.brand = "Marca nueva";
        request.product.category = "Categoría nueva";
        // Every case sends both lists and a stock of 12. The type decides which of them are
        // written: a combo reaches combo_items, a product reaches stock_moves and
        // product_variants.
        request.components = {{part, "PARTE", "Parte", 1}};
        request.variants = {{std::nullopt, std::nullopt, "Rojo", "NUEVO-R", 12, 3}};
        request.pickedPicture = picture("nueva.png");
        EXPECT_ANY_THROW(save(request));
        // The trigger goes away before the checks, since the next case creates one with the same
        // name.
        f.db().execute("DROP TRIGGER refuse");

        EXPECT_EQ(count("products WHERE code = 'NUEVO'"), 0);
        EXPECT_EQ(count("stock_moves"), 0);
        EXPECT_EQ(count("combo_items"), 0);
        EXPECT_EQ(count("product_variants"), 0);
        expectNoTrace(logged);
    }
}

TEST_P(ProductSaverTest, ARefusedEditLeavesTheProductAndItsPictureAsTheyWere) {
    const qint64 id = f.addProduct("A", 4);
    // A first, accepted save gives the product a picture, so the refused edit has an old file that
    // it could lose.
    ProductSaveRequest first = editOf(id);
    first.pickedPicture = picture("vieja.png");
    save(first);
    const Product stored = *ProductRepository().byId(id);
    ASSERT_FALSE(stored.imagePath.isEmpty());
    const qint64 logged = f.countOf("activity_log");

    // Only the insert of a variant is refused, so the changed name and price are valid in
    // themselves and must be undone along with it.
    f.db().execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON product_variants "
        "BEGIN SELECT RAISE(ABORT, 'negado'); END");
    ProductSaveRequest edit = editOf(id);
    edit.product.name = "Otro nombre";
    edit.product.price = 99;
    edit.variants = {{std::nullopt, std::nullopt, "Rojo", "A-R", 12, 3}};
    edit.pickedPicture = picture("nueva.png");
    EXPECT_ANY_THROW(save(edit));

    EXPECT_EQ(ProductRepository().byId(id), stored);
    // Just the old file is left: the new picture leaves no copy, and the old one must not be
    // deleted before the save has succeeded.
    EXPECT_EQ(storedPictures(), QStringList{stored.imagePath});
    EXPECT_EQ(f.countOf("activity_log"), logged);
}

TEST_P(ProductSaverTest, ANewPictureReplacesTheOldFileOnceSaved) {
    const qint64 id = f.addProduct("A", 4);
    ProductSaveRequest first = editOf(id);
    first.pickedPicture = picture("vieja.png");
    save(first);
    const QString old = ProductRepository().byId(id)->imagePath;

    ProductSaveRequest second = editOf(id);
    second.pickedPicture = picture("nueva.png");
    save(second);
    const QString current = ProductRepository().byId(id)->imagePath;
    // The new picture gets another file name instead of overwriting the old one, so both can exist
    // until the save is done.
    EXPECT_NE(current, old);
    EXPECT_EQ(storedPictures(), QStringList{current});
}

TEST_P(ProductSaverTest, RemovingThePictureKeepsItsFile) {
    const qint64 id = f.addProduct("A", 4);
    ProductSaveRequest first = editOf(id);
    first.pickedPicture = picture("vieja.png");
    save(first);
    const QString old = ProductRepository().byId(id)->imagePath;

    ProductSaveRequest removed = editOf(id);
    // Clearing the path only unlinks the picture: the product loses it, but the file stays in the
    // folder.
    removed.product.imagePath.clear();
    save(removed);
    EXPECT_TRUE(ProductRepository().byId(id)->imagePath.isEmpty());
    EXPECT_EQ(storedPictures(), QStringList{old});

    // A picture chosen after "Quitar" replaces nothing: the old file stays.
    ProductSaveRequest chosen = editOf(id);
    chosen.pickedPicture = picture("nueva.png");
    save(chosen);
    // The product had no picture when this form was opened, so there was no file to replace: the
    // unlinked one and the new one are both there.
    EXPECT_EQ(storedPictures().size(), 2);
}

}  // namespace
