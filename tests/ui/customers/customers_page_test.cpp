/*
 * Drives the customers page through its widgets and checks both what it shows and what ends up
 * stored. A test usually stores customers and credit sales, opens the page, acts on a row, a
 * filter or a form, and then compares the toast, the listed names and the stored record. Data
 * written behind the page's back after showPage is not on screen until the page reads again, and
 * several tests rely on that gap. The company's default customer counts in the totals, so expected
 * numbers are one higher than the customers a test adds.
 */
#include "customers_page_fixture.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "data/people/customer_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/customers/customer_form.h"
#include "ui/customers/customers_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

const QString kDefault = QStringLiteral("Consumidor Final");

QStringList tooltips(const QList<AppListAction>& actions) {
    QStringList tips;
    for (const AppListAction& action : actions)
        tips << action.tooltip;
    return tips;
}

// Returns an empty string when no segment is selected, which the test with 20 credit days relies
// on. The cast requires each segment to be an AppSegmentButton.
QString selectedOf(AppSegmented* segmented) {
    for (QAbstractButton* segment : segmented->segments())
        if (static_cast<AppSegmentButton*>(segment)->isSelected())
            return segment->text();
    return {};
}

}  // namespace

TEST_P(CustomersPageOnBoth, OnlyWhatIsOwedAboveRoundingIsADebt) {
    const qint64 rounding = addCustomer(QStringLiteral("A Redondeo"));
    const qint64 cent = addCustomer(QStringLiteral("B Centavo"));
    const qint64 over = addCustomer(QStringLiteral("C Sobrepagado"));
    // 0.009 is less than a cent and must show as no debt, while the 0.01 below is the smallest
    // amount that counts.
    addCredit(rounding, 0.009, 0);
    addCredit(cent, 0.01, 0);
    // An overpaid sale takes nothing off the other one.
    addCredit(over, 100, 130);
    // Balances are taken sale by sale: the first sale, overpaid by 30, counts as 0 and this one as
    // 50 - 20 = 30. Netting the two would wrongly give 0.
    addCredit(over, 50, 20);
    // A sale without a customer belongs to nobody, so its 500 must appear in no row and not in the
    // "Te deben" tile.
    addCredit(std::nullopt, 500, 0);
    showPage();
    const struct {
        const char* name;
        const char* saldo;
        AppColorRole ink;
    } cases[] = {
        {"A Redondeo", "—", AppColorRole::muted},
        {"B Centavo", "L 0.01", AppColorRole::warning},
        {"C Sobrepagado", "L 30.00", AppColorRole::warning},
    };
    for (const auto& c : cases) {
        const AppCell saldo = cell(c.name, "Saldo");
        EXPECT_EQ(saldo.text.toStdString(), c.saldo) << c.name;
        EXPECT_EQ(saldo.ink.role, c.ink) << c.name;
    }
    // The four customers are the three added here plus the default one. The debt tile counts two
    // debtors but sums 0.009 + 0.01 + 30 = 30.019, which shows as 30.02; without the sub-cent
    // balance it would read 30.01.
    EXPECT_EQ(figures().join('|').toStdString(),
              QStringList({"Clientes, Registrados: 4", "Te deben, 2 clientes: L 30.02",
                           "Con precio especial, Mayoristas y distribuidores: 0",
                           "Puntos acumulados, Fidelidad: 0"})
                  .join('|')
                  .toStdString());
    chooseFilter(QStringLiteral("Con deuda"));
    EXPECT_EQ(listed(), (QStringList{"B Centavo", "C Sobrepagado"}));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("2 en pantalla"));

    // The answer is false, so nothing would be deleted even if a question came; the toast is what
    // shows that the debt stopped the deletion.
    deleteRow(QStringLiteral("B Centavo"), false);
    EXPECT_TRUE(toastSays(QStringLiteral("B Centavo debe L 0.01. Cobrale antes de eliminarlo.")));
    EXPECT_TRUE(storedCustomer(cent).has_value()) << "nothing deleted";
    EXPECT_EQ(listed(), (QStringList{"B Centavo", "C Sobrepagado"})) << "the filter stays";
}

