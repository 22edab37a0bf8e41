/*
 * Tests the categories page from the user's side: starter suggestions, search, the name dialog,
 * renaming, deleting, the icon picker and failed reads or writes. A test seeds rows, shows the
 * page, arms a callback for the dialog it expects, clicks, and waits for a toast or a card before
 * it compares the page with what the repository holds. Changes finish asynchronously, so a check
 * made without that wait could see the old state. The last suites repeat the main path over both
 * executors and cover a register whose principal is gone.
 */
#include "categories_page_fixture.h"

#include "core/module_notifiers.h"
#include "data/catalogue/category_repository.h"
#include "data/settings/business_kind.h"
#include "db/app_exec.h"
#include "net/lan_server.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/categories/categories_page.h"
#include "ui/categories/category_card.h"
#include "ui/categories/category_icon_choice.h"
#include "ui/categories/category_icon_grid.h"
#include "ui/categories/category_icon_picker.h"
#include "ui/categories/category_suggestions.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Reads through the repository rather than the page, so a test can tell what was stored from what
// is shown.
QStringList storedNames() {
    QStringList names;
    for (const Category& category : CategoryRepository().all())
        names << category.name;
    return names;
}

QStringList chipTexts(const CategorySuggestions* card) {
    QStringList texts;
    for (const QPushButton* chip : card->chips())
        texts << chip->text();
    return texts;
}

}  // namespace

// The chips are compared with the kind's own list, but the number 6 is written out in the button,
// the toast and the sizes, so a change to that list has to be made here too.
TEST_F(CategoriesPageTest, ANewShopIsOfferedItsSixStarterCategoriesAndGetsThemAllAtOnce) {
    setKind(QStringLiteral("tienda"));
    showPage();
    CategorySuggestions* card = page->suggestions();
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(chipTexts(card).size(), 6);
    EXPECT_EQ(chipTexts(card),
              BusinessKind::byKey(QStringLiteral("tienda")).shop.suggestedCategories);
    EXPECT_EQ(card->createAllButton()->text(), QStringLiteral("Crear las 6"));
    EXPECT_TRUE(visibleTexts(card).contains(
        QStringLiteral("Así lo agrupa la mayoría de los negocios como el tuyo (pulpería o "
                       "mercadito). Tocá las que te sirvan, o creálas todas y después borrás las "
                       "que no uses.")))
        << visibleTexts(card).toStdString();

    QTest::mouseClick(card->createAllButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return newestToast() == QStringLiteral("6 categorías creadas"); }))
        << newestToast().toStdString();
    // The toast tells that the write is done; the page still has to read the list again before its
    // cards can be counted.
    settle();
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(shownNames().size(), 6);
    EXPECT_EQ(storedNames().size(), 6);
}

TEST_F(CategoriesPageTest, OneChipCreatesItsCategoryAndTheCardGoes) {
    setKind(QStringLiteral("tienda"));
    showPage();
    ASSERT_TRUE(page->suggestions()->isVisible());
    // Position 1 is Bebidas in the starter list, so this test and the refusal test below depend on
    // its order.
    QTest::mouseClick(page->suggestions()->chips().at(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] {
        return newestToast() == QStringLiteral("Categoría \"Bebidas\" creada");
    })) << newestToast().toStdString();
    settle();
    // One stored category is enough to hide the card, even with five suggestions left unused.
    EXPECT_FALSE(page->suggestions()->isVisible());
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Bebidas")});
}

TEST_F(CategoriesPageTest, TheStarterCategoriesSkipANameTakenMeanwhile) {
    setKind(QStringLiteral("tienda"));
    showPage();
    // Inserted behind the page's back once it has loaded, so it still offers Bebidas and the clash
    // comes up only when the categories are created.
    addCategory(QStringLiteral("BEBIDAS"));
    QTest::mouseClick(page->suggestions()->createAllButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return newestToast() == QStringLiteral("6 categorías creadas"); }));
    settle();
    // Six in all: BEBIDAS as it was inserted, plus the five starters that do not clash. A check
    // that minded letter case would leave seven.
    EXPECT_EQ(storedNames().size(), 6);
    EXPECT_TRUE(storedNames().contains(QStringLiteral("BEBIDAS")));
}

