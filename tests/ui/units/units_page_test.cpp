/*
 * Checks the units page from the outside: tests type, click and answer dialogs, then compare the
 * list, toasts and footer with what the repository or the products table holds. A dialog handler
 * is registered first, then the click opens the dialog, and what the handler noted is checked
 * after the click. Toasts are awaited before settle, and rows are read after it. Suites on both
 * executors repeat the checks that depend on how units and products are stored, and the last suite
 * stops the LAN server to see how a failed read is shown.
 */
#include "units_page_fixture.h"

#include "core/module_notifiers.h"
#include "data/catalogue/unit_repository.h"
#include "net/lan_server.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"
#include "ui/units/unit_edit_dialog.h"
#include "ui/units/units_page.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTest>

TEST_F(UnitsPageTest, TheSearchFindsByAbbreviationAndNumbersTheRowsFromOne) {
    showPage();
    // Upper case finds the abbreviation "lb", and the single row found is numbered 1.
    search(QStringLiteral("LB"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Libra")});
    EXPECT_EQ(cell(QStringLiteral("Libra"), QStringLiteral("#")).text, QStringLiteral("1"));
    EXPECT_EQ(page->footer()->text(), QStringLiteral("1 unidad"));
    // The blanks around the text are ignored: "li" finds Libra and Litro, which also brings the
    // footer to its plural.
    search(QStringLiteral(" li "));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Libra"), QStringLiteral("Litro")}));
    EXPECT_EQ(page->footer()->text(), QStringLiteral("2 unidades"));
}

TEST_F(UnitsPageTest, EveryChangeOfTheSearchReadsTheUnitsAnew) {
    showPage();
    search(QStringLiteral("on"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(page->noUnits()->isVisible());
    // Added behind the page while its list is empty. Since "onz" continues "on", narrowing the
    // rows already read would still give nothing; finding Onza proves a new read.
    addUnit(QStringLiteral("Onza"), QStringLiteral("oz"));
    search(QStringLiteral("onz"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Onza")});
}

TEST_F(UnitsPageTest, TypingFastShowsWhatTheLastTextFinds) {
    showPage();
    // Sends three edits, "l", "li" and "lit", without waiting between them, so an answer to an
    // earlier text must not end up as the list shown.
    QTest::keyClicks(page->search(), QStringLiteral("lit"));
    settle();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Litro")});
    // Back to "li", which has to widen the list again, not just narrow it.
    QTest::keyClick(page->search(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Libra"), QStringLiteral("Litro")}));
}

TEST_F(UnitsPageTest, TheCellsSayTheAbbreviationAndTheUse) {
    removeEveryUnit();
    addUnit(QStringLiteral("Caja"), QStringLiteral("cja"));
    addUnit(QStringLiteral("Bulto"));
    addUnit(QStringLiteral("Fardo"));
    addProduct(QStringLiteral("P1"), QStringLiteral("Caja"));
    addProduct(QStringLiteral("P2"), QStringLiteral("Caja"));
    // Differs from "Caja" in letter case alone, so the count below stays at 2 with three products.
    addProduct(QStringLiteral("P3"), QStringLiteral("caja"));
    showPage();
    const AppCell abbr = cell(QStringLiteral("Caja"), QStringLiteral("Abreviatura"));
    EXPECT_EQ(abbr.text, QStringLiteral("cja"));
    EXPECT_TRUE(abbr.pill);
    EXPECT_EQ(cell(QStringLiteral("Bulto"), QStringLiteral("Abreviatura")).text,
              QStringLiteral("—"));
    const AppCell used = cell(QStringLiteral("Caja"), QStringLiteral("Productos"));
    EXPECT_EQ(used.text, QStringLiteral("2")) << "caja is another unit";
    EXPECT_TRUE(used.bold);
    EXPECT_EQ(cell(QStringLiteral("Bulto"), QStringLiteral("Productos")).text,
              QStringLiteral("Sin usar"));
    EXPECT_EQ(page->footer()->text(), QStringLiteral("3 unidades"));
}

TEST_F(UnitsPageTest, WithoutUnitsTheEmptyStateSaysHowToStart) {
    removeEveryUnit();
    showPage();
    EXPECT_TRUE(page->noUnits()->isVisible());
    EXPECT_EQ(visibleTexts(page->noUnits()),
              QStringLiteral("No hay unidades\nCreá la primera con \"Nueva unidad\"."));
    EXPECT_FALSE(page->footer()->isVisible());
}

TEST_F(UnitsPageTest, ANewUnitIsCreatedTrimmedWithItsToast) {
    showPage();
    // Filled while the dialog is open and checked after the click, when the dialog is gone.
    QString said;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<UnitEditDialog*>(overlay);
        said = visibleTexts(dialog);
        EXPECT_TRUE(dialog->nameField()->hasFocus());
        // The blanks must be gone in the toast and in the list, where cell looks for exactly
        // "Onza".
        dialog->nameField()->setText(QStringLiteral("  Onza "));
        dialog->abbrField()->setText(QStringLiteral(" oz "));
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    EXPECT_TRUE(said.contains(QStringLiteral("Nueva unidad")));
    EXPECT_TRUE(said.contains(QStringLiteral("Ej. Libra (lb), Litro (L), Caja (cja)")));
    EXPECT_TRUE(
        said.contains(QStringLiteral("La abreviatura es la que sale en el ticket impreso.")));
    EXPECT_TRUE(toastSays(QStringLiteral("Unidad \"Onza\" creada")));
    // The toast alone does not promise that the list has been read again, so the new row is looked
    // up after settling.
    settle();
    EXPECT_EQ(cell(QStringLiteral("Onza"), QStringLiteral("Abreviatura")).text,
              QStringLiteral("oz"));
}

TEST_F(UnitsPageTest, EnterInTheDialogSavesNothingAndABlankNameIsRefusedBesideTheField) {
    const QStringList before = UnitRepository().names();
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<UnitEditDialog*>(overlay);
        dialog->nameField()->setText(QStringLiteral("Onza"));
        // Return is tried in both fields with a valid name, so a dialog that stays open shows that
        // the key itself does not save.
        QTest::keyClick(dialog->nameField(), Qt::Key_Return);
        QTest::keyClick(dialog->abbrField(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        dialog->nameField()->setText(QStringLiteral("   "));
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(AppInput::of(dialog->nameField())->errorText(), QStringLiteral("Escribí el nombre."));
        // The refused text stays as typed; trimming must not alter the field.
        EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("   "));
        // Closes the dialog without saving, so the names can be compared with those read at the
        // start.
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(UnitRepository().names(), before);
    // Neither a success nor a failure toast may appear, as the refusal is told beside the field.
    EXPECT_TRUE(newestToast().isEmpty());
}

TEST_F(UnitsPageTest, TappingARowEditsItsUnit) {
    showPage();
    // Leaves Libra as the one row, so row 0 below is sure to be its row.
    search(QStringLiteral("libra"));
    QString title;
    QString prefilled;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<UnitEditDialog*>(overlay);
        title = visibleTexts(dialog);
        prefilled = dialog->nameField()->text() + QStringLiteral("|") + dialog->abbrField()->text();
        overlay->reject();
    });
    QTableView* table = page->list()->table();
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // table itself.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 1)).center());
    EXPECT_TRUE(title.contains(QStringLiteral("Editar unidad")));
    EXPECT_EQ(prefilled, QStringLiteral("Libra|lb"));
}

TEST_F(UnitsPageTest, ATakenNameFailsWithTheHedgedWordsAndOtherLetterCasePasses) {
    showPage();
    // Exactly the name of a unit that a new company already has, so the save fails.
    answerUnit(QStringLiteral("Libra"), QStringLiteral("lb"));
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    EXPECT_TRUE(toastSays(QStringLiteral("No se pudo guardar (¿nombre repetido?)")));
    // Names are compared by exact letters, so "libra" is a new unit beside "Libra".
    answerUnit(QStringLiteral("libra"), QString());
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    EXPECT_TRUE(toastSays(QStringLiteral("Unidad \"libra\" creada")));
    settle();
    // The count is exact too: 1 means the refused save left no second "Libra", and the new "libra"
    // is not counted.
    EXPECT_EQ(UnitRepository().names().count(QStringLiteral("Libra")), 1);
    EXPECT_TRUE(UnitRepository().names().contains(QStringLiteral("libra")));
}

TEST_F(UnitsPageTest, RenamingOntoATakenNameChangesNeitherTheUnitNorItsProducts) {
    addProduct(QStringLiteral("P1"), QStringLiteral("Caja"));
    showPage();
    answerUnit(QStringLiteral("Libra"), QStringLiteral("cja"));
    clickAction(QStringLiteral("Caja"), 0);
    EXPECT_TRUE(toastSays(QStringLiteral("No se pudo guardar (¿nombre repetido?)")));
    // A rename also moves products, so a refused one must leave P1 on "Caja" and not on "Libra".
    EXPECT_EQ(unitOf(QStringLiteral("P1")), QStringLiteral("Caja"));
    EXPECT_TRUE(UnitRepository().names().contains(QStringLiteral("Caja")));
}

TEST_F(UnitsPageTest, AUnitInUseIsNotDeletedAndSaysHowManyUseIt) {
    addProduct(QStringLiteral("P1"), QStringLiteral("Caja"));
    addProduct(QStringLiteral("P2"), QStringLiteral("Caja"));
    showPage();
    bool asked = false;
    // Not expected to run. It is there to notice a question that should not be asked, and to close
    // it if it comes.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        asked = true;
        overlay->reject();
    });
    clickAction(QStringLiteral("Caja"), 1);
    EXPECT_TRUE(toastSays(QStringLiteral(
        "No se puede borrar: 2 producto(s) usan \"Caja\". Cambiales la unidad primero.")));
    EXPECT_FALSE(asked);
    // No dialog came, so the handler is still waiting and is dropped here before it can meet a
    // later dialog.
    forgetDialogWaits();
    EXPECT_TRUE(UnitRepository().names().contains(QStringLiteral("Caja")));
}

TEST_F(UnitsPageTest, AnUnusedUnitIsDeletedAfterAsking) {
    showPage();
    QString said;
    // First round: the question is closed without an answer, and the unit must still be listed.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        said = visibleTexts(overlay);
        overlay->reject();
    });
    clickAction(QStringLiteral("Docena"), 1);
    EXPECT_TRUE(said.contains(QStringLiteral("¿Eliminar la unidad \"Docena\"?")));
    settle();
    EXPECT_TRUE(listed().contains(QStringLiteral("Docena"))) << "closed: nothing changes";

    // Second round: a handler serves one dialog, so the confirming click needs its own.
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(buttonWithText(overlay, QStringLiteral("Eliminar")), Qt::LeftButton);
    });
    clickAction(QStringLiteral("Docena"), 1);
    EXPECT_TRUE(toastSays(QStringLiteral("Unidad eliminada")));
    settle();
    EXPECT_FALSE(listed().contains(QStringLiteral("Docena")));
}

TEST_F(UnitsPageTest, ShowingTheModuleAgainEmptiesTheSearchAndReloads) {
    showPage();
    search(QStringLiteral("lb"));
    // Onza does not match "lb" and was added after the last read, so seeing it below takes both an
    // emptied search and a new read.
    addUnit(QStringLiteral("Onza"), QStringLiteral("oz"));
    kActiveModule().set(UnitsPage::kModuleLabel);
    settle();
    EXPECT_TRUE(page->search()->text().isEmpty());
    EXPECT_TRUE(listed().contains(QStringLiteral("Onza")));
    // Sets the active module back to none, so that this test's choice does not reach the next one.
    kActiveModule().set(QString());
}

TEST_P(UnitsPageOnBoth, RenamingAUnitMovesTheProductsOfItsExactName) {
    addProduct(QStringLiteral("P1"), QStringLiteral("Caja"));
    addProduct(QStringLiteral("P2"), QStringLiteral("Caja"));
    // Must stay as it is: the rename moves products whose unit is exactly "Caja", which are P1 and
    // P2.
    addProduct(QStringLiteral("P3"), QStringLiteral("caja"));
    showPage();
    // The blanks are trimmed before the name reaches the unit and its products, so both read "Caja
    // grande" below.
    answerUnit(QStringLiteral(" Caja grande "), QStringLiteral("cja"));
    clickAction(QStringLiteral("Caja"), 0);
    EXPECT_TRUE(toastSays(QStringLiteral("Unidad actualizada")));
    settle();
    EXPECT_EQ(unitOf(QStringLiteral("P1")), QStringLiteral("Caja grande"));
    EXPECT_EQ(unitOf(QStringLiteral("P2")), QStringLiteral("Caja grande"));
    EXPECT_EQ(unitOf(QStringLiteral("P3")), QStringLiteral("caja"));
    EXPECT_EQ(cell(QStringLiteral("Caja grande"), QStringLiteral("Productos")).text,
              QStringLiteral("2"));
}

TEST_F(UnitsPageTest, ChangingOnlyTheAbbreviationTouchesNoProduct) {
    addProduct(QStringLiteral("P1"), QStringLiteral("Caja"));
    company.db().execute(QStringLiteral("CREATE TABLE touched (code TEXT)"));
    // Notes each product row that an UPDATE writes, even with the value it already had. Comparing
    // the unit text before and after would miss such a write.
    company.db().execute(
        QStringLiteral("CREATE TRIGGER product_touched AFTER UPDATE ON products BEGIN "
                       "INSERT INTO touched VALUES (new.code); END"));
    showPage();
    answerUnit(QStringLiteral("Caja"), QStringLiteral("cj"));
    clickAction(QStringLiteral("Caja"), 0);
    EXPECT_TRUE(toastSays(QStringLiteral("Unidad actualizada")));
    settle();
    EXPECT_EQ(cell(QStringLiteral("Caja"), QStringLiteral("Abreviatura")).text,
              QStringLiteral("cj"));
    EXPECT_TRUE(company.db().rawQuery(QStringLiteral("SELECT code FROM touched")).isEmpty());
}

TEST_P(UnitsPageOnBoth, TheGroupedCountsEqualTheUseOfEachUnit) {
    addUnit(QStringLiteral("Bolsa"));
    addUnit(QStringLiteral("BOLSA"));
    addUnit(QStringLiteral("Barril"));
    // Near misses on purpose: letter case in Bolsa, BOLSA and bolsa, an accented name in two
    // cases, and "Caja " with a blank at its end. A count that folds case or trims would differ
    // from one that does not.
    const QList<std::pair<const char*, const char*>> products = {
        {"P1", "Bolsa"}, {"P2", "BOLSA"}, {"P3", "bolsa"}, {"P4", "Galón"},
        {"P5", "galón"}, {"P6", "Caja"},  {"P7", "Caja "}, {"P8", "Unidad"}};
    for (const auto& [code, unit] : products)
        addProduct(QString::fromLatin1(code), QString::fromUtf8(unit));
    showPage();
    const UnitRepository repository;
    for (const UnitListRow& row : page->list()->rows())
        EXPECT_EQ(page->usageOf(row.unit.name), repository.usageCount(row.unit.name))
            << row.unit.name.toStdString();
    // A fixed number besides the comparison, in case both sides are wrong alike: P1 alone uses
    // exactly "Bolsa".
    EXPECT_EQ(page->usageOf(QStringLiteral("Bolsa")), 1);
}

INSTANTIATE_ON_BOTH_EXECUTORS(UnitsPageOnBoth);

// The units page of a register whose principal PC stops answering.
class UnitsPageOnLan : public ::testing::Test {
protected:
    // Picks the executor before a company exists; a derived suite must therefore name this base
    // ahead of the harness.
    UnitsPageOnLan() { TempCompany::useExecutor(TempCompany::Executor::lan); }
    ~UnitsPageOnLan() override { TempCompany::useExecutor(TempCompany::Executor::local); }
};

// Bases are built in the order written, so the LAN executor is chosen before the harness creates
// its company. Destruction runs the other way: the company goes first, then the executor returns
// to local.
class UnitsPageWithPrincipalGone : public UnitsPageOnLan, protected UnitsPageHarness {};

TEST_F(UnitsPageWithPrincipalGone, AFailedFirstLoadSaysSoAndLeavesNoSpinner) {
    // Stopped before the page is made, so its very first read fails.
    LanServer::instance().stop();
    // Built by hand because showPage would settle at once, while this test waits for the failure
    // toast first.
    page = new UnitsPage;
    host = showHost(page, 1366, 768);
    ASSERT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
    // A failed read counts as settled too; otherwise this wait and settle would run out.
    EXPECT_TRUE(waitUntil([this] { return page->settled(); }));
    ASSERT_NE(page->firstLoad()->busyBar(), nullptr);
    EXPECT_FALSE(page->firstLoad()->busyBar()->isVisible());
}

TEST_F(UnitsPageWithPrincipalGone, AFailedLaterLoadKeepsTheListShown) {
    // The first read succeeds here, so there is a list to keep when the next one fails.
    showPage();
    LanServer::instance().stop();
    search(QStringLiteral("lb"));
    ASSERT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
    // With an answer, "lb" would leave Libra alone in the list, so more than one row means that
    // the earlier list is still there.
    EXPECT_GT(listed().size(), 1) << "the page keeps what it showed";
}
