/*
 * Checks how ProductFormState turns a product into the texts the form shows, and those texts back
 * into a product, a save request or a shelf label. Tests set the public text fields directly, as
 * typing would, and then ask refusal(), built(), saveRequest() or labelData() for the outcome. New
 * items also depend on the company's defaults, which are stored in the local database and loaded
 * into ProductDefaults before a state is built. The rest covers the choice lists for category,
 * brand and unit, pack prices, and the splitting and counting of serial numbers.
 */
#include "ui/products/product_form_state.h"
#include "core/code_gen.h"
#include "core/serial_entry.h"
#include "data/catalogue/product_defaults.h"
#include "data/company/local_db.h"
#include "support/fixed_clock.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The company's product defaults as the settings page stores them.
class ProductFormStateTest : public ::testing::Test {
protected:
    // Writing the settings is not enough: ProductDefaults keeps its own loaded values, so load()
    // has to follow for a state built afterwards to see them.
    void setDefaults(const QString& autoBarcode, const QString& minStock = "5",
                     const QString& exempt = "0") {
        LocalDb::instance().setMeta("pd_auto_barcode", autoBarcode);
        LocalDb::instance().setMeta("pd_min_stock", minStock);
        LocalDb::instance().setMeta("pd_exempt", exempt);
        ProductDefaults::load();
    }
    // Puts back automatic barcodes, a minimum of 5 and no exemption. TearDown runs while the
    // temporary company is still alive, so these writes reach its database.
    void TearDown() override { setDefaults("1"); }

    // Defaults such as the barcode and the minimum stock are taken when the state is constructed,
    // so setDefaults has to come before this call.
    static ProductFormState newItem(const QStringList& categories = {}) {
        ProductFormInputs inputs;
        inputs.categories = categories;
        return ProductFormState(std::nullopt, inputs);
    }
    // The figures mix zeros, whole numbers and fractions on purpose: each kind has its own way of
    // being shown as text.
    static Product stored() {
        Product p;
        p.id = 7;
        p.code = "A-100";
        p.name = "Arroz";
        p.price = 25;
        p.cost = 0;
        p.stock = 12;
        p.price2 = 0;
        p.price3 = 22.5;
        p.minStock = 0;
        p.qty2 = 5;
        p.qty3 = 2.5;
        p.category = "Granos";
        p.brand = "Progreso";
        p.imagePath = "p_1.png";
        return p;
    }

    TempCompany company;
};