TEST_F(CategoriesPageTest, AChipWhoseNameWasTakenMeanwhileSaysSo) {
    setKind(QStringLiteral("tienda"));
    showPage();
    addCategory(QStringLiteral("BEBIDAS"));
    QTest::mouseClick(page->suggestions()->chips().at(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] {
        return newestToast() == QStringLiteral("Ya existe una categoría con ese nombre");
    })) << newestToast().toStdString();
    // The row that was there first keeps its own spelling, and no second one is added.
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("BEBIDAS")});
}

TEST_F(CategoriesPageTest, AGeneralBusinessGetsNoSuggestionsOnlyTheEmptyList) {
    // The harness has already set the kind to "general", so the test needs no setKind().
    showPage();
    EXPECT_FALSE(page->suggestions()->isVisible());
    EXPECT_TRUE(page->suggested().isEmpty());
    ASSERT_TRUE(page->noCategories()->isVisible());
    EXPECT_TRUE(visibleTexts(page->noCategories()).contains(QStringLiteral("No hay categorías")));
    EXPECT_TRUE(visibleTexts(page->noCategories())
                    .contains(QStringLiteral("Creá al menos una para ordenar el catálogo.")));
    // With nothing stored, the empty ones are also 0, and their tile takes the caption for "none
    // is empty".
    EXPECT_EQ(figures(), (QStringList{QStringLiteral("Categorías, Grupos del catálogo: 0"),
                                      QStringLiteral("Productos clasificados, En todas las "
                                                     "categorías: 0"),
                                      QStringLiteral("Vacías, Todas tienen productos: 0")}));
}

TEST_F(CategoriesPageTest, AnyCategoryHidesTheSuggestions) {
    setKind(QStringLiteral("tienda"));
    addCategory(QStringLiteral("Mía"));
    showPage();
    EXPECT_FALSE(page->suggestions()->isVisible());
}

// Accented letters are the point here: SQLite's built-in folding covers ASCII only, so Á and á
// would count apart if the query were left to it.
TEST_F(CategoriesPageTest, TheCountsFoldLetterCaseInEveryAlphabet) {
    addCategory(QStringLiteral("LÁCTEOS"));
    addCategory(QStringLiteral("Bebidas"));
    addCategory(QStringLiteral("Vacía"));
    addProducts(QStringLiteral("Lácteos"), 2);
    addProducts(QStringLiteral("lácteos"));
    addProducts(QStringLiteral("bebidas"));
    addProducts(QStringLiteral("Otra"));
    showPage();
    // Two products as Lácteos and one as lácteos: 2 + 1 = 3 under LÁCTEOS.
    EXPECT_EQ(page->countOf(QStringLiteral("LÁCTEOS")), 3);
    EXPECT_EQ(card(QStringLiteral("LÁCTEOS"))->countLabel()->text(), QStringLiteral("3 productos"));
    EXPECT_EQ(card(QStringLiteral("Bebidas"))->countLabel()->text(), QStringLiteral("1 producto"));
    EXPECT_EQ(card(QStringLiteral("Vacía"))->countLabel()->text(), QStringLiteral("Sin productos"));
    // Classified products are 3 + 1 = 4. The one under Otra is left out because no such category
    // exists, and Vacía is the single empty one.
    EXPECT_EQ(figures(), (QStringList{QStringLiteral("Categorías, Grupos del catálogo: 3"),
                                      QStringLiteral("Productos clasificados, En todas las "
                                                     "categorías: 4"),
                                      QStringLiteral("Vacías, Sin ningún producto: 1")}));
}

