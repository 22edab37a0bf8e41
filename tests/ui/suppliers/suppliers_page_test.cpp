/*
 * Checks what the suppliers page shows and stores: the list, count and figures, creating, editing
 * and deleting, the actions each role gets, module switching and failed reads. A test usually
 * seeds rows, shows the page, acts through the harness and compares the visible text with the
 * stored rows. Rows added after the page is shown appear only once it loads again. The TEST_P
 * cases run on both executors, while the TEST_F cases run once and can break the tables directly
 * to force errors.
 */
#include "suppliers_page_fixture.h"

#include "core/module_notifiers.h"
#include "data/people/supplier_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"
#include "ui/suppliers/supplier_form.h"
#include "ui/suppliers/suppliers_page.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// Starts with a blank because the test puts the number of purchases in front of it.
const QString kRefusal =
    QStringLiteral(" compra(s) registradas. Borrarlo dejaría esas compras sin proveedor.");

}  // namespace

// The supplier with a purchase owes 1000 - 400 = 600. A search that matches nobody takes the
// registered count to 0, yet the 600 owed and the one supplier owed stay, since those two figures
// ignore the search.
TEST_P(SuppliersPageOnBoth, ASearchNarrowsTheListAndTheFirstFigureOnly) {
    const qint64 sol = addSupplier(QStringLiteral("Distribuidora Sol"), QStringLiteral("Sol S.A."),
                                   QStringLiteral("9999-1234"));
    addSupplier(QStringLiteral("Lácteos Sula"), {}, {}, QStringLiteral("08011999555555"));
    addPurchase(sol, 1000, 400);
    showPage();
    EXPECT_EQ(listed(), (QStringList{"Distribuidora Sol", "Lácteos Sula"}));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("2 proveedores"));
    EXPECT_EQ(cell("Distribuidora Sol", "Proveedor").subtitle, QStringLiteral("Sol S.A."));
    EXPECT_EQ(cell("Distribuidora Sol", "Proveedor").badge, QStringLiteral("D"));
    // Missing text shows as a dash, but a supplier without purchases shows a real 0.
    EXPECT_EQ(cell("Distribuidora Sol", "RTN").text, QStringLiteral("—"));
    EXPECT_EQ(cell("Lácteos Sula", "Contacto").text, QStringLiteral("—"));
    EXPECT_EQ(cell("Lácteos Sula", "Compras").text, QStringLiteral("0"));

    // These digits occur only in the first supplier's phone; the other has no phone and its RTN
    // does not contain them.
    typeSearch(QStringLiteral("1234"));
    EXPECT_EQ(listed(), QStringList{"Distribuidora Sol"}) << "the phone is searched per keystroke";
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("1 proveedor"));

    typeSearch(QStringLiteral("nadie"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No hay proveedores")));
    // The tiles are joined into one string so that a mismatch prints them all together.
    EXPECT_EQ(figures().join('|').toStdString(),
              QStringList({
                              "Proveedores, Registrados: 0",
                              "Total por pagar, Saldo pendiente: L 600.00",
                              "Con saldo pendiente, Les debés: 1",
                          })
                  .join('|')
                  .toStdString());
}

// The three balances are 0.009, 0.01 and 100 - 130 = -30. Only the cent earns a pill and counts as
// owed; the smaller fraction and the overpayment read as up to date. The total still adds them
// all: 0.009 + 0.01 - 30 = -29.981, shown as -L 29.98 under the caption for nothing owed.
TEST_P(SuppliersPageOnBoth, OnlyWhatIsOwedAboveRoundingShowsAPillAndCounts) {
    const qint64 rounding = addSupplier(QStringLiteral("A Redondeo"));
    const qint64 cent = addSupplier(QStringLiteral("B Centavo"));
    const qint64 over = addSupplier(QStringLiteral("C Sobrepagado"));
    addPurchase(rounding, 0.009, 0);
    addPurchase(cent, 100, 99.99);
    // Late charges paid with the total leave it below zero.
    addPurchase(over, 100, 130);
    showPage();
    const struct {
        const char* name;
        QString text;
        bool pill;
    } cases[] = {
        {"A Redondeo", "Al día", false},
        {"B Centavo", "L 0.01", true},
        {"C Sobrepagado", "Al día", false},
    };
    for (const auto& c : cases) {
        const AppCell saldo = cell(c.name, "Saldo");
        EXPECT_EQ(saldo.text.toStdString(), c.text.toStdString()) << c.name;
        EXPECT_EQ(saldo.pill, c.pill) << c.name;
        EXPECT_EQ(cell(c.name, "Compras").text, QStringLiteral("1")) << c.name;
    }
    EXPECT_EQ(figures().join('|').toStdString(),
              QStringList({
                              "Proveedores, Registrados: 3",
                              "Total por pagar, Todo al día: -L 29.98",
                              "Con saldo pendiente, Les debés: 1",
                          })
                  .join('|')
                  .toStdString());
}

// Deletes through the repository, because the page itself refuses a supplier with purchases. The
// list is then empty, but the 500 unpaid still shows in the total and in the number of suppliers
// owed.
TEST_P(SuppliersPageOnBoth, PurchasesOfADeletedSupplierStillCountInTheFigures) {
    const qint64 gone = addSupplier(QStringLiteral("Se fue"));
    addPurchase(gone, 500, 0);
    SupplierRepository().remove(gone);
    showPage();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(figures().join('|').toStdString(),
              QStringList({
                              "Proveedores, Registrados: 0",
                              "Total por pagar, Saldo pendiente: L 500.00",
                              "Con saldo pendiente, Les debés: 1",
                          })
                  .join('|')
                  .toStdString());
}

TEST_P(SuppliersPageOnBoth, ANewSupplierIsStoredTrimmed) {
    showPage();
    withForm([](SupplierForm* form) {
        EXPECT_TRUE(visibleTexts(form).contains(QStringLiteral("Nuevo proveedor")));
        EXPECT_TRUE(form->nameField()->hasFocus());
        // Blanks alone must not pass as a name. The form stays open with its error, so the rest of
        // the handler goes on in the same form.
        QTest::keyClicks(form->nameField(), QStringLiteral("   "));
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible()) << "blanks are no name";
        EXPECT_EQ(form->nameInput()->errorText(), QStringLiteral("Escribí el nombre."));
        // The blanks typed before are still in the field, so it is cleared first. The other fields
        // are empty and can be typed into directly; between them they cover blanks in front,
        // behind and on both sides.
        typeInto(form->nameField(), QStringLiteral("  Distribuidora Sol  "));
        QTest::keyClicks(form->companyField(), QStringLiteral(" Sol S.A. "));
        QTest::keyClicks(form->phoneField(), QStringLiteral(" 9999-1234"));
        QTest::keyClicks(form->rtnField(), QStringLiteral("0801 "));
        QTest::keyClicks(form->addressField(), QStringLiteral(" Barrio Abajo"));
        QTest::keyClicks(form->noteField(), QStringLiteral("entrega martes "));
        EXPECT_EQ(form->actionButton()->text(), QStringLiteral("Guardar proveedor"));
        // A click on a disabled button does nothing, so the test stops here instead of failing
        // later on a missing row.
        ASSERT_TRUE(form->actionButton()->isEnabled());
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
    });
    // The toast quotes the name without its blanks, so trimming shows in the message as well as in
    // the stored row.
    EXPECT_TRUE(toastSays(QStringLiteral("Proveedor \"Distribuidora Sol\" creado")));
    EXPECT_EQ(listed(), QStringList{"Distribuidora Sol"});
    const QList<Supplier> all = stored();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].name, QStringLiteral("Distribuidora Sol"));
    EXPECT_EQ(all[0].company, QStringLiteral("Sol S.A."));
    EXPECT_EQ(all[0].phone, QStringLiteral("9999-1234"));
    EXPECT_EQ(all[0].rtn, QStringLiteral("0801"));
    EXPECT_EQ(all[0].address, QStringLiteral("Barrio Abajo"));
    EXPECT_EQ(all[0].note, QStringLiteral("entrega martes"));
}

