/*
 * Covers whose name and RTN go on the invoice, and the dialogs where they are chosen. Some tests
 * work on the session alone, with the buyer supplied through the fixture's prompts; others open
 * the real RTN or fiscal choice dialog and operate it from a handler that runs inside its modal
 * loop. A chosen buyer passes from the dialog to the checkout, becomes the cart's customer and may
 * change its prices. Gallery tests repeat the same steps at several window sizes and check that
 * the layout fits.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "data/catalogue/product_repository.h"
#include "data/people/customer_repository.h"
#include "support/ui_helpers.h"
#include "ui/pos/fiscal_choice_dialog.h"
#include "ui/pos/rtn_dialog.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds a customer in memory only, with no id and no row in the database, which is enough for
// lists that are filtered or shown.
Customer withRtn(const QString& name, const QString& rtn) {
    Customer customer;
    customer.name = name;
    customer.rtn = rtn;
    return customer;
}

// Keeps the order of the list, so comparisons also check the order of the results.
QStringList namesOf(const QList<Customer>& customers) {
    QStringList names;
    for (const Customer& customer : customers)
        names.append(customer.name);
    return names;
}

// Types `text` one key at a time, accented letters too.
void typeInto(QWidget* field, const QString& text) {
    for (const QChar letter : text) {
        // The letter travels as the event's text under Key_unknown, so characters such as "í" need
        // no key code of their own. sendEvent delivers at once, so the field holds the whole text
        // on return.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &release);
    }
}

// Runs the RTN dialog over a fresh window of `size`, with `act` inside its loop.
std::optional<Customer> runRtnDialog(const QList<Customer>& customers,
                                     const std::function<void(RtnDialog&)>& act,
                                     QSize size = {1366, 768}) {
    auto* host = new QWidget;
    showHost(host, size.width(), size.height());
    // Registered before ask, which does not return until the dialog closes; the handler is the
    // only chance to act on it.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<RtnDialog*>(overlay);
        act(*dialog);
        // Closes the dialog if act left it open, since ask would otherwise keep waiting. A dialog
        // that act has already completed keeps its result.
        if (dialog->isVisible())
            dialog->reject();
    });
    // value(1) gives a default customer when the list has fewer than two entries, so callers
    // passing an empty list hand over a blank RTN. With the gallery's list it is the second
    // customer's, reduced to digits.
    const std::optional<Customer> chosen =
        RtnDialog::ask(host, customers, CustomerRepository::limpiarRtn(customers.value(1).rtn));
    closeAllWindows();
    return chosen;
}

}  // namespace

TEST(PosRtn, TheInvoiceIsMadeOutToTheRtnBuyerElseTheCustomer) {
    SellingFixture f;
    f.session().load();
    EXPECT_EQ(f.session().checkout().buyer().name, QStringLiteral("Consumidor Final"));
    EXPECT_TRUE(f.session().checkout().buyer().rtn.isEmpty());

    const Customer buyer =
        f.addCustomer(QStringLiteral("Ferretería Sol"), 1, QStringLiteral("0801-1990-123456"));
    // The prompt will answer with this buyer when askRtn is called, so it has to be set first.
    f.prompts.rtnBuyer = buyer;
    f.session().checkout().askRtn();
    EXPECT_EQ(f.session().checkout().rtn(), QStringLiteral("08011990123456")) << "digits only";
    EXPECT_EQ(f.session().checkout().buyer().name, QStringLiteral("Ferretería Sol"));
    EXPECT_EQ(f.session().cart().customer()->id, buyer.id)
        << "the buyer is the sale's customer too";
    // Removing the RTN clears only the checkout's own copy. The customer stays on the sale, so the
    // buyer's RTN is read from there, with its dashes as stored.
    f.session().checkout().removeRtn();
    EXPECT_TRUE(f.session().checkout().rtn().isEmpty());
    EXPECT_EQ(f.session().checkout().buyer().rtn, QStringLiteral("0801-1990-123456"))
        << "falls back to the customer's stored RTN";
}

TEST(PosRtn, ABuyerOfAnotherPriceLevelRepricesTheCart) {
    SellingFixture f;
    Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    product.price2 = 90;
    ProductRepository().update(product);
    f.session().load();
    f.session().cart().put(CartLine(product), false);
    // The buyer is of price level 2, so the line goes from 100 to price2, 90, and the cashier is
    // told of the change.
    f.prompts.rtnBuyer = f.addCustomer(QStringLiteral("Mayoreo SA"), 2, QStringLiteral("1234"));
    f.session().checkout().askRtn();
    EXPECT_DOUBLE_EQ(f.session().cart().total(), 90);
    EXPECT_EQ(f.prompts.infos.last(), QStringLiteral("Precios ajustados a Mayorista"));
}

TEST(PosRtn, TheSearchFindsByNameOrDigitsAndNeverShowsCustomersWithoutRtn) {
    // The first and last entries have no usable RTN, one empty and one of blanks, and must not
    // appear even when the search is empty.
    const QList<Customer> customers = {
        withRtn(QStringLiteral("Consumidor Final"), {}),
        withRtn(QStringLiteral("Ana López"), QStringLiteral("0801-1990-12345")),
        withRtn(QStringLiteral("Beto Ruiz"), QStringLiteral("05019876543210")),
        withRtn(QStringLiteral("Sin Rtn"), QStringLiteral("  "))};
    struct Case {
        const char* search;
        QStringList names;
    };
    // Names match whatever the case, and digits match anywhere in the RTN: "8765" lies in the
    // middle of 05019876543210.
    const QList<Case> cases = {{"", {"Ana López", "Beto Ruiz"}},
                               {"ANA", {"Ana López"}},
                               {"1990", {"Ana López"}},
                               {"8765", {"Beto Ruiz"}},
                               {"zzz", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(RtnDialog::filtrar(customers, QString::fromUtf8(c.search))), c.names)
            << c.search;
}

TEST(PosRtn, RegisteringTakesTheSearchAndGuidesTheDigits) {
    SellingFixture f;
    struct Case {
        const char* search;
        const char* rtn;
        const char* name;
        const char* guide;
    };
    // A search made of digits goes to the RTN field; "Juan 123" contains digits but goes whole to
    // the name. The first case has 13 digits, which the guide counts without forbidding the
    // registration.
    const QList<Case> cases = {{"0801199012345", "0801199012345", "",
                                "Un RTN hondureño tiene 14 dígitos; llevás 13. Se registra igual."},
                               {"Juan 123", "", "Juan 123", "Un RTN hondureño tiene 14 dígitos."},
                               {"08011990123456", "08011990123456", "", "Son 14 dígitos."}};
    for (const Case& c : cases) {
        runRtnDialog({}, [&](RtnDialog& dialog) {
            QTest::keyClicks(dialog.searchField(), QString::fromUtf8(c.search));
            QTest::mouseClick(dialog.registerButton(), Qt::LeftButton);
            EXPECT_TRUE(dialog.registering());
            EXPECT_EQ(dialog.rtnField()->text(), QString::fromUtf8(c.rtn)) << c.search;
            EXPECT_EQ(dialog.nameField()->text(), QString::fromUtf8(c.name)) << c.search;
            EXPECT_EQ(dialog.guideLabel()->text(), QString::fromUtf8(c.guide)) << c.search;
        });
    }
}

TEST(PosRtn, SavingAsksForTheRtnFirstThenTheNameAndRenamesAKnownRtn) {
    SellingFixture f;
    // Stored with dashes while the dialog is given digits only, so the save must recognise both as
    // the same RTN.
    f.addCustomer(QStringLiteral("Viejo Nombre"), 1, QStringLiteral("0801-1990-123456"));
    const std::optional<Customer> chosen = runRtnDialog({}, [&](RtnDialog& dialog) {
        QTest::mouseClick(dialog.registerButton(), Qt::LeftButton);
        // Saving with both fields empty reports only the RTN; the missing name is reported once
        // the RTN is there.
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.errorLabel()->text(), QStringLiteral("Falta el RTN."));
        QTest::keyClicks(dialog.rtnField(), QStringLiteral("08011990123456"));
        EXPECT_TRUE(dialog.errorLabel()->text().isEmpty()) << "a change clears the error";
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.errorLabel()->text(),
                  QStringLiteral("Falta el nombre o la razón social."));
        QTest::keyClicks(dialog.nameField(), QStringLiteral("ferreteria nueva"));
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, QStringLiteral("ferreteria nueva"));
    // Looking the RTN up finds the new name, so the existing customer was renamed.
    EXPECT_EQ(CustomerRepository().findByRtn(QStringLiteral("08011990123456"))->name,
              QStringLiteral("ferreteria nueva"));
}

TEST(PosRtn, TheBuyerIsRegisteredExactlyAsTypedTrimmedOnly) {
    SellingFixture f;
    // Two blanks in front and one behind. The field must keep them while typing, and they go only
    // when the buyer is saved.
    const QString typed = QStringLiteral("  Ferretería López S. de R.L. ");
    const std::optional<Customer> chosen = runRtnDialog({}, [&](RtnDialog& dialog) {
        QTest::mouseClick(dialog.registerButton(), Qt::LeftButton);
        QTest::keyClicks(dialog.rtnField(), QStringLiteral("08011999123456"));
        // Typed with typeInto because the name has accented letters.
        typeInto(dialog.nameField(), typed);
        EXPECT_EQ(dialog.nameField()->text(), typed) << "no word is capitalised while typing";
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, QStringLiteral("Ferretería López S. de R.L."));
    EXPECT_EQ(chosen->rtn, QStringLiteral("08011999123456"));
    EXPECT_EQ(CustomerRepository().findByRtn(QStringLiteral("08011999123456"))->name,
              QStringLiteral("Ferretería López S. de R.L."));
}

TEST(PosRtn, TheFiscalChoiceSwitchesTheSaleAndShootsBothModes) {
    SellingFixture f;
    f.session().load();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        // The session is shared by the shots, so customer and invoice mode are set back before
        // each one; the texts expected below depend on both.
        f.session().cart().setCustomer(std::nullopt);
        f.session().checkout().setFiscalInvoice(true);
        auto* host = new QWidget;
        showHost(host, size.width(), size.height());
        FiscalChoiceDialog dialog(host, f.session().checkout());
        whenDialogOpens([&](AppModalOverlay*) {
            EXPECT_EQ(dialog.rtnLink()->text(), QStringLiteral("Agregar RTN del cliente"));
            settleLayouts();
            expectFitsAndSave(&dialog, galleryDir() + QStringLiteral("/pos-fiscal-invoice-") + suffix);
            // The first click turns the invoice into a plain ticket and the second turns it back.
            // The checkout changes at once, with the dialog still open.
            QTest::mouseClick(dialog.officialSwitch(), Qt::LeftButton);
            EXPECT_FALSE(f.session().checkout().fiscalInvoice());
            EXPECT_TRUE(dialog.ticketLine()->isVisible());
            EXPECT_EQ(FiscalChoiceDialog::buttonLabel(f.session().checkout()),
                      QStringLiteral("Sin valor fiscal"));
            settleLayouts();
            expectFitsAndSave(&dialog, galleryDir() + QStringLiteral("/pos-fiscal-ticket-") + suffix);
            QTest::mouseClick(dialog.officialSwitch(), Qt::LeftButton);
            EXPECT_EQ(FiscalChoiceDialog::buttonLabel(f.session().checkout()),
                      QStringLiteral("Factura CAI"));
            // Ends the modal loop, so that run returns and the next size can begin.
            dialog.reject();
        });
        dialog.run();
        closeAllWindows();
    });
}

TEST(PosRtn, ALongBuyerNameIsShortenedWithAnEllipsisAndShownWholeOnHover) {
    SellingFixture f;
    f.session().load();
    f.session().checkout().setFiscalInvoice(true);
    const QString name = QStringLiteral("Distribuidora de Repuestos y Accesorios Beto Ruiz y "
                                        "Asociados S. de R.L.");
    f.session().cart().setCustomer(withRtn(name, QStringLiteral("05019876543210")));
    // The full text the link stands for. It is too long for the dialog at the sizes shot, so the
    // visible text must be a cut version of it.
    const QString whole = QStringLiteral("RTN 05019876543210 · ") + name;
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        auto* host = new QWidget;
        showHost(host, size.width(), size.height());
        FiscalChoiceDialog dialog(host, f.session().checkout());
        whenDialogOpens([&](AppModalOverlay*) {
            settleLayouts();
            EXPECT_EQ(dialog.rtnLinkText(), whole);
            const QString shown = dialog.rtnLink()->text();
            EXPECT_TRUE(shown.endsWith(u'…')) << shown.toStdString();
            // chopped(1) takes off the ellipsis, and what remains must be the beginning of the
            // full text, so shortening happens only at the end.
            EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
            EXPECT_EQ(dialog.rtnLink()->toolTip(), whole);
            expectFitsAndSave(&dialog, galleryDir() + QStringLiteral("/pos-fiscal-long-buyer-") + suffix);
            dialog.reject();
        });
        dialog.run();
        closeAllWindows();
    });
}

TEST(PosRtn, GalleryOfBothModes) {
    const QList<Customer> customers = {
        withRtn(QStringLiteral("Consumidor Final"), {}),
        withRtn(QStringLiteral("Ana López"), QStringLiteral("0801-1990-12345")),
        withRtn(QStringLiteral("Distribuidora Beto Ruiz y Asociados S. de R.L."),
                QStringLiteral("05019876543210"))};
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        runRtnDialog(
            customers,
            [&](RtnDialog& dialog) {
                // Three customers are given but two rows shown, because the first has no RTN.
                EXPECT_EQ(dialog.rows().size(), 2);
                settleLayouts();
                expectFitsAndSave(&dialog, galleryDir() + QStringLiteral("/pos-rtn-search-") + suffix);
                // Ten digits, fewer than the fourteen of a full RTN, so the registration form is
                // pictured with an unfinished number.
                QTest::keyClicks(dialog.searchField(), QStringLiteral("0801199012"));
                QTest::mouseClick(dialog.registerButton(), Qt::LeftButton);
                settleLayouts();
                expectFitsAndSave(&dialog, galleryDir() + QStringLiteral("/pos-rtn-new-") + suffix);
            },
            size);
    });
}
