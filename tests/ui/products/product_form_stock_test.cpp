/*
 * Drives the stock tab of the product form with real clicks and key presses, and checks both what
 * is shown and what reaches the database. A test prepares products through the repositories, opens
 * the form with withForm, gets the visible section from stockTab and works on its fields, rows and
 * dialogs. Presentations and serial numbers are stored as soon as their dialog is accepted, while
 * the fields of the product wait for the form's own save. Dialog handlers are registered before
 * the click that opens the dialog. Some cases let a second register change the data while a dialog
 * or the form is open.
 */
#include "product_form_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/catalogue/serial_repository.h"
#include "data/catalogue/unit_repository.h"
#include "data/settings/optional_modules.h"
#include "db/app_exec.h"
#include "support/another_register.h"
#include "support/ui_helpers.h"
#include "ui/products/presentation_dialog.h"
#include "ui/products/product_form.h"
#include "ui/products/product_form_general_tab.h"
#include "ui/products/product_form_stock_section.h"
#include "ui/products/serial_entry_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/inputs/app_tab_row.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

namespace {

// Works through key events, so the field sends the same signals as for a user; QLineEdit::setText,
// for one, does not emit textEdited. The selection is deleted first, because typing would
// otherwise depend on what the field held.
void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Rows added to a shown list show once the queued events are delivered.
QStringList visibleTexts(const QWidget* root) {
    settleLayouts();
    QStringList texts;
    for (const AppLabel* label : root->findChildren<AppLabel*>()) {
        // Widgets that were replaced may linger, hidden, until they are deleted, and their texts
        // must not count as shown.
        if (label->isVisible())
            texts << label->fullText();
    }
    return texts;
}

// The whole text of a label has to match; showsSomethingStarting is for long notes of which the
// test knows only the beginning.
bool shows(const QWidget* root, const QString& text) {
    return visibleTexts(root).contains(text);
}

bool showsSomethingStarting(const QWidget* root, const QString& start) {
    const QStringList texts = visibleTexts(root);
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&start](const QString& text) { return text.startsWith(start); });
}

// Finds rows by object name and keeps those on show. They come in the order of the widget tree,
// which the tests read as the order on screen.
QList<QWidget*> visibleRows(const QWidget* list, const char* name) {
    settleLayouts();
    QList<QWidget*> rows;
    for (QWidget* row : list->findChildren<QWidget*>(QLatin1String(name))) {
        if (row->isVisible())
            rows << row;
    }
    return rows;
}

// One text for each visible presentation, in list order, so a comparison checks the order as well
// as the amounts.
QStringList packPrices(const ProductFormStockSection* section) {
    settleLayouts();
    QStringList prices;
    for (const AppLabel* price : section->findChildren<AppLabel*>("PackPrice")) {
        if (price->isVisible())
            prices << price->fullText();
    }
    return prices;
}

// Gives null when there is no such button, which is how the tests see that a row cannot be
// removed. Given a whole list instead of a row, it is used where the list has a single entry.
QAbstractButton* quitarIn(QWidget* row) {
    settleLayouts();
    return rowActionWithTip(row, QStringLiteral("Quitar"));
}

// Leaves the price unset, so the pack follows the product's price unless the test sets one.
ProductUnit pack(qint64 productId, const QString& name, double factor, const QString& code = {}) {
    ProductUnit unit;
    unit.productId = productId;
    unit.name = name;
    unit.factor = factor;
    unit.code = code;
    return unit;
}

// Answers the next serial dialog with `text` and "Guardar".
void typeSerials(const QString& text, const QWidget* form) {
    // Has to be called before the click that opens the dialog. The text is captured by value
    // because the handler runs after this function has returned.
    whenDialogOpens(
        [text](AppModalOverlay* dialog) {
            auto* entry = qobject_cast<SerialEntryDialog*>(dialog);
            ASSERT_NE(entry, nullptr);
            entry->numbersField()->setPlainText(text);
            QTest::mouseClick(entry->actionButton(), Qt::LeftButton);
        },
        form);
}

}  // namespace