// The code is 20, then the last ten digits of the time in milliseconds, then the check digit. For
// 1,700,123,456,789 that is 20 and 0123456789; the weighted sum is 22 + 3 x 25 = 97, so the check
// digit is 3 and the code 2001234567893.
TEST_F(ProductFormStateTest, ANewItemStartsFromTheCompanysDefaults) {
    // 1,700,123,456,789 ms after the epoch.
    const FixedClock clock(QDateTime::fromMSecsSinceEpoch(1'700'123'456'789LL, Qt::UTC));
    const struct {
        const char* label;
        const char* autoBarcode;
        const char* minStock;
        const char* exempt;
        const char* code;
        const char* minStockText;
        bool exemptOn;
    } cases[] = {
        {"automatic barcode", "1", "5", "0", "2001234567893", "5", false},
        {"no automatic barcode", "0", "2.5", "1", "", "2.5", true},
        {"no minimum", "1", "0", "0", "2001234567893", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        setDefaults(c.autoBarcode, c.minStock, c.exempt);
        const ProductFormState state = newItem();
        EXPECT_EQ(state.code, c.code);
        // A default minimum of 0 leaves the field empty, while 2.5 is shown as it is.
        EXPECT_EQ(state.minStock, c.minStockText);
        EXPECT_EQ(state.exempt, c.exemptOn);
        EXPECT_EQ(state.unit, "Unidad");
        EXPECT_EQ(state.stock, "0");
        EXPECT_EQ(state.type, "product");
        EXPECT_TRUE(state.name.isEmpty() && state.price.isEmpty() && state.cost.isEmpty());
    }
}

TEST_F(ProductFormStateTest, GeneratedCodesAreInternalEan13Codes) {
    // With automatic barcodes off the code starts empty, so whatever is checked below comes from
    // generateCode().
    setDefaults("0");
    ProductFormState state = newItem();
    const FixedClock clock(QDateTime::fromMSecsSinceEpoch(1'700'000'000'123LL, Qt::UTC));
    state.generateCode();
    // The last ten digits of this time are 0000000123, so the length also shows that leading zeros
    // are kept.
    EXPECT_EQ(state.code.size(), 13);
    EXPECT_TRUE(state.code.startsWith("20"));
    EXPECT_EQ(state.code.right(1), CodeGen::checkDigit(state.code));
    EXPECT_EQ(CodeGen::symbologyFor(state.code), BarcodeSymbology::ean13);
}

// Each case starts from an item that can be saved and changes one thing, so the refusal can come
// from nothing else. A refusal names the field, gives a number that groups the fields (0 for code,
// name, price and cost, 1 for a level price, 2 for the stock figures) and carries the message for
// the user. Limits are tried just past their edge: 61 characters where 60 are allowed, and
// 100,000,000 where the highest amount is 99,999,999.99.
TEST_F(ProductFormStateTest, WhatGuardarDoesWithWhatWasTyped) {
    using Refusal = ProductFormState::FieldRefusal;
    const QString noCode = "Escribí el código de barras o tocá «Generar código».";
    const struct {
        const char* label;
        std::function<void(ProductFormState&)> type;
        std::optional<Refusal> refusal;
    } cases[] = {
        {"code and name", [](ProductFormState&) {}, std::nullopt},
        {"no code (automatic barcode off)", [](ProductFormState& s) { s.code.clear(); },
         Refusal{"ProductCode", 0, noCode}},
        {"code of blanks", [](ProductFormState& s) { s.code = "   "; },
         Refusal{"ProductCode", 0, noCode}},
        {"name of blanks", [](ProductFormState& s) { s.name = "   "; },
         Refusal{"ProductName", 0, "Escribí el nombre."}},
        {"name too long", [](ProductFormState& s) { s.name = QString(61, u'x'); },
         Refusal{"ProductName", 0, "El nombre no puede pasar de 60 caracteres."}},
        {"negative price", [](ProductFormState& s) { s.price = "-1"; },
         Refusal{"ProductPrice", 0, "El monto no puede ser negativo."}},
        {"no sale price", [](ProductFormState& s) { s.price.clear(); },
         Refusal{"ProductPrice", 0, "Escribí el monto."}},
        {"negative cost", [](ProductFormState& s) { s.cost = "-0.50"; },
         Refusal{"ProductCost", 0, "El monto no puede ser negativo."}},
        {"negative level price", [](ProductFormState& s) { s.price3 = "-2"; },
         Refusal{"ProductPrice3", 1, "El monto no puede ser negativo."}},
        {"negative initial stock", [](ProductFormState& s) { s.stock = "-4"; },
         Refusal{"InitialStock", 2, "La existencia no puede ser negativa."}},
        {"minimum that is no number", [](ProductFormState& s) { s.minStock = "dos"; },
         Refusal{"MinStock", 2, "Escribí la existencia sólo con números, como 12."}},
        {"a service's stock is not read", [](ProductFormState& s) {
             // The type is what makes this pass: for a stock-tracked product the stock text is
             // read, as the case with -4 shows.
             s.type = Product::kTypeService;
             s.stock = "abc";
         }, std::nullopt},
        {"price beyond what a till takes", [](ProductFormState& s) { s.price = "100,000,000"; },
         Refusal{"ProductPrice", 0, "El monto no puede pasar de L 99,999,999.99."}},
        {"price that is no number", [](ProductFormState& s) { s.price = "abc"; },
         Refusal{"ProductPrice", 0, "Escribí el monto sólo con números, como 150.50."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProductFormState state = newItem();
        // The valid starting point. It is filled in before the case runs, because a case may clear
        // or overwrite any of these fields.
        state.name = "Café";
        state.code = "7401";
        state.price = "25";
        c.type(state);
        EXPECT_EQ(state.refusal(), c.refusal);
    }
}

TEST_F(ProductFormStateTest, NumbersAreReadWithoutTheirCommas) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,250.50", 1250.5}, {"abc", 0}, {" 12 ", 12}, {"", 0}, {"1,000", 1000}, {"-3", -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ProductFormState state = newItem();
        // One text goes into six fields at once, to show that they are all read by the same rule.
        // The item is a plain product, so its stock is read too.
        state.price = state.cost = state.price2 = state.minStock = state.qty4 = state.stock =
            c.text;
        // built() does not fail on a text such as abc, it reads it as 0. That is why refusal() has
        // to be asked before saving: it tells a wrong text apart from a real 0.
        const Product built = state.built();
        for (const double read :
             {built.price, built.cost, built.price2, built.minStock, built.qty4, built.stock})
            EXPECT_DOUBLE_EQ(read, c.value);
        EXPECT_DOUBLE_EQ(state.labelData().price, c.value);
    }
}

// The texts are trimmed when the product is built, not while they are typed. Category and unit may
// not end up blank, so they fall back to General and Unidad; brand, location and quick code have
// no such fallback here.
TEST_F(ProductFormStateTest, TheBuiltProductFallsBackToGeneralAndUnidad) {
    ProductFormState state = newItem();
    EXPECT_EQ(state.category, "General") << "no category defined";
    state.code = "  A-1 ";
    state.name = " Café ";
    state.unit = "  ";
    state.brand = " Maya ";
    state.location = " Pasillo 3 ";
    state.quickCode = " 101 ";
    const Product built = state.built();
    // Without an id the product is a new one; the saved item further down keeps its 7.
    EXPECT_FALSE(built.id);
    EXPECT_EQ(built.code, "A-1");
    EXPECT_EQ(built.name, "Café");
    EXPECT_EQ(built.category, "General");
    EXPECT_EQ(built.unit, "Unidad");
    EXPECT_EQ(built.brand, "Maya");
    EXPECT_EQ(built.location, "Pasillo 3");
    EXPECT_EQ(built.quickCode, "101");

    // The fallbacks hold for a saved item as well, so opening and saving one stored with a blank
    // category or unit fills them in.
    Product blank = stored();
    blank.category = " ";
    blank.unit = "";
    const Product saved = ProductFormState(blank, {}).built();
    EXPECT_EQ(saved.id, 7);
    EXPECT_EQ(saved.category, "General");
    EXPECT_EQ(saved.unit, "Unidad");
}

TEST_F(ProductFormStateTest, OnlyAStockTrackedProductCarriesAStock) {
    for (const QString type : {"product", "service", "combo"}) {
        SCOPED_TRACE(type.toStdString());
        ProductFormState fresh = newItem();
        fresh.stock = "12";
        fresh.type = type;
        // For a new item the typed stock counts, but only while the type is product; a service or
        // a combo gets 0 whatever the field says.
        EXPECT_DOUBLE_EQ(fresh.built().stock, type == "product" ? 12 : 0);

        Product item = stored();
        item.type = type;
        ProductFormState edit(item, {});
        edit.stock = "99";  // never typed: the stock of a saved item is the stored one
        EXPECT_DOUBLE_EQ(edit.built().stock, type == "product" ? 12 : 0);
    }
}

// Prices, cost and stock keep a decimal, as in 25.0, while the break quantities drop it, as in 5.
// A level price or minimum of 0 gives an empty text, but a cost of 0 is written as 0.0.
TEST_F(ProductFormStateTest, ASavedItemOpensWithItsNumbersAsPlainTexts) {
    const ProductFormState state(stored(), {});
    EXPECT_EQ(state.price, "25.0");
    EXPECT_EQ(state.cost, "0.0");
    EXPECT_EQ(state.stock, "12.0");
    EXPECT_EQ(state.price2, "") << "0 shows nothing";
    EXPECT_EQ(state.price3, "22.5");
    EXPECT_EQ(state.minStock, "");
    EXPECT_EQ(state.qty2, "5");
    EXPECT_EQ(state.qty3, "2.5");
    EXPECT_EQ(state.pictureFileName, "p_1.png");
    // The empty texts read back as 0, so the zeros of price2 and minStock survive the trip through
    // the form.
    EXPECT_EQ(state.built(), stored()) << "opened and saved unchanged, nothing moves";
}

TEST_F(ProductFormStateTest, CategoryAndBrandListsIgnoreCase) {
    ProductFormInputs inputs;
    inputs.categories = {"abarrotes", "Bebidas", "Granos"};
    inputs.brands = {"maya", "Dos Pinos", "PROGRESO"};
    ProductFormState fresh(std::nullopt, inputs);
    EXPECT_EQ(fresh.category, "abarrotes") << "the first of the list as read";

    ProductFormState state(stored(), inputs);
    EXPECT_EQ(state.categories, QStringList({"abarrotes", "Bebidas", "Granos"}));
    // The item's Progreso matches PROGRESO and is not added again. The list is ordered without
    // regard to case, which puts maya between Dos Pinos and PROGRESO.
    EXPECT_EQ(state.brands, QStringList({"Dos Pinos", "maya", "PROGRESO"}))
        << "the item's own brand is on the list once";

    // A blank category is ignored: the old one stays and the field does not count as touched.
    state.chooseCategory("   ");
    EXPECT_EQ(state.category, "Granos");
    EXPECT_FALSE(state.categoryTouched);
    state.chooseCategory("bebidas");
    EXPECT_EQ(state.categories.size(), 3) << "already listed in another case";
    state.chooseCategory("Carnes");
    EXPECT_EQ(state.category, "Carnes");
    EXPECT_TRUE(state.categoryTouched);
    // A category not yet known joins the list at its place in the order, not at the end.
    EXPECT_EQ(state.categories, QStringList({"abarrotes", "Bebidas", "Carnes", "Granos"}));

    // Unlike a category, a brand may be emptied. That is a real change, so it is marked as
    // touched, and the list of choices stays as it was.
    state.chooseBrand("");
    EXPECT_TRUE(state.brandTouched);
    EXPECT_EQ(state.built().brand, "");
    EXPECT_EQ(state.brands.size(), 3);
}

TEST_F(ProductFormStateTest, TheSaveRequestCarriesWhatTheSaverDecidesOn) {
    ProductFormInputs inputs;
    inputs.variants = {{1, 7, "Talla S", "A-S", 10, 2}};
    inputs.components = {{{3, "C", "Componente", 2}, std::nullopt}};
    Product item = stored();
    // The blanks are there to show that openedCategory, the category the item had when it was
    // opened, is handed over trimmed.
    item.category = " Granos ";
    ProductFormState state(item, inputs);
    state.type = "service";  // a type change drops nothing yet
    // Choosing a picture leaves the stored file name in the product, so the request carries both
    // the new picture and the one it replaces.
    state.choosePicture("/tmp/nueva.png");
    const ProductSaveRequest request = state.saveRequest("Ana");
    EXPECT_EQ(request.product.type, "service");
    EXPECT_EQ(request.variants.size(), 1);
    ASSERT_EQ(request.components.size(), 1);
    EXPECT_EQ(request.components[0].code, "C");
    EXPECT_EQ(request.openedCategory, "Granos");
    EXPECT_EQ(request.userName, "Ana");
    EXPECT_EQ(request.pickedPicture, "/tmp/nueva.png");
    EXPECT_EQ(request.product.imagePath, "p_1.png") << "the picture it replaces";

    // Removing clears both sides, the picture just picked and the stored name, so the request no
    // longer refers to either.
    state.removePicture();
    EXPECT_TRUE(state.saveRequest("Ana").pickedPicture.isEmpty());
    EXPECT_TRUE(state.saveRequest("Ana").product.imagePath.isEmpty());
}

// The label reads the fields as they stand, saved or not: the code and name are trimmed, the price
// is read without its comma, and a blank name is replaced by Producto.
TEST_F(ProductFormStateTest, TheShelfLabelIsWhatTheFormShows) {
    ProductFormState state = newItem();
    state.code = " 2001234567890 ";
    state.name = "  ";
    state.price = "1,250.5";
    const LabelData label = state.labelData();
    EXPECT_EQ(label.name, "Producto");
    EXPECT_EQ(label.barcode, "2001234567890");
    EXPECT_DOUBLE_EQ(label.price, 1250.5);
    EXPECT_EQ(label.currencySymbol, "L");
    state.name = " Café molido ";
    EXPECT_EQ(state.labelData().name, "Café molido");
}

}  // namespace

