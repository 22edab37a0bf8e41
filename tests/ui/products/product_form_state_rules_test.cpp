/*
 * Checks the rules that ProductFormState applies to the texts of the product form, without opening
 * a widget. Each test builds a state from an optional product and the lists the form starts with,
 * changes its public fields or calls its methods, and compares the texts, lists or coloured lines
 * that come out. The cases cover the price suggested from the cost, the quantity breaks, the list
 * of variants, and the cost, margin and servings of a combo. The suggestion depends on the static
 * ProductDefaults::margin, which the tests share and the fixture resets.
 */
#include "core/shop_terms.h"
#include "data/catalogue/product_defaults.h"
#include "support/temp_company.h"
#include "ui/products/product_form_state.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class ProductFormStateRulesTest : public ::testing::Test {
protected:
    // The margin is static and outlives the fixture, so a value left by one test would change the
    // prices suggested in the next.
    void TearDown() override { ProductDefaults::margin = ProductDefaults::kMargin; }

    // The id is what makes this a saved item rather than a new one.
    static Product saved(double price) {
        Product p;
        p.id = 3;
        p.code = "S-1";
        p.name = "Sopa";
        p.price = price;
        return p;
    }
    // The product behind a recipe line. Its name repeats the code while the recipe lines carry
    // names such as Harina, so the expected texts show that the line's name is the one used.
    static Product component(qint64 id, const QString& code, double cost, double stock) {
        Product p;
        p.id = id;
        p.code = code;
        p.name = code;
        p.cost = cost;
        p.stock = stock;
        return p;
    }

    TempCompany company;
};

// One edit of a field, then the price field as the form shows it.
struct Edit {
    enum Field { cost, price } field;
    const char* text;
    // Compared as text, not as a number: a suggestion is written with two decimals, as in 140.00,
    // while a stored price of 25 opens as 25.0 and a typed one stays as typed.
    const char* priceAfter;
};