// Switches every optional module on for each test, and puts the earlier choice back afterwards.
class ProductFormStock : public ProductFormTest {
protected:
    void SetUp() override {
        ProductFormTest::SetUp();
        // Read and changed after the base SetUp and restored before the base TearDown, so both
        // happen while whatever the base class sets up is in place.
        modulesBefore_ = OptionalModules::enabled();
        OptionalModules::save(OptionalModules::todos());
    }
    void TearDown() override {
        OptionalModules::save(modulesBefore_);
        ProductFormTest::TearDown();
    }

    // Selects the tab and returns the section on show. The pointer is good until the section is
    // built anew, for instance after a change of type, so tests ask for it again then instead of
    // keeping it.
    static ProductFormStockSection* stockTab(ProductForm& form) {
        form.selectTab(ProductForm::stock);
        // A tab dropped by a change of type is still there, hidden, until deleted.
        for (auto* section : form.findChildren<ProductFormStockSection*>()) {
            if (section->isVisible())
                return section;
        }
        // FAIL() returns without a value, so it cannot be used in a function that has a result;
        // ADD_FAILURE records the failure and lets the function return null.
        ADD_FAILURE() << "no stock section shown";
        return nullptr;
    }

    // Adds the product with a stock of 0 and then stores the serial flag with an update. Tests
    // open the form from stored(), which reads that flag back.
    Product withSerials(const QString& code) {
        Product phone = addProduct(code, "Celular", 0);
        phone.hasSerials = true;
        ProductRepository().update(phone);
        return phone;
    }

private:
    QStringList modulesBefore_;
};

TEST_F(ProductFormStock, ANewProductIsCountedFromItsInitialStock) {
    withForm(std::nullopt, [&](ProductForm& form) {
        ProductFormStockSection* section = stockTab(form);
        ASSERT_NE(section->initialStockField(), nullptr);
        EXPECT_EQ(section->initialStockField()->text(), "0");
        // The two ways of showing the stock exclude each other: a new product has the field and no
        // locked label, a saved one the label and no field.
        EXPECT_EQ(section->lockedStockLabel(), nullptr);
        EXPECT_TRUE(showsSomethingStarting(section, "Lo que ya tenés en el estante hoy."));
        EXPECT_EQ(section->addPresentationButton(), nullptr);
        EXPECT_TRUE(shows(section,
                          "Guardá el producto primero y después podés agregarle la caja "
                          "o el quintal."));
        EXPECT_FALSE(showsSomethingStarting(section,
                                            "Guardá el producto y después podés "
                                            "cargarle"))
            << "the serial note waits for the switch";
        QTest::mouseClick(section->findChild<AppSwitchRow*>()->toggle(), Qt::LeftButton);
        EXPECT_TRUE(form.state().hasSerials);
        EXPECT_TRUE(showsSomethingStarting(section, "Guardá el producto y después podés cargarle"));
        // This button exists for a new product but stays hidden, even with the switch on, while
        // the button for presentations is not built at all.
        EXPECT_EQ(section->addSerialsButton()->isVisible(), false);

        // Typed with a thousands comma, to check that 1,200 is saved as 1200.
        retype(section->initialStockField(), "1,200");
        retype(section->minStockField(), "3");
        // The form is saved from the other tab. The figures typed here are kept, because both tabs
        // write to the same form state.
        form.selectTab(ProductForm::general);
        QTest::keyClicks(form.generalTab()->nameField(), "Jabon");
        QTest::keyClicks(form.generalTab()->priceField(), "30");
        // The code field may already hold an automatic barcode; setText replaces it, where key
        // presses would add to it.
        form.generalTab()->codeField()->setText("J-1");
        clickSave(form);
    });
    const std::optional<Product> saved = stored("J-1");
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(saved->stock, 1200);
    EXPECT_DOUBLE_EQ(saved->minStock, 3);
    EXPECT_TRUE(saved->hasSerials);
}