// Defined units keep their order. A unit that is not among them is trimmed and put last, so a
// product never loses its unit just because the definition was deleted. The comparison is by exact
// text, unlike that of categories and brands, so libra and Libra are two entries.
TEST_F(ProductFormStateTest, TheUnitDropDownKeepsAUnitNoLongerDefined) {
    const struct {
        const char* label;
        QStringList defined;
        QString typed;
        QStringList choices;
        QString chosen;
    } cases[] = {
        {"no units and a blank text", {}, "  ", {"Unidad"}, "Unidad"},
        {"a defined unit", {"Caja", "Libra"}, "Libra", {"Caja", "Libra"}, "Libra"},
        {"a deleted unit goes last",
         {"Caja", "Libra"},
         " Galón ",
         {"Caja", "Libra", "Galón"},
         "Galón"},
        {"a blank text shows the first", {"Caja", "Libra"}, "", {"Caja", "Libra"}, "Caja"},
        {"units compare exact text", {"libra"}, "Libra", {"libra", "Libra"}, "Libra"},
    };
    for (const auto& c : cases) {
        ProductFormState state = newItem();
        state.unit = c.typed;
        const QStringList choices = state.unitChoices(c.defined);
        EXPECT_EQ(choices, c.choices) << c.label;
        // Takes the list that unitChoices() returned, so the entry it picks is one the drop-down
        // holds; for a blank text that is the first.
        EXPECT_EQ(state.chosenUnit(choices), c.chosen) << c.label;
    }
}