// One stored row with the new name and the old company shows that saving updated the row, neither
// adding a second one nor losing a field that was not touched.
TEST_P(SuppliersPageOnBoth, EditingASupplierChangesItInPlace) {
    addSupplier(QStringLiteral("Sol"), QStringLiteral("Sol S.A."));
    showPage();
    withForm(
        [](SupplierForm* form) {
            EXPECT_TRUE(visibleTexts(form).contains(QStringLiteral("Editar proveedor")));
            EXPECT_EQ(form->companyField()->text(), QStringLiteral("Sol S.A."));
            typeInto(form->nameField(), QStringLiteral("Sol de Olancho"));
            QTest::mouseClick(form->actionButton(), Qt::LeftButton);
        },
        QStringLiteral("Sol"));
    EXPECT_TRUE(toastSays(QStringLiteral("Proveedor actualizado")));
    EXPECT_EQ(listed(), QStringList{"Sol de Olancho"});
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].company, QStringLiteral("Sol S.A."));
}

// The name is filled in, so it is the close button and not a missing name that keeps the supplier
// from being stored.
TEST_F(SuppliersPageTest, CancellingTheFormStoresNothing) {
    showPage();
    withForm([](SupplierForm* form) {
        QTest::keyClicks(form->nameField(), QStringLiteral("Sol"));
        QTest::mouseClick(form->closeButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(listed().isEmpty());
}

TEST_P(SuppliersPageOnBoth, ASupplierWithAPurchaseIsRefusedAndOneWithoutIsDeleted) {
    const qint64 carried = addSupplier(QStringLiteral("Con compra"));
    addSupplier(QStringLiteral("Sin compras"));
    addPurchase(carried, 100, 100);
    showPage();
    // The purchase is fully paid, 100 of 100, so having a purchase at all is what blocks the
    // deletion, not a debt. The refusal comes as a toast with no question first, hence `confirm`
    // is false.
    deleteRow(QStringLiteral("Con compra"), false);
    EXPECT_TRUE(toastSays(QStringLiteral("Tiene 1") + kRefusal));
    EXPECT_EQ(stored().size(), 2) << "nothing deleted";

    deleteRow(QStringLiteral("Sin compras"));
    EXPECT_TRUE(toastSays(QStringLiteral("Proveedor eliminado")));
    EXPECT_EQ(listed(), QStringList{"Con compra"});
    EXPECT_EQ(stored().size(), 1);
}

// Signs in as cashier before the page is built, replacing the harness's administrator. The only
// action left is editing.
TEST_F(SuppliersPageTest, ACashierSeesNoEliminar) {
    addSupplier(QStringLiteral("Sol"));
    signInCashier();
    showPage();
    const QList<AppListAction> actions = page->actionsFor(page->rows().at(0).supplier);
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0].tooltip, QStringLiteral("Editar"));
}

// The order matters as well as the names: withForm() clicks action 0 and deleteRow() clicks action
// 1.
TEST_F(SuppliersPageTest, AnAdministratorSeesEditarAndEliminar) {
    addSupplier(QStringLiteral("Sol"));
    showPage();
    QStringList tips;
    for (const AppListAction& action : page->actionsFor(page->rows().at(0).supplier))
        tips << action.tooltip;
    EXPECT_EQ(tips, (QStringList{"Editar", "Eliminar"}));
}

TEST_F(SuppliersPageTest, ShowingTheModuleAgainClearsTheSearchAndReloads) {
    addSupplier(QStringLiteral("Sol"));
    addSupplier(QStringLiteral("Luna"));
    showPage();
    typeSearch(QStringLiteral("sol"));
    EXPECT_EQ(listed(), QStringList{"Sol"});
    // Goes straight to the repository, so the page knows nothing of this row until it reads again.
    // Finding it in the list proves the reload, and finding all three names proves the search was
    // dropped.
    addSupplier(QStringLiteral("Estrella"));
    kActiveModule().set(SuppliersPage::kModuleLabel);
    settle();
    EXPECT_TRUE(page->search()->text().isEmpty());
    EXPECT_EQ(listed(), (QStringList{"Estrella", "Luna", "Sol"}));
    // The active module is shared beyond this test, so it is put back to empty for the next one.
    kActiveModule().set(QString());
}

TEST_F(SuppliersPageTest, OnlyProveedoresClearsTheSearch) {
    addSupplier(QStringLiteral("Sol"));
    addSupplier(QStringLiteral("Luna"));
    showPage();
    typeSearch(QStringLiteral("sol"));
    // Switching to another module must leave the search and the narrowed list as they were.
    kActiveModule().set(QStringLiteral("Compras"));
    settle();
    EXPECT_EQ(page->search()->text(), QStringLiteral("sol"));
    EXPECT_EQ(listed(), QStringList{"Sol"});
    kActiveModule().set(QString());
}

// Clicks the row itself rather than an action button. The flag is set only if the form carries the
// supplier's name, so an empty form for a new supplier would not pass.
TEST_F(SuppliersPageTest, TappingARowOpensItsForm) {
    addSupplier(QStringLiteral("Sol"));
    showPage();
    bool opened = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* form = qobject_cast<SupplierForm*>(overlay);
        ASSERT_NE(form, nullptr);
        opened = form->nameField()->text() == QStringLiteral("Sol");
        form->reject();
    });
    QTableView* table = page->list()->table();
    // Aims at the middle of row 0, column 1, in viewport coordinates, which is what visualRect()
    // returns.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 1)).center());
    EXPECT_TRUE(waitUntil([&] { return opened; }));
}