TEST_F(CategoriesPageTest, TheSearchFiltersTheLoadedListAndShowingTheModuleAgainEmptiesIt) {
    for (const char* name : {"Abarrotes", "Bebidas", "Golosinas", "Lácteos"})
        addCategory(QString::fromUtf8(name));
    showPage();
    // The spaces around it and the capitals must not matter: "  BE " still finds Bebidas. The
    // check follows without a wait, because filtering works on the list already loaded.
    QTest::keyClicks(page->search(), QStringLiteral("  BE "));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Bebidas")});
    page->search()->clear();
    // Sent as one key event carrying the text, since Á cannot go through keyClicks.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("LÁC"));
    QApplication::sendEvent(page->search(), &typed);
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Lácteos")});
    page->search()->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(shownNames().isEmpty());
    // The empty panel also stands for a search without matches, although four categories are
    // stored.
    EXPECT_TRUE(page->noCategories()->isVisible());
    EXPECT_TRUE(visibleTexts(page->noCategories()).contains(QStringLiteral("No hay categorías")));

    addCategory(QStringLiteral("Limpieza"));
    // Making the module active is what sets off the reload and clears the search. The fifth name
    // proves that the list was read again and not merely unfiltered.
    kActiveModule().set(CategoriesPage::kModuleLabel);
    settle();
    EXPECT_TRUE(page->search()->text().isEmpty());
    EXPECT_EQ(shownNames().size(), 5);
    // The notifier outlives the test, so it is put back to no module for the tests that follow.
    kActiveModule().set(QString());
}

TEST_F(CategoriesPageTest, TheNameDialogCreatesWithTheTrimmedNameAndRefusesABlankOne) {
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<AppDialog*>(overlay);
        const QString texts = visibleTexts(dialog);
        EXPECT_TRUE(texts.contains(QStringLiteral("Nueva categoría")));
        EXPECT_TRUE(
            texts.contains(QStringLiteral("Agrupá los productos como los busca el "
                                          "cliente, no como vienen en la factura del "
                                          "proveedor.")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Nombre *")));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("listName"));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_EQ(field->placeholderText(), QStringLiteral("Ej. Bebidas, Ferretería"));
        // Three spaces count as no name: the dialog stays open with the error on its field, and
        // nothing is sent to the database.
        QTest::keyClicks(field, QStringLiteral("   "));
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(AppInput::of(field)->errorText(), QStringLiteral("Escribí el nombre."));
        // The callback has to close the dialog itself, as the refused action left it open.
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(storedNames().isEmpty());

    // The spaces are cut before storing, so both the toast and the card carry the bare name.
    whenNameDialogOpensType(QStringLiteral("  Ferretería  "));
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] {
        return newestToast() == QStringLiteral("Categoría \"Ferretería\" creada");
    })) << newestToast().toStdString();
    settle();
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Ferretería")});
}

TEST_F(CategoriesPageTest, ANameTakenInAnyLetterCaseIsRefusedOnCreateAndOnRename) {
    addCategory(QStringLiteral("Bebidas"));
    addCategory(QStringLiteral("Snacks"));
    showPage();
    whenNameDialogOpensType(QStringLiteral("bebidas"));
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] {
        return newestToast() == QStringLiteral("Ya existe una categoría con ese nombre");
    })) << newestToast().toStdString();

    // Both halves expect the same toast text, so the rename starts over on a newly shown page.
    closeAllWindows();
    showPage();
    whenNameDialogOpensType(QStringLiteral("BEBIDAS"));
    clickAction(QStringLiteral("Snacks"), QStringLiteral("Renombrar"));
    ASSERT_TRUE(waitUntil([] {
        return newestToast() == QStringLiteral("Ya existe una categoría con ese nombre");
    })) << newestToast().toStdString();
    settle();
    // Neither refusal left a trace: no third row, and Snacks keeps its name.
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Bebidas"), QStringLiteral("Snacks")}));
}

