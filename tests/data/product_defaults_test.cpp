/*
 * Checks the values proposed for new products, kept as texts in the company's metadata and as
 * typed static members. load() parses the texts and falls back to a default when one is missing or
 * unusable, and save() writes the members back as texts.
 */
#include "data/catalogue/product_defaults.h"
#include "data/company/local_db.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

void setMeta(const QString& key, const QString& value) {
    LocalDb::instance().setMeta(key, value);
}

}  // namespace

TEST(ProductDefaults, MissingKeysLoadTheirDefaults) {
    TempCompany company;
    // All four start away from their defaults, so load() has to replace each one.
    ProductDefaults::margin = 1;
    ProductDefaults::minStock = 1;
    ProductDefaults::autoBarcode = false;
    ProductDefaults::exempt = true;
    ProductDefaults::load();
    EXPECT_DOUBLE_EQ(ProductDefaults::margin, 40);
    EXPECT_DOUBLE_EQ(ProductDefaults::minStock, 5);
    EXPECT_TRUE(ProductDefaults::autoBarcode);
    EXPECT_FALSE(ProductDefaults::exempt);
}

TEST(ProductDefaults, ReadsStoredTexts) {
    TempCompany company;
    // The two flags read in opposite ways: autoBarcode is off only for 0, so no and an empty text
    // leave it on, while exempt is on only for 1, so si leaves it off. Spaces around a number are
    // ignored, and nan and inf parse as doubles but are refused, giving 40 and 5.
    const struct {
        const char* label;
        const char* margin;
        const char* minStock;
        const char* autoBarcode;
        const char* exempt;
        double expectedMargin, expectedMinStock;
        bool expectedBarcode, expectedExempt;
    } cases[] = {
        {"numbers and on", "35.5", "12", "1", "1", 35.5, 12, true, true},
        {"off only for 0", " 25 ", "0", "0", "0", 25, 0, false, false},
        {"not a number", "abc", "", "no", "si", 40, 5, true, false},
        {"not finite", "nan", "inf", "", "", 40, 5, true, false},
    };
    // Each case writes all four keys, so nothing carries over from the one before.
    for (const auto& c : cases) {
        setMeta("pd_margin", c.margin);
        setMeta("pd_min_stock", c.minStock);
        setMeta("pd_auto_barcode", c.autoBarcode);
        setMeta("pd_exempt", c.exempt);
        ProductDefaults::load();
        EXPECT_DOUBLE_EQ(ProductDefaults::margin, c.expectedMargin) << c.label;
        EXPECT_DOUBLE_EQ(ProductDefaults::minStock, c.expectedMinStock) << c.label;
        EXPECT_EQ(ProductDefaults::autoBarcode, c.expectedBarcode) << c.label;
        EXPECT_EQ(ProductDefaults::exempt, c.expectedExempt) << c.label;
    }
}

TEST(ProductDefaults, SaveWritesShortestDecimalsAndFlags) {
    TempCompany company;
    ProductDefaults::margin = 40;
    ProductDefaults::minStock = 2.5;
    ProductDefaults::autoBarcode = false;
    ProductDefaults::exempt = true;
    ProductDefaults::save();
    LocalDb& db = LocalDb::instance();
    // A whole number keeps one decimal, so 40 becomes 40.0, while 2.5 gets no padding.
    EXPECT_EQ(db.getMeta("pd_margin"), "40.0");
    EXPECT_EQ(db.getMeta("pd_min_stock"), "2.5");
    EXPECT_EQ(db.getMeta("pd_auto_barcode"), "0");
    EXPECT_EQ(db.getMeta("pd_exempt"), "1");
}