// The figure is shortened for display, so 2.999 reads as 3 and 2.5 stays. The unit follows the
// text in the form, even when it differs from the stored one, and a blank text falls back to the
// stored unit rather than to Unidad. Changing the unit does not convert the figure.
TEST_F(ProductFormStateTest, TheLockedStockShowsTheStoredFigureInItsShortForm) {
    const struct {
        double stock;
        QString unit;
        QString typedUnit;
        QString shown;
    } cases[] = {
        {12, "Libra", "Libra", "12 Libra"},
        {2.5, "Libra", "Libra", "2.5 Libra"},
        {2.999, "Unidad", "Unidad", "3 Unidad"},
        {7, "Caja", "Galón", "7 Galón"},
        {7, "Caja", "  ", "7 Caja"},
    };
    for (const auto& c : cases) {
        Product p = stored();
        p.stock = c.stock;
        p.unit = c.unit;
        ProductFormState state(p, {});
        state.unit = c.typedUnit;
        state.stock = "999";  // the form never edits a saved stock
        EXPECT_EQ(state.lockedStock(), c.shown);
    }
}

// Without a price of its own, a pack costs its factor times the number in the price field: 12 x 10
// = 120, and 12 x 1000.5 = 12006. A text that is no number counts as 0. Once the pack has a price,
// the field no longer matters, even while it still holds abc.
TEST_F(ProductFormStateTest, APackWithoutItsOwnPriceFollowsThePriceField) {
    ProductFormState state = newItem();
    ProductUnit box;
    box.factor = 12;
    state.price = "10";
    EXPECT_DOUBLE_EQ(state.packPrice(box), 120);
    state.price = "1,000.5";
    EXPECT_DOUBLE_EQ(state.packPrice(box), 12006);
    state.price = "abc";
    EXPECT_DOUBLE_EQ(state.packPrice(box), 0);
    box.price = 99;
    EXPECT_DOUBLE_EQ(state.packPrice(box), 99) << "its own price wins";
}