TEST_P(CustomersPageOnBoth, ACreditSaleMadeSinceTheLoadStillRefusesTheDeletion) {
    const qint64 id = addCustomer(QStringLiteral("Rosa"));
    showPage();
    EXPECT_EQ(cell("Rosa", "Saldo").text, QStringLiteral("—"));
    // Written after the page has loaded, so the row still shows "—" when the deletion is asked
    // for. The refusal must therefore come from a balance read at that moment and not from the one
    // on screen.
    addCredit(id, 250, 0);
    deleteRow(QStringLiteral("Rosa"));
    EXPECT_TRUE(toastSays(QStringLiteral("Rosa debe L 250.00. Cobrale antes de eliminarlo.")));
    EXPECT_TRUE(storedCustomer(id).has_value());
    // Polled, because the refreshed balance comes from a read that may finish after the toast
    // appears.
    EXPECT_TRUE(waitUntil([&] { return cell("Rosa", "Saldo").text == "L 250.00"; }))
        << "the page reads the balance again";
}

TEST_P(CustomersPageOnBoth, ACustomerWhoOwesNothingIsDeletedAndItsSalesStay) {
    const qint64 id = addCustomer(QStringLiteral("Rosa"));
    // Fully paid, so the balance is 100 - 100 = 0 and the deletion is allowed although the
    // customer has a sale.
    const qint64 sale = addCredit(id, 100, 100);
    showPage();
    deleteRow(QStringLiteral("Rosa"));
    EXPECT_TRUE(toastSays(QStringLiteral("Cliente eliminado")));
    EXPECT_EQ(listed(), QStringList{kDefault});
    EXPECT_FALSE(storedCustomer(id).has_value());
    // Asks the sales table directly: removing the customer must not take the sale's row with it.
    EXPECT_EQ(
        company.db().rawQuery(QStringLiteral("SELECT id FROM sales WHERE id = ?"), {sale}).size(),
        1);
}

TEST_P(CustomersPageOnBoth, TheSearchLooksAtNameCompanyAndRtnInAnyCaseAndThePhoneAsStored) {
    addCustomer({.name = QStringLiteral("ANA LÓPEZ")});
    addCustomer({.name = QStringLiteral("Pedro"), .company = QStringLiteral("Hotel Ana")});
    addCustomer({.name = QStringLiteral("Con RTN"), .rtn = QStringLiteral("08011990123456")});
    addCustomer({.name = QStringLiteral("Con teléfono"), .phone = QStringLiteral("9801-0801")});
    addCustomer({.name = QStringLiteral("Luis"), .address = QStringLiteral("Col. Kennedy")});
    showPage();
    // The digits open the RTN of one customer and close the phone of another, so both fields have
    // to be searched to get two rows.
    typeSearch(QStringLiteral("0801"));
    EXPECT_EQ(listed(), (QStringList{"Con RTN", "Con teléfono"}));
    // The padding must be trimmed and case ignored. One row matches by its name "ANA LÓPEZ", the
    // other only by its company "Hotel Ana".
    typeSearch(QStringLiteral("  ana "));
    EXPECT_EQ(listed(), (QStringList{"ANA LÓPEZ", "Pedro"}));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("2 en pantalla"));
    typeSearch(QStringLiteral("nadie"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("Nada coincide")));
    // Five customers added plus the default make 6, even while the search lists no row.
    EXPECT_EQ(figures().first(), QStringLiteral("Clientes, Registrados: 6")) << "figures count all";
    // An empty search brings the rows back, which the cell lookups below need in order to find
    // them by name.
    typeSearch(QString());
    EXPECT_EQ(cell("Luis", "Contacto").text, QStringLiteral("—")) << "an address is no contact";
    const AppCell phone = cell("Con teléfono", "Contacto");
    EXPECT_EQ(phone.text, QStringLiteral("9801-0801"));
    // The subtitle under the name carries the RTN with its label here, and the plain company name
    // for Pedro below.
    EXPECT_EQ(cell("Con RTN", "Cliente").subtitle, QStringLiteral("RTN 08011990123456"));
    EXPECT_EQ(cell("Pedro", "Cliente").subtitle, QStringLiteral("Hotel Ana"));
}