TEST_F(ProductFormStock, ASavedProductShowsItsStockLocked) {
    const struct {
        double stock;
        QString shown;
    } cases[] = {{12, "12 Libra"}, {2.5, "2.5 Libra"}};
    for (const auto& c : cases) {
        // The expected text is part of the code, which gives each round of the loop a product of
        // its own.
        Product rice = addProduct("R-" + c.shown, "Arroz", c.stock);
        rice.unit = "Libra";
        ProductRepository().update(rice);
        withForm(rice, [&](ProductForm& form) {
            ProductFormStockSection* section = stockTab(form);
            EXPECT_EQ(section->initialStockField(), nullptr);
            ASSERT_NE(section->lockedStockLabel(), nullptr);
            EXPECT_EQ(section->lockedStockLabel()->fullText(), c.shown);
            EXPECT_EQ(section->unitBox()->currentText(), "Libra");
            EXPECT_FALSE(showsSomethingStarting(section, "Lo que ya tenés"));
        });
    }
}

TEST_F(ProductFormStock, AProductWithVariantsShowsTheirSumLocked) {
    const Product paint = addProduct("PIN", "Pintura", 0);
    QList<ProductVariant> variants;
    // The first entry spells out its type so that the braces after it can be read as pairs too.
    for (const auto& [name, stock] : {std::pair{"Blanco", 6.0}, {"Rojo", 6.0}, {"Azul", 0.0}}) {
        ProductVariant variant;
        variant.name = QString::fromUtf8(name);
        variant.stock = stock;
        variants << variant;
    }
    // The product itself was added with a stock of 0, so the 12 expected below can only be the sum
    // of its variants, 6 + 6 + 0.
    ProductRepository().setVariants(*paint.id, variants);
    // As the products page lists it and hands it to the form.
    const QList<Product> listed = ProductRepository().all(QStringLiteral("PIN"));
    ASSERT_EQ(listed.size(), 1);
    withForm(listed.first(), [&](ProductForm& form) {
        ProductFormStockSection* section = stockTab(form);
        ASSERT_NE(section->lockedStockLabel(), nullptr);
        EXPECT_EQ(section->lockedStockLabel()->fullText(), "12 Unidad");
        // The note explains where the figure comes from, and the one about purchases must not
        // appear beside it.
        EXPECT_TRUE(showsSomethingStarting(section, "Es la suma de la existencia de sus variantes."));
        EXPECT_FALSE(showsSomethingStarting(section, "Entra con una compra."));
        section->grab().save(galleryDir() + "/product-form-variant-stock.png");
    });
}

TEST_F(ProductFormStock, TheUnitDropDownOffersTheDefinedUnitsAndKeepsADeletedOne) {
    Product oil = addProduct("OIL", "Aceite", 4);
    oil.unit = "Tonel";
    ProductRepository().update(oil);
    const QStringList defined = UnitRepository().names();
    // Both checks guard the premise: one unit that is defined and can be chosen, and one that only
    // this product still uses.
    ASSERT_TRUE(defined.contains("Docena"));
    ASSERT_FALSE(defined.contains("Tonel"));
    withForm(oil, [&](ProductForm& form) {
        AppComboBox* units = stockTab(form)->unitBox();
        QStringList entries;
        for (int i = 0; i < units->count(); ++i)
            entries << units->itemText(i);
        EXPECT_EQ(entries, defined + QStringList{"Tonel"}) << "a deleted unit goes last";
        EXPECT_EQ(units->currentText(), "Tonel");
        const int dozen = static_cast<int>(defined.indexOf("Docena"));
        units->setCurrentIndex(dozen);
        // QComboBox emits activated when a user picks an entry, not when code sets the index, so
        // the test emits it to reach the form.
        Q_EMIT units->activated(dozen);
        EXPECT_EQ(form.state().unit, "Docena");
        // Only the unit changes: 4 becomes 4 Docena, with no conversion of the amount. The section
        // is fetched again in case the change rebuilt it.
        EXPECT_EQ(stockTab(form)->lockedStockLabel()->fullText(), "4 Docena");
    });
}