TEST_F(CategoriesPageTest, ARenameMovesTheProductsOfEveryLetterCaseAndACaseOnlyRenamePasses) {
    addCategory(QStringLiteral("Bebidas"));
    addProducts(QStringLiteral("Bebidas"));
    addProducts(QStringLiteral("bebidas"));
    // Only begins with the category's name. It must stay as it is, which shows that a rename
    // matches the whole name and not a prefix.
    addProducts(QStringLiteral("Bebidas frías"));
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        EXPECT_TRUE(visibleTexts(overlay).contains(QStringLiteral("Renombrar categoría")));
        EXPECT_TRUE(visibleTexts(overlay).contains(
            QStringLiteral("Se renombra en todos los productos que la usan.")));
        auto* field = overlay->findChild<QLineEdit*>(QStringLiteral("listName"));
        EXPECT_EQ(field->text(), QStringLiteral("Bebidas"));
        field->setText(QStringLiteral("Refrescos"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    clickAction(QStringLiteral("Bebidas"), QStringLiteral("Renombrar"));
    ASSERT_TRUE(waitUntil([] { return newestToast() == QStringLiteral("Categoría renombrada"); }));
    settle();
    EXPECT_EQ(productCategories(),
              (QStringList{QStringLiteral("Refrescos"), QStringLiteral("Refrescos"),
                           QStringLiteral("Bebidas frías")}));
    // Both spellings moved to the new name, so its card counts 1 + 1 = 2.
    EXPECT_EQ(card(QStringLiteral("Refrescos"))->countLabel()->text(),
              QStringLiteral("2 productos"));
    EXPECT_EQ(figures().last(), QStringLiteral("Vacías, Todas tienen productos: 0"));

    // Differs from the current name in letter case alone. The check for a taken name must not
    // count the category being renamed, or this would be refused as its own duplicate.
    whenNameDialogOpensType(QStringLiteral("REFRESCOS"));
    clickAction(QStringLiteral("Refrescos"), QStringLiteral("Renombrar"));
    // The database holds the new name before the page hears the change is
    // done: wait for what the page shows.
    ASSERT_TRUE(waitUntil([&] { return shownNames() == QStringList{"REFRESCOS"}; }));
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("REFRESCOS")});
    // This text is the same as after the first rename, so it could not have served as the signal
    // to wait for.
    EXPECT_EQ(newestToast(), QStringLiteral("Categoría renombrada"));
}

TEST_F(CategoriesPageTest, OnlyAnUnusedCategoryIsDeletedAndOnlyAfterAsking) {
    // One round for each wording of the refusal, singular and plural, which also has to state the
    // right number.
    struct Case {
        int products;
        QString refusal;
    };
    const QList<Case> used = {
        {1, QStringLiteral("1 producto usa \"Bebidas\". Cambialos de categoría primero.")},
        {3, QStringLiteral("3 productos usan \"Bebidas\". Cambialos de categoría primero.")},
    };
    addCategory(QStringLiteral("Bebidas"));
    for (const Case& c : used) {
        // Clears the round before, so the second one counts 3 products and not 4.
        company.db().remove(QStringLiteral("products"));
        // Stored in lower case, so the refusal has to find the uses of Bebidas whatever their
        // letter case.
        addProducts(QStringLiteral("bebidas"), c.products);
        showPage();
        bool asked = false;
        whenDialogOpens([&asked](AppModalOverlay* overlay) {
            asked = true;
            overlay->reject();
        });
        clickAction(QStringLiteral("Bebidas"), QStringLiteral("Eliminar"));
        EXPECT_FALSE(asked) << c.products;
        // No dialog came, so the armed callback is still waiting; left there, it would catch the
        // next dialog to open.
        forgetDialogWaits();
        EXPECT_EQ(newestToast(), c.refusal);
        closeAllWindows();
    }
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Bebidas")});

    company.db().remove(QStringLiteral("products"));
    showPage();
    // With no products left the question does appear. It is answered with no first, then with yes,
    // so that a delete which ignored the answer would show.
    whenDialogOpens([](AppModalOverlay* overlay) {
        EXPECT_TRUE(
            visibleTexts(overlay).contains(QStringLiteral("¿Eliminar la categoría \"Bebidas\"?")));
        overlay->reject();
    });
    clickAction(QStringLiteral("Bebidas"), QStringLiteral("Eliminar"));
    settle();
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Bebidas")}) << "not without a yes";

    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    clickAction(QStringLiteral("Bebidas"), QStringLiteral("Eliminar"));
    ASSERT_TRUE(waitUntil([] { return newestToast() == QStringLiteral("Categoría eliminada"); }));
    settle();
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_TRUE(shownNames().isEmpty());
}

