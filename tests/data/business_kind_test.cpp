/*
 * Checks how a company's kind of business and its optional modules are read from and written to
 * its settings, and the words and icons that depend on a kind or category. Each settings test
 * opens a TempCompany, writes or saves settings, loads them and then looks at both the values in
 * memory and the stored text. Whether a setting was never saved or was saved empty matters here,
 * as the two give opposite results. The last two tests only look up fixed tables and open no
 * company.
 */
#include "data/settings/business_kind.h"
#include "core/category_icons.h"
#include "data/company/local_db.h"
#include "data/settings/optional_modules.h"

#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

QString meta(const char* key) { return LocalDb::instance().getMeta(key); }

// The kind goes first because a company that never saved its modules gets the ones its kind
// proposes.
void loadSettings() {
    BusinessKind::load();
    OptionalModules::load();
}

}  // namespace

TEST(OptionalModules, CompanyWithoutSettingsHasEveryModuleOn) {
    TempCompany company;
    loadSettings();
    EXPECT_EQ(BusinessKind::current().key, "general");
    EXPECT_EQ(OptionalModules::enabled(), OptionalModules::todos());
    EXPECT_EQ(meta("known_modules").split(','), OptionalModules::todos());
    // Loading records which modules are known but leaves the enabled list unsaved, so null still
    // means that nobody has chosen.
    EXPECT_TRUE(meta("enabled_modules").isNull());
}

TEST(OptionalModules, KindThatNeverSavedModulesGetsItsProposal) {
    TempCompany company;
    LocalDb::instance().setMeta("business_kind", "restaurante");
    loadSettings();
    EXPECT_EQ(OptionalModules::enabled(), QStringList({"Mesas"}));
    EXPECT_EQ(BusinessKind::current().shop.productsTitle, "Menú");
}

TEST(OptionalModules, ModulesOfANewerVersionStartOnOnce) {
    TempCompany company;
    // There is an enabled list but no known_modules yet. Loading adds Turnos and Series as new,
    // while others missing from the list, such as Reparaciones, stay off.
    LocalDb::instance().setMeta("enabled_modules", "Mesas,Apartados");
    loadSettings();
    EXPECT_EQ(OptionalModules::enabled(), QStringList({"Mesas", "Apartados", "Turnos", "Series"}));
    EXPECT_EQ(meta("enabled_modules"), "Mesas,Apartados,Turnos,Series");
    EXPECT_EQ(meta("known_modules").split(','), OptionalModules::todos());

    // The first load has recorded the full known list, so the absence of Turnos and Series now
    // counts as a choice and they aren't added again.
    LocalDb::instance().setMeta("enabled_modules", "Mesas");
    loadSettings();
    EXPECT_EQ(OptionalModules::enabled(), QStringList({"Mesas"})) << "the user's choice stands";
    EXPECT_EQ(meta("enabled_modules"), "Mesas") << "nothing written";
}

TEST(OptionalModules, EverythingSwitchedOffStaysOff) {
    TempCompany company;
    // A saved empty list must not be read as a missing one, which would switch the modules back
    // on.
    OptionalModules::save({});
    loadSettings();
    EXPECT_TRUE(OptionalModules::enabled().isEmpty());
    EXPECT_FALSE(OptionalModules::isOn("Mesas"));
    // Applying a kind's defaults replaces the current selection at once, with no load in between.
    OptionalModules::applyKindDefaults(BusinessKind::byKey("celulares"));
    EXPECT_EQ(OptionalModules::enabled(),
              QStringList({"Reparaciones", "Apartados", "Cotizaciones", "Series"}));
}

TEST(BusinessKind, UnknownKeysGiveGeneralAndSaveStoresTheKey) {
    TempCompany company;
    EXPECT_EQ(BusinessKind::byKey("xyz").key, "general");
    EXPECT_EQ(BusinessKind::byKey(QString()).key, "general");
    EXPECT_EQ(BusinessKind::all().size(), 9);
    // Pins a position as well as the size, so reordering the kinds fails here.
    EXPECT_EQ(BusinessKind::all()[5].key, "electrodomesticos");
    BusinessKind::save(BusinessKind::byKey("taller"));
    EXPECT_EQ(meta("business_kind"), "taller");
    // Loading again makes current() come from the stored key rather than from what save left in
    // memory.
    BusinessKind::load();
    EXPECT_EQ(BusinessKind::current().repair.idLabel, "Placa");
}

TEST(ShopTerms, DerivedWords) {
    const ShopTerms& standard = BusinessKind::byKey("general").shop;
    const ShopTerms& restaurant = BusinessKind::byKey("restaurante").shop;
    EXPECT_EQ(standard.items(), "productos");
    EXPECT_EQ(restaurant.items(), "platos");
    EXPECT_EQ(standard.theItem(), "el producto");
    EXPECT_EQ(restaurant.theItem(), "el plato");
    EXPECT_EQ(standard.ofTheItem(), "del producto");
    EXPECT_EQ(restaurant.ofTheItem(), "del plato");
    EXPECT_EQ(restaurant.itemCap(), "Plato");
}

TEST(CategoryIcons, UnknownKeyGivesThePriceTag) {
    EXPECT_EQ(CategoryIcons::of("xyz"), "sell");
    EXPECT_EQ(CategoryIcons::of(""), "sell");
    EXPECT_EQ(CategoryIcons::of("farmacia"), "local_pharmacy");
    EXPECT_EQ(CategoryIcons::all().size(), 38);
}