TEST_F(ProductFormStock, ServicesAndCombosShowOnlyTheUnit) {
    for (const int segment : {1, 2}) {
        withForm(std::nullopt, [&](ProductForm& form) {
            stockTab(form);  // built as a product first: a change of type builds it anew
            form.selectTab(ProductForm::general);
            // Segment 0 is the plain product that a new form starts with; 1 and 2 are the types
            // that carry no stock.
            QTest::mouseClick(form.generalTab()->typeSelector()->segments()[segment],
                              Qt::LeftButton);
            // Fetched again after the change of type, since the section built for the product no
            // longer applies.
            ProductFormStockSection* section = stockTab(form);
            EXPECT_EQ(section->initialStockField(), nullptr) << form.state().type.toStdString();
            EXPECT_EQ(section->minStockField(), nullptr);
            EXPECT_EQ(section->findChild<QWidget*>("Presentations"), nullptr);
            EXPECT_EQ(section->unitBox()->currentText(), "Unidad");
        });
    }
}

TEST_F(ProductFormStock, APackPriceFollowsThePriceFieldAtOnce) {
    Product soap = addProduct("S-1", "Jabón", 10);
    ProductUnitRepository units;
    // Has a price of its own, 200, which differs from 24 x 10 = 240, so it shows that the price
    // field leaves it alone.
    ProductUnit own = pack(*soap.id, "Fardo", 24);
    own.price = 200;
    units.save(own);
    withForm(soap, [&](ProductForm& form) {
        retype(form.generalTab()->priceField(), "10");
        ProductFormStockSection* section = stockTab(form);
        whenDialogOpens(
            [](AppModalOverlay* overlay) {
                auto* dialog = qobject_cast<PresentationDialog*>(overlay);
                ASSERT_NE(dialog, nullptr);
                QTest::keyClicks(dialog->nameField(), "Caja");
                QTest::keyClicks(dialog->factorField(), "12");
                QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
            },
            &form);
        QTest::mouseClick(section->addPresentationButton(), Qt::LeftButton);
        EXPECT_EQ(newestToast(), "Presentación guardada");
        EXPECT_EQ(units.of(*soap.id).size(), 2) << "stored at once, before Guardar";
        // Caja follows the price typed a moment ago, although the product is not saved: 12 x 10 =
        // 120. It is listed before Fardo even though it was stored later.
        EXPECT_EQ(packPrices(section), QStringList({"L 120.00", "L 200.00"}));
        EXPECT_TRUE(shows(section, "12 unidades"));

        form.selectTab(ProductForm::general);
        retype(form.generalTab()->priceField(), "11");
        // With 11 in the price field Caja becomes 12 x 11 = 132, and Fardo stays at its own 200.
        EXPECT_EQ(packPrices(stockTab(form)), QStringList({"L 132.00", "L 200.00"}));
    });
    EXPECT_EQ(units.of(*soap.id).size(), 2) << "Cancelar does not take it back";
}