TEST_F(CategoriesPageTest, TheIconPickerHighlightsTheCurrentIconAndATapSetsTheTapped) {
    // An icon key that is not in the list: the card falls back to "sell", and the picker then has
    // no current choice to mark.
    addCategory(QStringLiteral("Rara"), QStringLiteral("no-such-icon"));
    showPage();
    EXPECT_EQ(card(QStringLiteral("Rara"))->iconName(), QStringLiteral("sell"));
    // An entry has two names: the key, which the database stores, and the icon, which the card
    // draws. The checks below compare each with its own side.
    const CategoryIcons::Entry chosen = CategoryIcons::all().at(7);
    whenDialogOpens([&chosen](AppModalOverlay* overlay) {
        // The checked cast proves which dialog opened; the second callback relies on it with a
        // plain static cast.
        auto* picker = dynamic_cast<CategoryIconPicker*>(overlay);
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(visibleTexts(picker).contains(QStringLiteral("Ícono de \"Rara\"")));
        EXPECT_TRUE(visibleTexts(picker).contains(
            QStringLiteral("Es lo que se ve en el POS al filtrar por categoría.")));
        // There is nothing to confirm with, because a tap on an icon is the choice itself.
        EXPECT_FALSE(picker->actionButton()->isVisible());
        EXPECT_EQ(picker->closeButton()->text(), QStringLiteral("Cerrar"));
        const QList<CategoryIconChoice*>& choices = picker->grid()->choices();
        EXPECT_EQ(choices.size(), CategoryIcons::all().size());
        for (const CategoryIconChoice* choice : choices)
            EXPECT_FALSE(choice->isCurrent()) << choice->key().toStdString();
        // Positions 0 to 5 share a row and position 6 starts the next. A narrower dialog or wider
        // tiles would break this.
        EXPECT_EQ(choices.at(0)->y(), choices.at(5)->y());
        EXPECT_GT(choices.at(6)->y(), choices.at(5)->y()) << "six to a row";
        EXPECT_EQ(choices.at(0)->width(), choices.at(0)->height());
        // The grid follows the order of CategoryIcons::all(), so position 7 is the entry taken
        // above.
        QTest::mouseClick(choices.at(7), Qt::LeftButton);
    });
    clickAction(QStringLiteral("Rara"), QStringLiteral("Cambiar ícono"));
    // The database holds the icon before the page hears the change is done:
    // wait for what the page shows.
    ASSERT_TRUE(waitUntil([&] {
        const CategoryCard* shown = card(QStringLiteral("Rara"));
        return shown && shown->iconName() == chosen.icon;
    }));
    EXPECT_EQ(CategoryRepository().all().value(0).icon, chosen.key);
    // A change of icon that works shows on the card and brings no toast; a failed one does, as
    // tested further down.
    EXPECT_TRUE(newestToast().isEmpty()) << newestToast().toStdString();

    whenDialogOpens([&chosen](AppModalOverlay* overlay) {
        auto* picker = static_cast<CategoryIconPicker*>(overlay);
        // Compares both ways: the chosen icon must be marked, and no other may be.
        for (const CategoryIconChoice* choice : picker->grid()->choices())
            EXPECT_EQ(choice->isCurrent(), choice->key() == chosen.key);
        overlay->reject();
    });
    // The tile opens the picker too.
    QTest::mouseClick(card(QStringLiteral("Rara"))->iconTile(), Qt::LeftButton);
    settle();
    EXPECT_EQ(CategoryRepository().all().value(0).icon, chosen.key) << "closing changes nothing";
}

TEST_F(CategoriesPageTest, AFailedDeleteSaysWhy) {
    addCategory(QStringLiteral("Vacía"));
    showPage();
    // Dropped after the page has loaded, so the card and the question still work and the failure
    // comes from the write. The category has no products, or the delete would be refused before
    // asking.
    company.db().execute(QStringLiteral("DROP TABLE categories"));
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    clickAction(QStringLiteral("Vacía"), QStringLiteral("Eliminar"));
    ASSERT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo guardar: "));
    })) << newestToast().toStdString();
}

TEST_F(CategoriesPageTest, AFailedIconChangeSaysWhy) {
    addCategory(QStringLiteral("Vacía"));
    showPage();
    // The picker still opens from the loaded list, so the failure comes when the tapped icon is
    // stored.
    company.db().execute(QStringLiteral("DROP TABLE categories"));
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* picker = static_cast<CategoryIconPicker*>(overlay);
        QTest::mouseClick(picker->grid()->choices().at(2), Qt::LeftButton);
    });
    clickAction(QStringLiteral("Vacía"), QStringLiteral("Cambiar ícono"));
    ASSERT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo guardar: "));
    })) << newestToast().toStdString();
}

