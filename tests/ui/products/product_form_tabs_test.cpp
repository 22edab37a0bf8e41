/*
 * Drives the product form through simulated clicks and keys, then checks both what its tabs show
 * and what ends up in the database. A typical test stores its products through the repository,
 * opens the form with withForm, works on one tab and, where saving matters, clicks save and reads
 * the product back. Tests that expect a dialog register a handler with whenDialogOpens before the
 * click that opens it. The signed-in user name, the default margin, the business kind and the
 * variant catalogue are state outside the form, so tests set or reset them around their own work.
 */
#include "product_form_fixture.h"

#include "core/signed_in_user.h"
#include "data/catalogue/product_defaults.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/variant_catalog_repository.h"
#include "data/settings/business_kind.h"
#include "data/settings/business_repository.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/products/generate_variants_dialog.h"
#include "ui/products/product_form.h"
#include "ui/products/product_form_composition_section.h"
#include "ui/products/product_form_general_tab.h"
#include "ui/products/product_form_prices_tab.h"
#include "ui/products/product_form_taxes_tab.h"
#include "ui/products/variant_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_tab_row.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Works through key events, not setText, so the field reports textEdited as it does for a user.
// The old text is selected and erased first; an empty text therefore just leaves the field blank.
void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Climbs the parent chain to the nearest AppInput around the field and reads its label. The result
// is empty both when that input has no label and when no AppInput encloses the field.
QString labelOf(const QLineEdit* field) {
    for (QWidget* up = field->parentWidget(); up; up = up->parentWidget()) {
        if (auto* input = qobject_cast<AppInput*>(up))
            return input->label() ? input->label()->text() : QString();
    }
    return {};
}

// Each row must contain an AppLabel with the object name RowText, since the lookup result is used
// without a null check. fullText is read so that comparisons cover the whole text of the row.
QStringList rowTexts(const ProductFormCompositionSection* section) {
    QStringList texts;
    for (const QWidget* row : section->rows())
        texts << row->findChild<AppLabel*>("RowText")->fullText();
    return texts;
}

// Clicks the tab button first, then looks up the first descendant of type Tab. The result is null
// if the form holds none, so callers that go on to use it should assert on it. The enum value
// doubles as the position in tabs(), so the two orders have to match.
template <typename Tab>
Tab* openTab(ProductForm& form, ProductForm::Tab index) {
    QTest::mouseClick(form.tabRow()->tabs()[index], Qt::LeftButton);
    return form.findChild<Tab*>();
}

class ProductFormTabs : public ProductFormTest {
protected:
    void SetUp() override {
        ProductFormTest::SetUp();
        kSignedInUserName().set("Ana");
    }
    // The user name and the margin outlive a single test, so both go back to their defaults before
    // the base class tears down its own part.
    void TearDown() override {
        kSignedInUserName().set(QString());
        ProductDefaults::margin = ProductDefaults::kMargin;
        ProductFormTest::TearDown();
    }
    // The company starts with a catalogue of its own; the tests set theirs.
    static void emptyVariantCatalogue() {
        VariantCatalogRepository catalogue;
        for (const VariantAttribute& attribute : catalogue.all())
            catalogue.deleteAttribute(attribute.id);
    }
    // An empty list of values is allowed and leaves an attribute without any value, which is how a
    // catalogue with nothing usable is set up.
    static void addAttribute(const QString& name, const QStringList& values) {
        VariantCatalogRepository catalogue;
        const qint64 id = catalogue.createAttribute(name);
        for (const QString& value : values)
            catalogue.addValue(id, value);
    }
    // The product is added first because the components are stored under its id. An empty list
    // gives a combo without components.
    Product addCombo(const QString& code, const QList<ComboComponent>& components) {
        Product combo = addProduct(code, "Desayuno");
        combo.type = Product::kTypeCombo;
        ProductRepository().update(combo);
        ProductRepository().setComboItems(*combo.id, components);
        return combo;
    }
    // Sets the cost, not the sale price, and uses the code as the name too, so a row picked from
    // such a product reads "3 x PAN".
    Product addPriced(const QString& code, double cost, double stock) {
        Product product = addProduct(code, code, stock);
        product.cost = cost;
        ProductRepository().update(product);
        return product;
    }
};