TEST_F(SuppliersPageTest, FailedLoadsAndSavesSayWhyAndKeepTheList) {
    addSupplier(QStringLiteral("Sol"));
    showPage();
    // The page has already read its rows, so dropping the table makes the next save and the next
    // load fail while the list still has something to keep.
    company.db().execute(QStringLiteral("DROP TABLE suppliers"));
    withForm([](SupplierForm* form) {
        QTest::keyClicks(form->nameField(), QStringLiteral("Luna"));
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo guardar: ")))
        << newestToast().toStdString();
    page->load();
    settle();
    // The toast from the failed save may still be the newest, so this waits until the one about
    // loading replaces it.
    EXPECT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo cargar: "));
    })) << newestToast().toStdString();
    EXPECT_EQ(listed(), QStringList{"Sol"}) << "the list stays";
}

TEST_F(SuppliersPageTest, AFailedFirstLoadShowsThePageAndSaysWhy) {
    // Renaming, unlike dropping, lets the test bring the table back later and check that the page
    // recovers.
    company.db().execute(QStringLiteral("ALTER TABLE suppliers RENAME TO gone"));
    // Does not use showPage(), whose settle() also expects the page to report itself settled. Here
    // only the end of loading is awaited.
    page = new SuppliersPage;
    host = showHost(page, 1366, 768);
    EXPECT_TRUE(waitUntil([this] { return !page->loading(); })) << "the busy bar stops";
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No hay proveedores")));
    company.db().execute(QStringLiteral("ALTER TABLE gone RENAME TO suppliers"));
    addSupplier(QStringLiteral("Sol"));
    page->load();
    settle();
    EXPECT_EQ(listed(), QStringList{"Sol"}) << "a later read fills the page";
}

// The TEST_P cases run only through this instantiation.
INSTANTIATE_ON_BOTH_EXECUTORS(SuppliersPageOnBoth);