TEST_F(ProductFormStock, ARefusedPresentationStoresNothingAndKeepsTheFormOpen) {
    Product soap = addProduct("S-1", "Jabón", 10);
    const Product other = addProduct("S-2", "Cloro", 10);
    // The code belongs to a pack of another product, so the refusal shows that presentation codes
    // are unique across products and not just within one.
    ProductUnitRepository().save(pack(*other.id, "Caja", 6, "7501"));
    const struct {
        const char* label;
        const char* code;
        const char* price;
        // Runs after the fields are filled in and before the dialog is accepted; left empty in the
        // cases that need nothing to happen in between.
        std::function<void()> meanwhile;
        QString toast;
    } cases[] = {
        {"a code another presentation has",
         "7501",
         "",
         {},
         "Ese código ya lo usa otra presentación."},
        // Refused beside the field, before the repository is asked.
        {"a negative price", "", "-5", {}, "El monto no puede ser negativo."},
        {"the code taken by another register just before", "7600", "",
         [&] {
             // get() waits until the other register has stored its pack, so the code is certainly
             // taken when the dialog is accepted. The code was free when the dialog opened, so it
             // is the check made on saving that refuses it.
             startOnAnotherRegister(company.db(), [&](AppDb& own) {
                 ProductUnitRepository(&own).save(pack(*other.id, "Fardo", 24, "7600"));
             }).get();
         },
         "Ese código ya lo usa otra presentación."},
    };
    withForm(soap, [&](ProductForm& form) {
        ProductFormStockSection* section = stockTab(form);
        for (const auto& c : cases) {
            // Filled only when the dialog is still open after the click, which tells a refusal
            // beside the field from one shown as a toast.
            QString underPrice;
            whenDialogOpens(
                [&](AppModalOverlay* overlay) {
                    auto* dialog = qobject_cast<PresentationDialog*>(overlay);
                    ASSERT_NE(dialog, nullptr);
                    QTest::keyClicks(dialog->nameField(), "Caja");
                    QTest::keyClicks(dialog->factorField(), "12");
                    QTest::keyClicks(dialog->codeField(), c.code);
                    QTest::keyClicks(dialog->priceField(), c.price);
                    // Calling an empty std::function throws, hence the test.
                    if (c.meanwhile)
                        c.meanwhile();
                    QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
                    // A refusal beside the field leaves the dialog open. The message is read while
                    // the field still exists, and the test then closes the dialog itself.
                    if (dialog->isVisible()) {
                        underPrice = AppInput::of(dialog->priceField())->errorText();
                        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
                    }
                },
                &form);
            QTest::mouseClick(section->addPresentationButton(), Qt::LeftButton);
            EXPECT_EQ(underPrice.isEmpty() ? newestToast() : underPrice, c.toast) << c.label;
            EXPECT_TRUE(ProductUnitRepository().of(*soap.id).isEmpty()) << c.label;
            EXPECT_TRUE(form.isVisible()) << c.label;
        }
    });
}

TEST_F(ProductFormStock, ATapOnAPresentationEditsItInPlace) {
    Product soap = addProduct("S-1", "Jabón", 10);
    ProductUnit box = pack(*soap.id, "Caja", 12, "7501");
    box.cost = 80;
    box.position = 3;
    // The stored copy is kept because it has the id, which the comparison at the end needs to show
    // that the same row was changed.
    box = ProductUnitRepository().save(box);
    withForm(soap, [&](ProductForm& form) {
        ProductFormStockSection* section = stockTab(form);
        whenDialogOpens(
            [](AppModalOverlay* overlay) {
                auto* dialog = qobject_cast<PresentationDialog*>(overlay);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->nameField()->text(), "Caja");
                // An unset price shows as an empty field, so accepting the dialog does not turn
                // the price it follows into one of its own.
                EXPECT_EQ(dialog->priceField()->text(), "");
                retype(dialog->factorField(), "24");
                QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
            },
            &form);
        // Rows are put in place by queued events, so these are delivered before a row is looked
        // up.
        settleLayouts();
        QWidget* row = section->presentationRows()->findChild<QWidget*>("PresentationRow");
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row->findChild<AppTappable*>(), Qt::LeftButton);
        EXPECT_EQ(newestToast(), "Presentación guardada");
        // 600 is 24 times the product's price of 25: the changed factor is already used for the
        // price shown.
        EXPECT_EQ(packPrices(section), QStringList({"L 600.00"}));
    });
    const QList<ProductUnit> stored = ProductUnitRepository().of(*soap.id);
    ASSERT_EQ(stored.size(), 1);
    // The cost and the position are not touched in the dialog, so they have to come through the
    // edit unchanged; only the factor may differ.
    ProductUnit expected = box;
    expected.factor = 24;
    EXPECT_EQ(stored.first(), expected) << "the same row, its cost and position kept";
}

