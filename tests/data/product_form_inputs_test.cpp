/*
 * Checks what is gathered before the product form opens: the lists it offers and, for a saved
 * item, its variants and components. Each test fills a CatalogueFixture, then readFor() opens a
 * second executor on that database and hands it to ProductFormInputs::read, so the data must be
 * written before that call.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/product_form_inputs.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/unit_repository.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

ON_BOTH_EXECUTORS(ProductFormInputsTest);

// Read the way the form's opening job reads them: on an executor of its own.
ProductFormInputs readFor(CatalogueFixture& f, const std::optional<Product>& product) {
    // The sibling executor is destroyed on return, so the inputs must hold everything they need by
    // then.
    const std::unique_ptr<AppDb> job = f.db().openSibling();
    return ProductFormInputs::read(*job, product);
}

TEST_P(ProductFormInputsTest, TheListsTheFormOffers) {
    CatalogueFixture f;
    // Clear the categories already there, so the expected list is just these three. They go in
    // unsorted to show that the list comes back by name.
    f.db().execute("DELETE FROM categories");
    for (const char* name : {"Granos", "Bebidas", "Abarrotes"})
        f.db().insert("categories", {{"name", name}, {"icon", ""}});
    f.db().insert("brands", {{"name", "Maya"}});
    Business business = BusinessRepository().get();
    // Only the second of the four labels is renamed; the first still reads Precio.
    business.priceLabel2 = "Por caja";
    BusinessRepository().update(business);
    const ProductFormInputs inputs = readFor(f, std::nullopt);
    EXPECT_EQ(inputs.categories, QStringList({"Abarrotes", "Bebidas", "Granos"}));
    EXPECT_EQ(inputs.units, UnitRepository().names());
    EXPECT_EQ(inputs.brands, QStringList{"Maya"});
    ASSERT_EQ(inputs.priceLabels.size(), 4);
    EXPECT_EQ(inputs.priceLabels[0], "Precio");
    EXPECT_EQ(inputs.priceLabels[1], "Por caja");
    EXPECT_TRUE(inputs.variants.isEmpty());
    EXPECT_TRUE(inputs.components.isEmpty());
}

TEST_P(ProductFormInputsTest, ASavedItemBringsItsVariantsAndACombosComponentsWithTheirProducts) {
    CatalogueFixture f;
    const qint64 bread = f.addProduct("PAN", 10);
    const qint64 ham = f.addProduct("JAMON", 4);
    const qint64 gone = f.addProduct("QUESO", 2);
    const qint64 combo = f.addProduct("SANDWICH", 0, "combo");
    f.addComponent(combo, bread, "OTRO-CODIGO", 2);   // by id, whatever its code says
    f.addComponent(combo, std::nullopt, "JAMON", 1);  // by code
    f.addComponent(combo, gone, "QUESO", 1);
    f.addComponent(combo, gone, "JAMON", 1);  // its id is gone: by code
    // Removed only after its components were added. The third then finds no product by id or by
    // the code QUESO, while the fourth falls back to the code JAMON and finds ham.
    f.db().remove("products", "id = ?", {gone});
    ProductRepository().setVariants(combo, {{std::nullopt, std::nullopt, "Doble", "S-2", 90, 0}});

    const ProductFormInputs inputs = readFor(f, ProductRepository().byId(combo));
    ASSERT_EQ(inputs.variants.size(), 1) << "read whatever the type";
    EXPECT_EQ(inputs.variants[0].name, "Doble");
    ASSERT_EQ(inputs.components.size(), 4);
    ASSERT_TRUE(inputs.components[0].product);
    // The id wins over the code: OTRO-CODIGO names no product here, yet bread is found.
    EXPECT_EQ(inputs.components[0].product->id, bread);
    EXPECT_DOUBLE_EQ(inputs.components[0].component.qty, 2);
    ASSERT_TRUE(inputs.components[1].product);
    EXPECT_EQ(inputs.components[1].product->id, ham);
    EXPECT_FALSE(inputs.components[2].product) << "its product is gone";
    ASSERT_TRUE(inputs.components[3].product);
    EXPECT_EQ(inputs.components[3].product->id, ham);

    // The type changes only in this copy, and the stored recipe stays. read() goes by the type of
    // the product it is given, so it returns no components.
    Product asProduct = *ProductRepository().byId(combo);
    asProduct.type = "product";
    EXPECT_TRUE(readFor(f, asProduct).components.isEmpty()) << "only a combo has components";
}

}  // namespace