TEST_F(ProductFormTabs, TypingTheCostSuggestsThePriceUntilOneIsTyped) {
    withForm(std::nullopt, [&](ProductForm& form) {
        ProductFormGeneralTab* general = form.generalTab();
        // The expected price is the cost times 1.4: 100 gives 140.00, and 12.5 gives 17.50 further
        // down.
        QTest::keyClicks(general->costField(), "100");
        EXPECT_EQ(general->priceField()->text(), "140.00");
        retype(general->costField(), "12.5");
        EXPECT_EQ(general->priceField()->text(), "17.50");
        // Once a price has been typed by hand, a new cost leaves it alone: 30 would suggest 42.00,
        // but the field keeps 20 exactly as typed.
        retype(general->priceField(), "20");
        retype(general->costField(), "30");
        EXPECT_EQ(general->priceField()->text(), "20");
    });
}

TEST_F(ProductFormTabs, PreciosNamesTheLevelsAndShowsBreaksOnceAPriceIsTyped) {
    Business business = BusinessRepository().get();
    // Just the second level is renamed, so the expected list mixes one custom name with two
    // default ones, and the label of the break field must pick up the custom name as well.
    business.priceLabel2 = "Por caja";
    BusinessRepository().update(business);
    const Product product = addProduct("P-1", "Pinol");
    withForm(product, [&](ProductForm& form) {
        auto* prices = openTab<ProductFormPricesTab>(form, ProductForm::prices);
        ASSERT_NE(prices, nullptr);
        QStringList levels;
        for (const QLineEdit* field : prices->levelPriceFields())
            levels << labelOf(field);
        EXPECT_EQ(levels, QStringList({"Por caja", "Distribuidor", "Especial"}));
        EXPECT_EQ(labelOf(prices->breakFields()[0]), "Desde (Por caja)");
        EXPECT_FALSE(prices->breakFieldsRow()->isVisible());
        EXPECT_TRUE(prices->breakExplanation()->text().startsWith("Primero poné los precios"));

        // The price goes into the second level field while the break typed below belongs to the
        // first, which shows that a price on one level reveals the whole row of breaks.
        QTest::keyClicks(prices->levelPriceFields()[1], "0");
        EXPECT_TRUE(prices->breakFieldsRow()->isVisible()) << "0 counts as typed";
        EXPECT_TRUE(prices->breakExplanation()->text().startsWith("Desde cuántas unidades"));
        QTest::keyClicks(prices->breakFields()[0], "12");
        // Clearing the sole level price hides the row again, but the 12 typed in it stays in the
        // field and is saved with the form.
        retype(prices->levelPriceFields()[1], "");
        EXPECT_FALSE(prices->breakFieldsRow()->isVisible());
        clickSave(form);
    });
    EXPECT_DOUBLE_EQ(stored("P-1")->qty2, 12) << "saved although hidden";
}

TEST_F(ProductFormTabs, ImpuestosOptionsFlipFromTheCardOrItsBoxAndAreSavedAsChosen) {
    const Product product = addProduct("P-1", "Pinol");
    withForm(product, [&](ProductForm& form) {
        auto* taxes = openTab<ProductFormTaxesTab>(form, ProductForm::taxes);
        ASSERT_NE(taxes, nullptr);
        // The point is in the card's own coordinates, so this click lands on the card, whereas the
        // kitchen option is clicked on its check box. Either way must flip the option exactly
        // once.
        QTest::mouseClick(taxes->exemptCard(), Qt::LeftButton, {}, QPoint(200, 20));
        QTest::mouseClick(taxes->skipKitchenCard()->checkBox(), Qt::LeftButton);
        // Two clicks take the fraction option on and off again, so it has to be saved as false
        // while the other two are saved as true.
        QTest::mouseClick(taxes->fractionCard(), Qt::LeftButton, {}, QPoint(200, 20));
        QTest::mouseClick(taxes->fractionCard(), Qt::LeftButton, {}, QPoint(200, 20));
        EXPECT_TRUE(taxes->exemptCard()->isChecked());
        EXPECT_FALSE(taxes->fractionCard()->isChecked());
        clickSave(form);
    });
    const Product saved = *stored("P-1");
    EXPECT_TRUE(saved.exempt);
    EXPECT_FALSE(saved.fraction);
    EXPECT_TRUE(saved.skipKitchen);
}