TEST_F(ProductFormStock, QuitarAsksAndRemovesThePresentation) {
    Product soap = addProduct("S-1", "Jabón", 10);
    ProductUnitRepository().save(pack(*soap.id, "Caja", 12));
    withForm(soap, [&](ProductForm& form) {
        ProductFormStockSection* section = stockTab(form);
        QString asked;
        whenDialogOpens(
            [&](AppModalOverlay* overlay) {
                auto* dialog = qobject_cast<AppDialog*>(overlay);
                ASSERT_NE(dialog, nullptr);
                for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                    // A label may hold rich text. Passing it through a document strips the markup,
                    // so the question can be compared as the user reads it.
                    QTextDocument plain;
                    plain.setHtml(label->text());
                    // The bar keeps the texts of separate labels from running into each other.
                    asked += plain.toPlainText() + '|';
                }
                QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
            },
            &form);
        // There is one presentation, so the first such button in the list is the right one.
        QAbstractButton* quitar = quitarIn(section->presentationRows());
        ASSERT_NE(quitar, nullptr);
        QTest::mouseClick(quitar, Qt::LeftButton);
        EXPECT_TRUE(asked.contains("¿Quitar la presentación \"Caja\"?")) << asked.toStdString();
        EXPECT_TRUE(ProductUnitRepository().of(*soap.id).isEmpty());
        // The row has to go from the open form as well, without opening it again.
        EXPECT_TRUE(packPrices(section).isEmpty());
    });
}

// The pasted text splits into 352 a1, b2 and b2. Before storing, blanks inside a number are
// removed, letters become capitals and the repeated number is dropped, which leaves 352A1 and B2
// and a toast that counts 2.
TEST_F(ProductFormStock, PastedSerialNumbersAreStoredAtOnce) {
    const Product phone = withSerials("CEL");
    withForm(*stored("CEL"), [&](ProductForm& form) {
        ProductFormStockSection* section = stockTab(form);
        EXPECT_TRUE(shows(section, "Todavía no hay aparatos cargados"));
        typeSerials("352 a1, b2;b2\n\n", &form);
        QTest::mouseClick(section->addSerialsButton(), Qt::LeftButton);
        EXPECT_EQ(newestToast(), "2 aparatos agregados");
        QStringList numbers;
        for (const Serial& serial : SerialRepository().allOf(*phone.id))
            numbers << serial.serial;
        // The number pasted last comes first, so B2 stands before 352A1.
        EXPECT_EQ(numbers, QStringList({"B2", "352A1"}));
        EXPECT_EQ(visibleRows(section->serialRows(), "SerialRow").size(), 2);
        EXPECT_TRUE(shows(section, "2 para vender · 0 vendidos"));
    });
    EXPECT_EQ(stored("CEL")->stock, 0) << "loaded numbers do not raise the stock";
}

// Adding is all or nothing: one number that is already stored keeps the others in the same paste
// out too. The match ignores case, since b2 is refused because of B2.
TEST_F(ProductFormStock, ANumberAlreadyStoredRefusesTheWholeList) {
    const Product phone = withSerials("CEL");
    SerialRepository().addToStock("CEL", *phone.id, {"B2"});
    const struct {
        const char* label;
        QString pasted;
        std::function<void()> meanwhile;
        QString toast;
    } cases[] = {
        {"stored before the form opened", "a1\nb2", {}, "Este número ya está cargado: B2."},
        {"stored by another register just before", "d4, C3",
         [&] {
             // Stores C3 while the dialog is open and waits for it to finish. The form has not
             // seen that number, so the refusal has to come from the database at the moment of
             // saving.
             startOnAnotherRegister(company.db(), [&](AppDb& own) {
                 SerialRepository(&own).addToStock("CEL", *phone.id, {"c3"});
             }).get();
         },
         "Este número ya está cargado: C3."},
    };
    withForm(*stored("CEL"), [&](ProductForm& form) {
        ProductFormStockSection* section = stockTab(form);
        for (const auto& c : cases) {
            QString underPrice;
            whenDialogOpens(
                [&](AppModalOverlay* dialog) {
                    auto* entry = qobject_cast<SerialEntryDialog*>(dialog);
                    ASSERT_NE(entry, nullptr);
                    entry->numbersField()->setPlainText(c.pasted);
                    if (c.meanwhile)
                        c.meanwhile();
                    QTest::mouseClick(entry->actionButton(), Qt::LeftButton);
                },
                &form);
            QTest::mouseClick(section->addSerialsButton(), Qt::LeftButton);
            EXPECT_EQ(newestToast(), c.toast) << c.label;
            // A1 and D4 are the new numbers of the two pastes; finding either would mean that part
            // of a refused list was stored.
            EXPECT_FALSE(SerialRepository().byExact("A1")) << c.label;
            EXPECT_FALSE(SerialRepository().byExact("D4")) << c.label;
            EXPECT_TRUE(form.isVisible());
        }
    });
}