// Commas, semicolons and line breaks separate numbers, but a blank inside one does not: 352 a1
// stays whole. Empty pieces are dropped, and repeated ones are kept at this stage, so b2 comes out
// twice.
TEST_F(ProductFormStateTest, PastedSerialNumbersAreCutAtRunsOfSeparators) {
    EXPECT_EQ(SerialEntry::split("352 a1, b2;b2\n\n\r\n c3 ;,; \n"),
              QStringList({"352 a1", "b2", "b2", "c3"}));
    EXPECT_TRUE(SerialEntry::split(" \n , ; ").isEmpty());
    EXPECT_EQ(ProductFormState::serialsAddedMessage(1), "1 aparato agregado");
    EXPECT_EQ(ProductFormState::serialsAddedMessage(3), "3 aparatos agregados");
}

TEST_F(ProductFormStateTest, TheSerialsCountLineSaysWhatIsLeftAndWhatWasSold) {
    // Builds a saved item whose serials have the given statuses and returns the line shown for
    // them.
    const auto with = [](const QStringList& statuses) {
        ProductFormState state(stored(), {});
        for (const QString& status : statuses) {
            Serial serial;
            serial.status = status;
            state.serials << serial;
        }
        return state.serialsCountLine();
    };
    EXPECT_EQ(with({}), "Todavía no hay aparatos cargados");
    // A returned device can be sold again, so it counts with those in stock: 2 for sale and 1
    // sold. The word for sold is singular for exactly one and plural otherwise, 0 included.
    EXPECT_EQ(with({"stock", "returned", "sold"}), "2 para vender · 1 vendido");
    EXPECT_EQ(with({"stock", "sold", "sold"}), "1 para vender · 2 vendidos");
    EXPECT_EQ(with({"stock"}), "1 para vender · 0 vendidos");
}