// The margin is added on top of the cost: with 40, a cost of 100 suggests 100 x 1.40 = 140.00 and
// a cost of 12.5 suggests 17.50. The edits of a case run on one state, so each starts from what
// the previous one left.
TEST_F(ProductFormStateRulesTest, ThePriceFollowsTheCostUntilTheUserTypesOne) {
    const struct {
        const char* label;
        double margin;
        // Empty opens a new item; a number opens a saved one with that price, which counts as the
        // user's own until it is emptied.
        std::optional<double> storedPrice;
        std::vector<Edit> edits;
    } cases[] = {
        {"suggested, then again for a new cost",
         40,
         std::nullopt,
         {{Edit::cost, "100", "140.00"}, {Edit::cost, "12.5", "17.50"}}},
        {"a typed price stays",
         40,
         std::nullopt,
         {{Edit::cost, "100", "140.00"}, {Edit::price, "20", "20"}, {Edit::cost, "50", "20"}}},
        {"an emptied price is suggested again",
         40,
         std::nullopt,
         {{Edit::price, "20", "20"}, {Edit::price, " ", " "}, {Edit::cost, "50", "70.00"}}},
        {"a cost not above zero touches nothing",
         40,
         std::nullopt,
         {{Edit::cost, "100", "140.00"},
          {Edit::cost, "", "140.00"},
          {Edit::cost, "0", "140.00"},
          {Edit::cost, "abc", "140.00"},
          {Edit::cost, "-5", "140.00"}}},
        {"commas are thousands", 40, std::nullopt, {{Edit::cost, "1,000", "1400.00"}}},
        {"margin 0 suggests nothing", 0, std::nullopt, {{Edit::cost, "100", ""}}},
        {"a saved item's price changes only once emptied",
         40,
         25,
         {{Edit::cost, "100", "25.0"}, {Edit::price, "", ""}, {Edit::cost, "80", "112.00"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProductDefaults::margin = c.margin;
        const std::optional<Product> product =
            c.storedPrice ? std::optional(saved(*c.storedPrice)) : std::nullopt;
        ProductFormState state(product, {});
        for (const Edit& edit : c.edits) {
            SCOPED_TRACE(edit.text);
            // A cost edit is two steps, the text and then suggestPrice(). A price edit only sets
            // the text, so suggestPrice() must tell from the state itself whether the price is
            // still its own suggestion: 140.00 gives way to a new cost, a typed 20 does not.
            if (edit.field == Edit::cost) {
                state.cost = edit.text;
                state.suggestPrice();
            } else {
                state.price = edit.text;
            }
            EXPECT_EQ(state.price, edit.priceAfter);
        }
    }
}

// Blanks do not count as a level price, but a typed 0 does, so the test is on the text and not on
// its value.
TEST_F(ProductFormStateRulesTest, BreakFieldsShowOnceAnyLevelPriceIsTypedAndAreSavedEither) {
    const struct {
        const char* price2;
        const char* price3;
        const char* price4;
        bool shows;
    } cases[] = {
        {"", "", "", false},
        {"  ", "", " ", false},
        {"", "0", "", true},
        {"", "", "18", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1|%2|%3").arg(c.price2, c.price3, c.price4).toStdString());
        ProductFormState state(std::nullopt, {});
        state.price2 = c.price2;
        state.price3 = c.price3;
        state.price4 = c.price4;
        state.qty2 = "5";
        EXPECT_EQ(state.showsQuantityBreaks(), c.shows);
        // Expected in the hidden cases as well: hiding the break fields does not drop a quantity
        // already typed.
        EXPECT_EQ(state.built().qty2, 5);
    }
}

TEST_F(ProductFormStateRulesTest, VariantsAreKeptInTheListUntilSaved) {
    ProductVariant red;
    red.id = 1;
    red.name = "Rojo";
    red.price = 90;
    red.stock = 4;
    ProductFormInputs inputs;
    inputs.variants = {red};
    ProductFormState state(saved(100), inputs);

    // The result is the number of variants added. Rojo is already listed and is skipped, so only
    // Azul counts; the same call further down adds none.
    EXPECT_EQ(state.addVariantsNamed({"Rojo", "Azul"}), 1);
    ASSERT_EQ(state.variants.size(), 2);
    EXPECT_EQ(state.variants[0], red);
    EXPECT_EQ(state.variants[1].name, "Azul");
    // A variant added by name starts at the product's price of 100, with no stock, no code and no
    // id.
    EXPECT_EQ(state.variants[1].price, 100);
    EXPECT_EQ(state.variants[1].stock, 0);
    EXPECT_TRUE(state.variants[1].code.isEmpty() && !state.variants[1].id);
    EXPECT_EQ(state.addVariantsNamed({"Rojo", "Azul"}), 0);

    ProductVariant edited = red;
    edited.name = "Rojo vino";
    // With an index, putVariant replaces that entry; without one it appends. The list is then Rojo
    // vino, Azul, Verde, and removing index 1 takes out Azul and moves Verde into its place.
    state.putVariant(edited, 0);
    ProductVariant added;
    added.name = "Verde";
    state.putVariant(added);
    state.removeVariant(1);
    ASSERT_EQ(state.variants.size(), 2);
    EXPECT_EQ(state.variants[0].name, "Rojo vino");
    EXPECT_EQ(state.variants[0].id, 1);
    EXPECT_EQ(state.variants[1].name, "Verde");
    EXPECT_EQ(state.saveRequest("Ana").variants, state.variants);
}

TEST_F(ProductFormStateRulesTest, ACombosCostAndMarginComeFromItsComponents) {
    ProductFormInputs inputs;
    // Each entry pairs a recipe line (id, code, name, quantity) with the product found for it,
    // which may be empty.
    inputs.components = {{{11, "PAN", "Pan", 2}, component(11, "PAN", 10, 50)}};
    Product combo = saved(0);
    combo.type = Product::kTypeCombo;
    ProductFormState state(combo, inputs);
    PickerProduct cheese{12, "QSO", "Queso", "Unidad", 9, 4, 50, {}, {}};
    // Half a unit of a product costing 4 adds 2 to the two units at 10, so the recipe costs 2 x 10
    // + 0.5 x 4 = 22.
    state.addComponent(cheese, 0.5);

    EXPECT_EQ(state.costOf(state.combo[0]), 10);
    EXPECT_EQ(state.costOf(state.combo[1]), 4);
    EXPECT_DOUBLE_EQ(recipeCost(state.recipeLines()), 22);
    using Line = ProductFormState::ToneLine;
    using Tone = ProductFormState::Tone;
    const struct {
        const char* price;
        std::optional<Line> pill;
    } cases[] = {
        {"30", Line{"Deja 27% · L 8.00", Tone::warning}},
        {"40", Line{"Deja 45% · L 18.00", Tone::good}},
        {"22", Line{"Deja 0% · L 0.00", Tone::warning}},
        {"20", Line{"Se vende perdiendo", Tone::bad}},
        {"0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        state.price = c.price;
        // The percentage is taken on the price, not the cost: at 30 the gain is 8, and 8 / 30
        // rounds to 27%; at 40 it is 18 / 40 = 45%. A price equal to the cost is still a warning,
        // one below it is a loss, and with no price or 0 there is no line.
        EXPECT_EQ(state.comboMargin(), c.pill);
    }
}

// Each component allows its stock divided by its quantity, rounded down, and the smallest result
// wins. With 7 in stock and 2 per combo Harina allows 3, while Azúcar allows 5, so the line says 3
// and names Harina. A component without a product counts as having run out, and a quantity of 0 is
// left out before any division.
TEST_F(ProductFormStateRulesTest, TheServingsLineNamesWhatRunsOutFirst) {
    using Line = ProductFormState::ToneLine;
    using Tone = ProductFormState::Tone;
    // The two sets of terms differ in the word for an item, which is enough to change the wording
    // of the line.
    ShopTerms shop;
    shop.item = "producto";
    ShopTerms restaurant;
    restaurant.item = "plato";
    const struct {
        const char* label;
        QList<ResolvedComponent> components;
        ShopTerms terms;
        std::optional<Line> line;
    } cases[] = {
        {"stock for 3 and 5",
         {{{1, "A", "Harina", 2}, component(1, "A", 1, 7)},
          {{2, "B", "Azúcar", 1}, component(2, "B", 1, 5)}},
         shop,
         Line{"Se pueden armar 3 con lo que hay · primero se acaba Harina", Tone::plain}},
        {"a restaurant's recipe",
         {{{1, "A", "Harina", 2}, component(1, "A", 1, 6)},
          {{2, "B", "Azúcar", 1}, component(2, "B", 1, 5)}},
         restaurant,
         Line{"Alcanza para 3 con lo que hay · primero se acaba Harina", Tone::plain}},
        {"a component whose product is gone",
         {{{1, "A", "Harina", 1}, component(1, "A", 1, 6)}, {{9, "Z", "Queso", 1}, std::nullopt}},
         shop,
         Line{"No alcanza para ninguno: se acabó Queso", Tone::bad}},
        {"quantity 0 takes no part",
         {{{9, "Z", "Queso", 0}, std::nullopt}, {{1, "A", "Harina", 1}, component(1, "A", 1, 4)}},
         shop,
         Line{"Se pueden armar 4 con lo que hay · primero se acaba Harina", Tone::plain}},
        {"matched by code when it has no id",
         {{{std::nullopt, "A", "Harina", 1}, component(1, "A", 1, 2)}},
         shop,
         Line{"Se pueden armar 2 con lo que hay · primero se acaba Harina", Tone::plain}},
        {"nothing with a quantity",
         {{{1, "A", "Harina", 0}, component(1, "A", 1, 4)}},
         shop,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProductFormInputs inputs;
        inputs.components = c.components;
        Product combo = saved(30);
        combo.type = Product::kTypeCombo;
        const ProductFormState state(combo, inputs);
        EXPECT_EQ(state.servingsLine(c.terms), c.line);
    }
    ProductFormInputs inputs;
    inputs.components = {{{9, "Z", "Queso", 1}, std::nullopt}};
    // A recipe line whose product is gone costs 0 instead of failing.
    EXPECT_EQ(ProductFormState(saved(30), inputs).costOf(inputs.components[0].component), 0);
}

}  // namespace