// Of fifteen numbers the box shows the newest twelve, N15 down to N04, and counts the other 3 in a
// line of text.
TEST_F(ProductFormStock, TheSerialBoxShowsTwelveRowsAndCountsTheRest) {
    const Product phone = withSerials("CEL");
    QStringList numbers;
    for (int i = 1; i <= 15; ++i)
        numbers << QStringLiteral("N%1").arg(i, 2, 10, QChar('0'));
    SerialRepository().addToStock("CEL", *phone.id, numbers);
    company.db().transaction([](AppExec& exec) {
        // The two newest are sold, so a sold row is sure to be among those shown.
        SerialRepository::markSold(exec, "Ana", 1, "V-1", {"N15", "N14"});
    });
    withForm(*stored("CEL"), [&](ProductForm& form) {
        ProductFormStockSection* section = stockTab(form);
        const QList<QWidget*> rows = visibleRows(section->serialRows(), "SerialRow");
        EXPECT_EQ(rows.size(), 12);
        EXPECT_TRUE(shows(section, "y 3 más"));
        // The count covers all fifteen numbers, not just the twelve rows: 15 - 2 = 13 for sale.
        EXPECT_TRUE(shows(section, "13 para vender · 2 vendidos"));
        EXPECT_TRUE(shows(rows.first(), "Vendido · V-1")) << "newest first";
        EXPECT_EQ(quitarIn(rows.first()), nullptr) << "a sold number stays";
        EXPECT_NE(quitarIn(rows.last()), nullptr);
        EXPECT_TRUE(shows(rows.last(), "En existencia"));
    });
}

TEST_F(ProductFormStock, QuitarRemovesAnUnsoldNumberAndKeepsOneSoldMeanwhile) {
    const Product phone = withSerials("CEL");
    SerialRepository().addToStock("CEL", *phone.id, {"A1", "B2"});
    withForm(*stored("CEL"), [&](ProductForm& form) {
        ProductFormStockSection* section = stockTab(form);
        // Looks the row up each time, because the list is built again after a change and a kept
        // pointer could belong to a row that is gone. Gives null when the number is not shown.
        const auto rowOf = [&](const QString& number) -> QWidget* {
            for (QWidget* row : visibleRows(section->serialRows(), "SerialRow")) {
                if (shows(row, number))
                    return row;
            }
            return nullptr;
        };
        // No dialog handler is set here: a serial number is removed at once, while a presentation
        // asks first.
        QTest::mouseClick(quitarIn(rowOf("A1")), Qt::LeftButton);
        EXPECT_FALSE(SerialRepository().byExact("A1"));
        EXPECT_EQ(rowOf("A1"), nullptr);

        // Sells B2 elsewhere while this form still lists it as unsold with its button, so the
        // click below acts on an outdated row.
        startOnAnotherRegister(company.db(), [](AppDb& own) {
            own.transaction(
                [](AppExec& exec) { SerialRepository::markSold(exec, "Beto", 9, "V-9", {"B2"}); });
        }).get();
        QTest::mouseClick(quitarIn(rowOf("B2")), Qt::LeftButton);
        // Whether the number was sold is checked against the database when removing, not against
        // what the row shows.
        EXPECT_EQ(newestToast(), "Ese número ya se vendió: no se puede quitar.");
        ASSERT_TRUE(SerialRepository().byExact("B2"));
        ASSERT_NE(rowOf("B2"), nullptr) << "the list is read again";
        // After the refusal the row gives the sale made on the other register, and it no longer
        // has a button to remove it.
        EXPECT_TRUE(shows(rowOf("B2"), "Vendido · V-9"));
        EXPECT_EQ(quitarIn(rowOf("B2")), nullptr);
    });
}