TEST_F(ProductFormTabs, GeneratingAddsOnlyTheNewNamesAtThePriceField) {
    emptyVariantCatalogue();
    addAttribute("Color", {"Rojo", "Azul"});
    Product product = addProduct("P-1", "Camisa");
    // Rojo exists beforehand with its own price and stock. Generating must skip that name and
    // leave its 90 and 4 untouched, even though its chip is selected too.
    ProductVariant red;
    red.name = "Rojo";
    red.price = 90;
    red.stock = 4;
    ProductRepository().setVariants(*product.id, {red});
    withForm(product, [&](ProductForm& form) {
        // The thousands comma has to be parsed: the generated variant is expected at 1100, taken
        // from what the field holds now and not from the stored price.
        retype(form.generalTab()->priceField(), "1,100");
        auto* section = openTab<ProductFormCompositionSection>(form, ProductForm::stock);
        ASSERT_NE(section, nullptr);
        whenDialogOpens(
            [](AppModalOverlay* dialog) {
                auto* generate = qobject_cast<GenerateVariantsDialog*>(dialog);
                // A failed ASSERT inside a handler returns from the lambda alone; the test body
                // carries on after it.
                ASSERT_NE(generate, nullptr);
                for (AppChip* chip : generate->chips()[0])
                    QTest::mouseClick(chip, Qt::LeftButton);
                QTest::mouseClick(generate->actionButton(), Qt::LeftButton);
            },
            &form);
        QTest::mouseClick(section->generateButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return section->rows().size() == 2; }));
        EXPECT_EQ(rowTexts(section),
                  QStringList({"Rojo  ·  L 90.00  ·  stock 4", "Azul  ·  L 1,100.00  ·  stock 0"}));
        // The toast counts the names added, not the chips selected: two chips were clicked, but
        // one variant is new.
        EXPECT_EQ(newestToast(), "1 variante generada");
        clickSave(form);
    });
    const QList<ProductVariant> variants = ProductRepository().variants(*product.id);
    ASSERT_EQ(variants.size(), 2);
    EXPECT_EQ(variants[1].name, "Azul");
    EXPECT_DOUBLE_EQ(variants[1].price, 1100);
    EXPECT_DOUBLE_EQ(variants[1].stock, 0);
}

TEST_F(ProductFormTabs, WithoutUsableAttributesGenerarOnlyToasts) {
    emptyVariantCatalogue();
    // An attribute without values cannot produce a variant, so the catalogue has an entry and
    // still offers nothing to generate from.
    addAttribute("Talla", {});
    withForm(std::nullopt, [&](ProductForm& form) {
        auto* section = openTab<ProductFormCompositionSection>(form, ProductForm::stock);
        ASSERT_NE(section, nullptr);
        bool opened = false;
        whenDialogOpens([&](AppModalOverlay*) { opened = true; }, &form);
        QTest::mouseClick(section->generateButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([] { return !AppToast::live().isEmpty(); }));
        EXPECT_EQ(newestToast(),
                  "Creá atributos y valores en la pantalla \"Variantes\" para poder generarlas.");
        // The toast alone does not prove that no dialog follows, so the event loop gets 50 ms more
        // before the flag is checked.
        QTest::qWait(50);
        EXPECT_FALSE(opened);
        // The handler is still waiting here and refers to the local flag, so it has to be dropped
        // before that variable goes out of scope.
        forgetDialogWaits();
    });
}

TEST_F(ProductFormTabs, ARemovedVariantStaysStoredWhenTheFormIsCancelled) {
    Product product = addProduct("P-1", "Camisa");
    ProductVariant red;
    red.name = "Rojo";
    ProductRepository().setVariants(*product.id, {red});
    withForm(product, [&](ProductForm& form) {
        auto* section = openTab<ProductFormCompositionSection>(form, ProductForm::stock);
        ASSERT_EQ(section->rows().size(), 1);
        // Removing the row changes the form's state at once, but the repository is not touched
        // until a save. This test never clicks save, so the stored variant must still be there
        // afterwards.
        QTest::mouseClick(rowActionWithTip(section->rows()[0], "Quitar"), Qt::LeftButton);
        EXPECT_TRUE(section->rows().isEmpty());
        EXPECT_TRUE(form.state().variants.isEmpty());
    });
    EXPECT_EQ(ProductRepository().variants(*product.id).size(), 1);
}