// Follows stored values to their wording: price level 2 reads "Mayorista", 4 reads "Especial" and
// a customer without a special price "Normal". A customer stored without credit days reads
// "Contado".
TEST_F(CustomersPageTest, PriceListsCreditTermsAndPointsShowAsStored) {
    addCustomer({.name = QStringLiteral("Mayorista Sol"), .priceLevel = 2, .creditDays = 30});
    addCustomer({.name = QStringLiteral("Especial"),
                 .phone = QStringLiteral("9999-1111"),
                 .address = QStringLiteral("Barrio Abajo"),
                 .points = 120,
                 .priceLevel = 4});
    showPage();
    EXPECT_EQ(cell("Mayorista Sol", "Precio").text, QStringLiteral("Mayorista"));
    EXPECT_TRUE(cell("Mayorista Sol", "Precio").pill);
    EXPECT_EQ(cell("Especial", "Precio").text, QStringLiteral("Especial"));
    EXPECT_EQ(cell(kDefault, "Precio").text, QStringLiteral("Normal"));
    EXPECT_EQ(cell("Mayorista Sol", "Crédito").text, QStringLiteral("30 días"));
    EXPECT_EQ(cell("Especial", "Crédito").text, QStringLiteral("Contado"));
    // Asserted rather than expected, since the next line indexes the first tag and must not run on
    // an empty list.
    ASSERT_EQ(cell("Especial", "Cliente").tags.size(), 1);
    EXPECT_EQ(cell("Especial", "Cliente").tags[0].text, QStringLiteral("120 pts"));
    // This customer has a phone and an address but no company or RTN, so nothing stands under the
    // name; the address goes under the contact instead.
    EXPECT_TRUE(cell("Especial", "Cliente").subtitle.isEmpty());
    EXPECT_EQ(cell("Especial", "Contacto").subtitle, QStringLiteral("Barrio Abajo"));
    ASSERT_EQ(cell(kDefault, "Cliente").tags.size(), 1);
    EXPECT_EQ(cell(kDefault, "Cliente").tags[0].text, QStringLiteral("Genérico"));
    EXPECT_EQ(cell(kDefault, "Cliente").badgeIcon, QStringLiteral("groups"));
    EXPECT_EQ(cell("Especial", "Cliente").badgeIcon, QStringLiteral("person"));
    // mid(2) skips the customer and debt tiles. Levels 2 and 4 both count as special prices,
    // giving 2, and the points are 120 + 0.
    EXPECT_EQ(
        figures().mid(2).join('|').toStdString(),
        "Con precio especial, Mayoristas y distribuidores: 2|Puntos acumulados, Fidelidad: 120");
    // The filter takes level 4 as well as level 2, in spite of its label, and leaves out the
    // default customer with its normal price.
    chooseFilter(QStringLiteral("Mayoristas"));
    EXPECT_EQ(listed(), (QStringList{"Especial", "Mayorista Sol"}));
}

TEST_F(CustomersPageTest, OneHundredTwentyCustomersShowFiftyRowsAtFirst) {
    // Adds 119 customers, which with the default one make 120. The number is padded to three
    // digits, as in "Cliente 007", so that alphabetical and numeric order agree.
    for (int i = 1; i < 120; ++i)
        addCustomer(QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')));
    showPage();
    EXPECT_EQ(figures().first(), QStringLiteral("Clientes, Registrados: 120"));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("120 en pantalla"));
    // The label counts all 120 matches, while the list itself shows only its first 50 rows.
    EXPECT_EQ(page->list()->shownCount(), 50);
}