TEST_F(CategoriesPageTest, AFailedLoadSaysWhyAndKeepsTheList) {
    addCategory(QStringLiteral("Sigue"));
    showPage();
    company.db().execute(QStringLiteral("DROP TABLE categories"));
    // Asks for a new read that must fail. The card from the earlier read stays, so a failed reload
    // does not look like an empty catalogue.
    page->load();
    settle();
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Sigue")});
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
}

TEST_F(CategoriesPageTest, AFailedFirstLoadLeavesNoSpinner) {
    company.db().execute(QStringLiteral("DROP TABLE categories"));
    // Built without showPage(), which would also wait for loading to end. Waiting for settled()
    // alone lets a spinner left behind fail the check on the bars instead of running into a
    // timeout.
    page = new CategoriesPage;
    host = showHost(page, 1366, 768);
    ASSERT_TRUE(waitUntil([this] { return page->settled(); }));
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")));
    for (const QWidget* bar : page->findChildren<QProgressBar*>())
        EXPECT_FALSE(bar->isVisible());
}

// Runs once on the local file and once over the LAN, so the counts and the folding of accented
// letters have to agree on both paths.
TEST_P(CategoriesPageOnBoth, CreatingRenamingAndDeletingKeepTheCountsOfEachRow) {
    addCategory(QStringLiteral("Lácteos"));
    addCategory(QStringLiteral("Ñame"));
    addProducts(QStringLiteral("LÁCTEOS"), 2);
    addProducts(QStringLiteral("lácteos"));
    addProducts(QStringLiteral("ñame"));
    addProducts(QStringLiteral("Suelta"));
    showPage();
    const CategoryRepository repository;
    // The page's count for each row must equal the repository's count for that one name. Suelta
    // belongs to no row and must not disturb either.
    for (const Category& category : page->categories())
        EXPECT_EQ(page->countOf(category.name), repository.productCount(category.name))
            << category.name.toStdString();
    EXPECT_EQ(page->countOf(QStringLiteral("Lácteos")), 3);

    whenNameDialogOpensType(QStringLiteral("Bebidas"));
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([] { return newestToast() == QStringLiteral("Categoría \"Bebidas\" creada"); }));
    settle();
    // Bebidas was added last and still comes first, so the list is in name order and not in order
    // of creation.
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Bebidas"), QStringLiteral("Lácteos"),
                                         QStringLiteral("Ñame")}));

    whenNameDialogOpensType(QStringLiteral("Leche"));
    clickAction(QStringLiteral("Lácteos"), QStringLiteral("Renombrar"));
    ASSERT_TRUE(waitUntil([] { return newestToast() == QStringLiteral("Categoría renombrada"); }));
    settle();
    // The three products move with the rename whatever their spelling, 2 as LÁCTEOS and 1 as
    // lácteos, both on the page and in their own rows.
    EXPECT_EQ(page->countOf(QStringLiteral("Leche")), 3);
    EXPECT_EQ(productCategories().count(QStringLiteral("Leche")), 3);

    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    // Bebidas was created here and has no products, so the delete reaches the question that the
    // callback accepts.
    clickAction(QStringLiteral("Bebidas"), QStringLiteral("Eliminar"));
    ASSERT_TRUE(waitUntil([] { return newestToast() == QStringLiteral("Categoría eliminada"); }));
    settle();
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Leche"), QStringLiteral("Ñame")}));
}
// A parameterised suite has no tests to run until it is instantiated.
INSTANTIATE_ON_BOTH_EXECUTORS(CategoriesPageOnBoth);

// A register whose principal PC went away: the create fails for that, and
// says so instead of calling the name taken.
TEST_F(CategoriesPageRegister, ACreateWithThePrincipalGoneSaysWhyItFailed) {
    showPage();
    // Stopped after the page has loaded, so the first read succeeds and the create is what meets
    // the lost connection.
    LanServer::instance().stop();
    whenNameDialogOpensType(QStringLiteral("Bebidas"));
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo guardar: "));
    })) << newestToast().toStdString();
    // The prefix alone is shared with other failed writes; naming the principal PC is what tells
    // the user where to look.
    EXPECT_TRUE(newestToast().contains(QStringLiteral("PC principal")))
        << newestToast().toStdString();
}