TEST_F(ProductFormTabs, ThePencilEditsTheVariantInPlaceKeepingItsStock) {
    emptyVariantCatalogue();
    Product product = addProduct("P-1", "Camisa");
    ProductVariant red;
    red.name = "Rojo";
    red.price = 90;
    red.stock = 4;
    // Copied from red, so price and stock are equal and the name alone tells them apart. Any
    // change that leaks into the second row is visible against its original 90 and 4.
    ProductVariant blue = red;
    blue.name = "Azul";
    ProductRepository().setVariants(*product.id, {red, blue});
    withForm(product, [&](ProductForm& form) {
        auto* section = openTab<ProductFormCompositionSection>(form, ProductForm::stock);
        ASSERT_EQ(section->rows().size(), 2);
        whenDialogOpens(
            [](AppModalOverlay* dialog) {
                auto* variant = qobject_cast<VariantDialog*>(dialog);
                ASSERT_NE(variant, nullptr);
                EXPECT_EQ(variant->nameField()->text(), "Rojo");
                EXPECT_EQ(variant->stockField(), nullptr) << "a stored stock is locked";
                retype(variant->nameField(), "Rojo vino");
                retype(variant->priceField(), "95");
                QTest::mouseClick(variant->actionButton(), Qt::LeftButton);
            },
            &form);
        // The pencil of the first row is clicked, and the edited variant has to stay at index 0
        // with Azul after it, both in the rows and in the stored list.
        QTest::mouseClick(rowActionWithTip(section->rows()[0], "Editar"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return form.state().variants[0].name == "Rojo vino"; }));
        EXPECT_EQ(rowTexts(section), QStringList({"Rojo vino  ·  L 95.00  ·  stock 4",
                                                  "Azul  ·  L 90.00  ·  stock 4"}));
        clickSave(form);
    });
    const QList<ProductVariant> variants = ProductRepository().variants(*product.id);
    ASSERT_EQ(variants.size(), 2);
    EXPECT_EQ(variants[0].name, "Rojo vino");
    EXPECT_DOUBLE_EQ(variants[0].price, 95);
    // The dialog offered no stock field, so the 4 must come through from the variant that was
    // opened instead of being reset by the edit.
    EXPECT_DOUBLE_EQ(variants[0].stock, 4);
}

// The product has no id while the variant is being added, so the form holds the variant until the
// save creates the product. The test then finds the product by name, since it has no id to look it
// up with.
TEST_F(ProductFormTabs, ANewProductsVariantsAreSavedUnderItsNewId) {
    withForm(std::nullopt, [&](ProductForm& form) {
        QTest::keyClicks(form.generalTab()->nameField(), "Gorra");
        QTest::keyClicks(form.generalTab()->priceField(), "120");
        auto* section = openTab<ProductFormCompositionSection>(form, ProductForm::stock);
        whenDialogOpens(
            [](AppModalOverlay* dialog) {
                auto* variant = qobject_cast<VariantDialog*>(dialog);
                ASSERT_NE(variant, nullptr);
                QTest::keyClicks(variant->nameField(), "Negra");
                // A variant that has not been stored yet does have a stock field, unlike the
                // stored one edited through the pencil.
                retype(variant->stockField(), "3");
                QTest::mouseClick(variant->actionButton(), Qt::LeftButton);
            },
            &form);
        QTest::mouseClick(section->addButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return section->rows().size() == 1; }));
        clickSave(form);
    });
    const QList<Product> all = ProductRepository().all("Gorra");
    ASSERT_EQ(all.size(), 1);
    const QList<ProductVariant> variants = ProductRepository().variants(*all[0].id);
    ASSERT_EQ(variants.size(), 1);
    EXPECT_EQ(variants[0].name, "Negra");
    EXPECT_DOUBLE_EQ(variants[0].stock, 3);
}

// The recipe costs 2 x 10 + 0.5 x 4 = 22. At a price of 30 that leaves 8, or 8 / 30 = 27% of the
// price; at 40 it leaves 18, or 45%; at 20 it loses money. The stock of 7 Pan covers 3.5 servings,
// rounded down to 3, while 5 Queso would cover 10, so Pan runs out first.
TEST_F(ProductFormTabs, ACombosBoxShowsItsCostMarginAndServings) {
    const Product bread = addPriced("PAN", 10, 7);
    const Product cheese = addPriced("QSO", 4, 5);
    // The component names differ in case from the product names, which are PAN and QSO. The rows
    // and the servings text are expected to show the component's name.
    const Product combo =
        addCombo("CMB", {{bread.id, "PAN", "Pan", 2}, {cheese.id, "QSO", "Queso", 0.5}});
    const struct {
        const char* price;
        const char* pill;
    } cases[] = {
        {"30", "Deja 27% · L 8.00"},
        {"40", "Deja 45% · L 18.00"},
        {"20", "Se vende perdiendo"},
    };
    withForm(combo, [&](ProductForm& form) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.price);
            // The previous pass ends on the stock tab, so each pass returns to the general tab
            // before typing, and then opens the stock tab again to see the box with the new price.
            QTest::mouseClick(form.tabRow()->tabs()[ProductForm::general], Qt::LeftButton);
            retype(form.generalTab()->priceField(), c.price);
            auto* section = openTab<ProductFormCompositionSection>(form, ProductForm::stock);
            ASSERT_NE(section, nullptr);
            EXPECT_EQ(rowTexts(section), QStringList({"2 x Pan", "0.50 x Queso"}));
            EXPECT_EQ(section->rows()[0]->findChild<AppLabel*>("LineCost")->text(), "L 20.00");
            EXPECT_EQ(section->rows()[1]->findChild<AppLabel*>("LineCost")->text(), "L 2.00");
            EXPECT_EQ(section->recipeCostLabel()->text(), "L 22.00");
            ASSERT_NE(section->marginPill(), nullptr);
            EXPECT_EQ(section->marginPill()->text(), c.pill);
            EXPECT_EQ(section->servingsLabel()->text(),
                      "Se pueden armar 3 con lo que hay · primero se acaba Pan");
        }
    });
}