TEST_P(CustomersPageOnBoth, ANewCustomerIsStoredTrimmedWithItsPriceListAndTerm) {
    showPage();
    withForm([](CustomerForm* form) {
        EXPECT_TRUE(visibleTexts(form).contains(QStringLiteral("Nuevo cliente")));
        // Focus arrives through the event loop, so it is polled instead of read once.
        EXPECT_TRUE(waitUntil([&] { return form->nameField()->hasFocus(); }));
        EXPECT_EQ(selectedOf(form->priceLevels()), QStringLiteral("Normal"));
        EXPECT_EQ(selectedOf(form->creditTerms()), QStringLiteral("Solo contado"));
        QTest::keyClicks(form->nameField(), QStringLiteral("  Hotel Sol  "));
        QTest::keyClicks(form->companyField(), QStringLiteral(" Sol S.A. "));
        QTest::keyClicks(form->phoneField(), QStringLiteral(" 9999-1234"));
        QTest::keyClicks(form->rtnField(), QStringLiteral("0801 "));
        QTest::keyClicks(form->addressField(), QStringLiteral(" Barrio Abajo"));
        chooseSegment(form->priceLevels(), QStringLiteral("Distribuidor"));
        chooseSegment(form->creditTerms(), QStringLiteral("45 días"));
        // Checked before saving, so that a failed click on the segment can be told apart from a
        // failed save.
        EXPECT_EQ(selectedOf(form->creditTerms()), QStringLiteral("45 días"));
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(toastSays(QStringLiteral("Cliente \"Hotel Sol\" creado")));
    EXPECT_EQ(listed(), (QStringList{kDefault, "Hotel Sol"}));
    // The test never learns the new id, so the record is fetched by name. Its fields must come
    // back without the blanks typed around them, with "Distribuidor" stored as level 3 and "45
    // días" as 45.
    const QList<Customer> found = CustomerRepository().firstMatching(QStringLiteral("Hotel"), 1);
    ASSERT_EQ(found.size(), 1);
    const Customer& stored = found[0];
    EXPECT_EQ(stored.company, QStringLiteral("Sol S.A."));
    EXPECT_EQ(stored.phone, QStringLiteral("9999-1234"));
    EXPECT_EQ(stored.rtn, QStringLiteral("0801"));
    EXPECT_EQ(stored.address, QStringLiteral("Barrio Abajo"));
    EXPECT_EQ(stored.priceLevel, 3);
    EXPECT_EQ(stored.creditDays, 45);
    EXPECT_FALSE(stored.isDefault);
}

TEST_P(CustomersPageOnBoth, TwentyCreditDaysAndThePointsSurviveASave) {
    const qint64 id = addCustomer(
        {.name = QStringLiteral("Rosa"), .points = 75, .priceLevel = 2, .creditDays = 20});
    showPage();
    withForm(
        [](CustomerForm* form) {
            EXPECT_TRUE(visibleTexts(form).contains(QStringLiteral("Editar cliente")));
            // A stored term that matches no segment leaves all of them unselected. Saving without
            // touching the control must then keep the 20 days and not replace them with a default
            // choice.
            EXPECT_EQ(selectedOf(form->creditTerms()), QString()) << "20 is no choice";
            EXPECT_EQ(selectedOf(form->priceLevels()), QStringLiteral("Mayorista"));
            typeInto(form->nameField(), QStringLiteral("Rosa Diaz"));
            QTest::mouseClick(form->actionButton(), Qt::LeftButton);
        },
        QStringLiteral("Rosa"));
    EXPECT_TRUE(toastSays(QStringLiteral("Cliente actualizado")));
    // Read by the original id, so this also shows that the save changed the existing record and
    // did not add another.
    const Customer stored = *storedCustomer(id);
    EXPECT_EQ(stored.name, QStringLiteral("Rosa Diaz"));
    EXPECT_EQ(stored.creditDays, 20);
    EXPECT_EQ(stored.priceLevel, 2);
    EXPECT_EQ(stored.points, 75);
    EXPECT_EQ(listed(), (QStringList{kDefault, "Rosa Diaz"}));
}

// Covers two ways of leaving nothing stored: a name of blanks only, which counts as missing and
// keeps the form open, and a valid name in a form that is then closed without saving.
TEST_F(CustomersPageTest, AFormWithoutANameStaysOpenAndWritesNothing) {
    showPage();
    bool stayed = false;
    withForm([&](CustomerForm* form) {
        QTest::keyClicks(form->nameField(), QStringLiteral("   "));
        QTest::keyClicks(form->phoneField(), QStringLiteral("9999-1234"));
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
        // Noted inside the callback, while the form is certain to exist, and checked once withForm
        // has returned.
        stayed = form->isVisible();
    });
    EXPECT_TRUE(stayed);
    // The one customer stored is the company's default one.
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(listed(), QStringList{kDefault});
    withForm([](CustomerForm* form) {
        QTest::keyClicks(form->nameField(), QStringLiteral("Sol"));
        QTest::mouseClick(form->closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(storedCount(), 1) << "Cancelar stores nothing";
}

TEST_P(CustomersPageOnBoth, TheDefaultCustomerIsEditedButNeverDeleted) {
    showPage();
    const Customer walkIn = page->list()->rows().at(0);
    ASSERT_TRUE(walkIn.isDefault);
    EXPECT_EQ(tooltips(page->actionsFor(walkIn)), QStringList{"Editar"});
    // Calls remove directly because the row offers no "Eliminar" to click; the page must refuse by
    // itself and not rely on the hidden action.
    page->remove(walkIn);
    EXPECT_TRUE(toastSays(QStringLiteral("El cliente genérico no se puede eliminar.")));
    withForm(
        [](CustomerForm* form) {
            typeInto(form->nameField(), QStringLiteral("Cliente de mostrador"));
            QTest::mouseClick(form->actionButton(), Qt::LeftButton);
        },
        kDefault);
    EXPECT_TRUE(toastSays(QStringLiteral("Cliente actualizado")));
    const Customer stored = *storedCustomer(*walkIn.id);
    EXPECT_EQ(stored.name, QStringLiteral("Cliente de mostrador"));
    // The mark survives the new name, so the customer's special standing does not hang on being
    // called "Consumidor Final".
    EXPECT_TRUE(stored.isDefault);
}

TEST_P(CustomersPageOnBoth, ACashierSeesOnlyEditarAndCannotDeleteAnyway) {
    const qint64 id = addCustomer(QStringLiteral("Rosa"));
    // Signed in before the page is built, so the page works with the cashier's rights from its
    // first load.
    signInCashier();
    showPage();
    for (const Customer& customer : page->list()->rows())
        EXPECT_EQ(tooltips(page->actionsFor(customer)), QStringList{"Editar"})
            << customer.name.toStdString();
    bool asked = false;
    // Would accept a confirmation if one opened. A page that asked the cashier would thus set the
    // flag and go on with the deletion, failing the checks below.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        asked = true;
        static_cast<AppDialog*>(overlay)->actionButton()->click();
    });
    page->remove(page->list()->rows().at(1));
    EXPECT_TRUE(toastSays(QStringLiteral("Solo un administrador puede eliminar clientes.")));
    // Lets the page finish its reads before the test concludes that no question came.
    settle();
    EXPECT_FALSE(asked);
    // The handler above is still waiting and refers to a local variable, so it must be dropped
    // before a later dialog can trigger it.
    forgetDialogWaits();
    EXPECT_TRUE(storedCustomer(id).has_value());
    EXPECT_EQ(listed(), (QStringList{kDefault, "Rosa"}));
}

TEST_F(CustomersPageTest, WithoutAnyCustomerTheListInvitesToRegisterOne) {
    // Done in SQL because the page refuses to delete the default customer, which would otherwise
    // keep the list from being empty.
    company.db().execute(QStringLiteral("DELETE FROM customers"));
    showPage();
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No hay clientes")));
    EXPECT_EQ(figures().at(1), QStringLiteral("Te deben, Nadie te debe: L 0.00"));
}

TEST_F(CustomersPageTest, ShowingTheModuleAgainClearsTheSearchAndReloads) {
    addCustomer(QStringLiteral("Sol"));
    showPage();
    typeSearch(QStringLiteral("sol"));
    EXPECT_EQ(listed(), QStringList{"Sol"});
    // Stored without telling the page, so Luna can only appear if showing the module makes it read
    // again.
    addCustomer(QStringLiteral("Luna"));
    kActiveModule().set(CustomersPage::kModuleLabel);
    settle();
    EXPECT_TRUE(page->search()->text().isEmpty());
    EXPECT_EQ(listed(), (QStringList{kDefault, "Luna", "Sol"}));
    // The notifier is shared by the whole process, so it is emptied again to keep this module from
    // staying active in later tests.
    kActiveModule().set(QString());
}

TEST_F(CustomersPageTest, FailedLoadsSavesAndDeletionsSayWhyAndKeepTheList) {
    addCustomer(QStringLiteral("Sol"));
    showPage();
    // Renaming the table makes statements on customers fail while its rows survive, so the test
    // can check that the page keeps its list and later put everything back.
    company.db().execute(QStringLiteral("ALTER TABLE customers RENAME TO gone"));
    withForm([](CustomerForm* form) {
        QTest::keyClicks(form->nameField(), QStringLiteral("Luna"));
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo guardar: ")))
        << newestToast().toStdString();
    page->load();
    settle();
    // The load's toast is polled, as it may come after the page has settled.
    EXPECT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo cargar: "));
    })) << newestToast().toStdString();
    EXPECT_EQ(listed(), (QStringList{kDefault, "Sol"})) << "the list stays";
    deleteRow(QStringLiteral("Sol"));
    // The deletion's own toast, under the reload's "No se pudo cargar".
    EXPECT_TRUE(waitUntil([] {
        const QList<ToastHost*> toasts = AppToast::live();
        return std::any_of(toasts.cbegin(), toasts.cend(), [](const ToastHost* toast) {
            return toast->message() ==
                   QStringLiteral("A la base de datos de este negocio le falta una tabla: puede "
                                  "ser de otra versión del programa o estar dañada.");
        });
    })) << "in Spanish, the engine's text left for the log";
    EXPECT_EQ(listed(), (QStringList{kDefault, "Sol"}));
    company.db().execute(QStringLiteral("ALTER TABLE gone RENAME TO customers"));
    // The default customer and Sol are both still there, and Luna, whose save failed, was not
    // stored.
    EXPECT_EQ(storedCount(), 2);
}

TEST_F(CustomersPageTest, AFailedFirstLoadStopsTheBusyBar) {
    company.db().execute(QStringLiteral("ALTER TABLE customers RENAME TO gone"));
    // Built by hand so the test can wait on loading() itself, which has to turn false although the
    // very first read fails.
    page = new CustomersPage;
    host = showHost(page, 1366, 768);
    EXPECT_TRUE(waitUntil([this] { return !page->loading(); }));
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")));
    company.db().execute(QStringLiteral("ALTER TABLE gone RENAME TO customers"));
}

// A TEST_P suite runs nothing until it is instantiated with its parameters.
INSTANTIATE_ON_BOTH_EXECUTORS(CustomersPageOnBoth);