TEST_F(ProductFormTabs, AnEmptyCombosBoxSpeaksTheBusinesssWords) {
    const struct {
        const char* kind;
        const char* title;
        const char* note;
    } cases[] = {
        {"general", "Componentes del combo",
         "Agregá lo que lleva el producto y cuánto. Al venderlo se descuenta eso del inventario, "
         "no el producto."},
        {"restaurante", "Ingredientes de la receta",
         "Agregá lo que lleva el plato y cuánto. Al venderlo se descuenta eso del inventario, no "
         "el plato."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The kind is saved before the form opens, so the form is built with the wording of that
        // business.
        BusinessKind::save(BusinessKind::byKey(c.kind));
        // The kind is part of the code so that the two combos, which live in the same database
        // during the test, do not share one.
        const Product combo = addCombo(QStringLiteral("CMB-") + c.kind, {});
        withForm(combo, [&](ProductForm& form) {
            auto* section = openTab<ProductFormCompositionSection>(form, ProductForm::stock);
            QStringList texts;
            for (const AppLabel* label : section->findChildren<AppLabel*>())
                texts << label->fullText();
            EXPECT_TRUE(texts.contains(c.title)) << texts.join(" | ").toStdString();
            EXPECT_TRUE(texts.contains(c.note)) << texts.join(" | ").toStdString();
            EXPECT_EQ(section->recipeCostLabel(), nullptr) << "no cost line without components";
        });
    }
    // Puts the kind back to general so that the restaurant wording does not stay behind after the
    // loop.
    BusinessKind::save(BusinessKind::byKey("general"));
}

TEST_F(ProductFormTabs, ThePickerOffersNeitherCombosNorTheItemAndAddsAComponent) {
    addPriced("PAN", 10, 7);
    addCombo("CMB-2", {});
    const Product combo = addCombo("CMB", {});
    withForm(combo, [&](ProductForm& form) {
        auto* section = openTab<ProductFormCompositionSection>(form, ProductForm::stock);
        // Starts at 0, so the check for exactly one offered product also fails if the picker never
        // opens.
        qsizetype offered = 0;
        whenDialogOpens(
            [&](AppModalOverlay* dialog) {
                auto* picker = qobject_cast<ProductPickerDialog*>(dialog);
                ASSERT_NE(picker, nullptr);
                offered = picker->matchRows().size();
                // Stops the handler before it indexes the first row of an empty list.
                ASSERT_GT(offered, 0);
                QTest::mouseClick(picker->matchRows()[0], Qt::LeftButton);
                retype(picker->quantity(), "3");
                QTest::mouseClick(picker->actionButton(), Qt::LeftButton);
            },
            &form);
        QTest::mouseClick(section->addButton(), Qt::LeftButton);
        // Checked right after the click without waiting, which relies on the picker having opened,
        // run its handler and closed by the time the click returns. Of the three products stored,
        // CMB-2 is left out as a combo and CMB as the item being edited.
        EXPECT_EQ(offered, 1) << "only PAN";
        EXPECT_EQ(rowTexts(section), QStringList({"3 x PAN"}));
        // Three units at a cost of 10 make 30.00, so the picker has to hand over the product's
        // cost along with its name and quantity.
        EXPECT_EQ(section->recipeCostLabel()->text(), "L 30.00") << "the picked product's cost";
    });
}

}  // namespace
