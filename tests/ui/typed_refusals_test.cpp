// What the user types that cannot be used, across the program: every row
// types it where a user would, asks to store it, reads the sentence shown and
// checks that what was stored before is all there is.

#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "core/loyalty_config.h"
#include "data/cash/register_repository.h"
#include "data/company/local_db.h"
#include "data/people/loyalty_service.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "printing/ticket_logo.h"
#include "selling/cart_line.h"
#include "support/layout_check.h"
#include "support/png_bytes.h"
#include "support/selling_fixture.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_close_card.h"
#include "ui/caja/caja_open_card.h"
#include "ui/caja/caja_page.h"
#include "ui/caja/movement_dialog.h"
#include "ui/config/configuracion_page.h"
#include "ui/config/fidelidad_card.h"
#include "ui/invoice_designer/ticket_designer_page.h"
#include "ui/pos/checkout_dialog.h"
#include "ui/pos/closed_register_gate.h"
#include "ui/pos/opening_cash_dialog.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/text/app_label.h"
#include "ui/users/user_form.h"
#include "ui/users/users_page.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Shared by the money rows below. The test compares with endsWith, so words put in front of this
// sentence are allowed but nothing may follow it.
const QString kTooMuch = QStringLiteral("El monto no puede pasar de L 99,999,999.99.");

// What one attempt showed and left behind.
struct Seen {
    // Every place the refusal was read: under the field, a toast, a status line.
    QStringList sentences;
    // What was stored before is still all there is.
    bool keptStored = false;
};

// One row of the table: the test passes `typed` to `attempt`, then expects each sentence that
// comes back to end with `sentence`. `where` only labels a failure.
struct Refusal {
    const char* where;
    QString typed;
    QString sentence;
    std::function<Seen(const QString& typed)> attempt;
};

void signInAdmin() {
    // A failed ASSERT returns from this helper only; the attempt that called it carries on.
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
}

qint64 countOf(const QString& sql) {
    const Rows rows = LocalDb::instance().database().rawQuery(sql);
    // No rows gives -1, so a query that returned nothing cannot be mistaken for a count of 0. The
    // first column is taken whatever its name, which lets callers write COUNT or MAX without an
    // alias.
    return rows.isEmpty() ? -1 : rows.first().values().value(0).toLongLong();
}

bool noMovements() {
    // The repository is asked for movements since a moment, so a date far in the past stands for
    // all of them. The empty time means midnight.
    return RegisterRepository().movementsSince(QDateTime(QDate(2000, 1, 1), {})).isEmpty();
}

// Waits for the state to load and the layout to settle, because the attempts click real positions
// on the page. A register that should show as open has to be opened before this call.
CajaPage* shownCaja() {
    auto* page = new CajaPage;
    showHost(page, 1366, 768);
    EXPECT_TRUE(waitUntil([page] { return !page->state().loading(); }));
    settleLayouts();
    return page;
}

PosScreen* shownPos() {
    auto* screen = new PosScreen;
    showHost(screen, 1366, 768);
    EXPECT_TRUE(waitUntil([screen] { return !screen->session().loading(); }));
    return screen;
}

ConfiguracionPage* shownConfig() {
    // The page is given two callbacks that do nothing: one answers false, the other ignores the
    // value it gets.
    auto* page = new ConfiguracionPage({[] { return false; }, [](bool) {}});
    showHost(page, 1366, 768);
    settleLayouts();
    return page;
}

// Finds a field by the exact text of its label, among visible inputs only. A field that is shown
// after some switch is turned on must therefore be looked up after the switch. With no match it
// records a failure and returns null.
QLineEdit* configField(ConfiguracionPage* page, const QString& label) {
    for (AppInput* input : page->findChildren<AppInput*>())
        if (input->isVisible() && input->label() && input->label()->text() == label)
            return input->field();
    ADD_FAILURE() << "no field " << label.toStdString();
    return nullptr;
}

// One product is enough for both pickers. Price 25 and cost 20 differ on purpose of use: one
// picker is given a function that returns the cost. The code ARR-1 is how a row is found again.
QList<PickerProduct> pickerCatalogue() {
    PickerProduct rice;
    rice.id = 1;
    rice.code = QStringLiteral("ARR-1");
    rice.name = QStringLiteral("Arroz");
    rice.unit = QStringLiteral("lb");
    rice.price = 25;
    rice.cost = 20;
    rice.stock = 50;
    return {rice};
}

// A movement typed into the dialog that "label" opens on the cash desk.
Seen movementAttempt(const QString& label, const QString& typed) {
    TempCompany company;
    signInAdmin();
    // Movements are made on an open register, so it is opened with 0 before the page loads and
    // shows its buttons.
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 0);
    CajaPage* page = shownCaja();
    Seen seen;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<MovementDialog*>(overlay);
        retypeField(dialog->amountField(), typed);
        // Read before the button is clicked: the error has to appear from typing alone.
        seen.sentences << errorUnder(dialog->amountField());
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for the amount to be fixed";
        // The dialog is still open after a refusal, so it is closed by hand to let the click that
        // opened it finish.
        dialog->closeButton()->click();
    });
    QTest::mouseClick(buttonWithText(page, label), Qt::LeftButton);
    seen.keptStored = noMovements();
    return seen;
}

// The payment dialog of a cart of one product, opened with F12; `act` types
// into it and tells what it shows.
Seen checkoutAttempt(const std::function<QStringList(CheckoutDialog&)>& act,
                     const std::function<bool(CheckoutDialog&)>& dialogKept) {
    SellingFixture f;
    f.signInAdmin();
    f.openRegister();
    const Product product = f.addProduct(QStringLiteral("A"), 115, 10);
    PosScreen* screen = shownPos();
    screen->session().cart().put(CartLine(product), false);
    Seen seen;
    // Starts false and is set only inside the handler, so a payment dialog that never opened makes
    // the attempt fail instead of passing with no sales.
    bool kept = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = dynamic_cast<CheckoutDialog*>(overlay);
        ASSERT_TRUE(dialog);
        // `act` types and collects the sentences before the action button is clicked, so they are
        // what the dialog shows while the cashier is still typing.
        seen.sentences = act(*dialog);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        // Worked out before closing: the click on the action button must have left the dialog
        // open, and the caller's own condition must hold on it.
        kept = dialog->isVisible() && dialogKept(*dialog);
        dialog->closeButton()->click();
    });
    QTest::keyClick(screen->searchBox(), Qt::Key_F12);
    // Both halves are needed. An empty sales table alone would also be found if the dialog had
    // closed without charging.
    seen.keptStored = kept && countOf(QStringLiteral("SELECT COUNT(*) FROM sales")) == 0;
    return seen;
}

// The settings page with `label` typed, after "Guardar cambios"; `before`
// switches on what the field needs.
Seen configAttempt(const QString& label, const QString& typed,
                   const std::function<void(ConfiguracionPage*)>& before = {}) {
    TempCompany company;
    signInAdmin();
    // Both stores are read before anything is typed, because one button saves the business and the
    // loyalty settings together.
    const Business stored = BusinessRepository().get();
    const LoyaltyConfig loyalty = LoyaltyService::instance().get();
    ConfiguracionPage* page = shownConfig();
    if (before)
        before(page);
    // A valid change to another field. If the refusal stopped only its own field, the name would
    // become "Otro" and the comparison below would fail; so this checks that one bad field holds
    // back the whole save.
    retypeField(configField(page, QStringLiteral("Nombre del negocio")), QStringLiteral("Otro"));
    // Looked up after `before` has run, since configField sees only visible inputs.
    QLineEdit* field = configField(page, label);
    retypeField(field, typed);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    Seen seen;
    // Both places are collected and the test checks each one, so the error under the field and the
    // toast must both end with the sentence.
    seen.sentences << errorUnder(field) << newestToast();
    const Business after = BusinessRepository().get();
    const LoyaltyConfig loyaltyAfter = LoyaltyService::instance().get();
    // `enabled` is compared too, because `before` may have flipped the loyalty switch on the page:
    // that change must stay unsaved along with the rest. The last condition asks that the wrong
    // text is still in the field.
    seen.keptStored = after.name == stored.name && after.taxRate == stored.taxRate &&
                      loyaltyAfter.enabled == loyalty.enabled &&
                      loyaltyAfter.pointValue == loyalty.pointValue && field->text() == typed;
    return seen;
}

// Holds what the rows share beyond a company: the answer given to the file chooser, a temporary
// folder, and the cleaning of static state that would otherwise leak into the next test.
class TypedRefusals : public ::testing::Test {
protected:
    void SetUp() override {
        applyKitTheme(false);
        // The answer is read from `picked_` each time the chooser is asked, not when this is set,
        // so a row can choose its file later.
        FileChooser::answerForTesting([this](const QString&) { return picked_; });
    }
    void TearDown() override {
        // Windows go first, while the chooser, the logo and the session they may use are still in
        // place.
        closeAllWindows();
        // The earlier callback holds `this`; replacing it with an empty one keeps it from being
        // called after the fixture is destroyed.
        FileChooser::answerForTesting({});
        // The logo lives in static members, so one left by a test would show up in the next.
        // prepare() works in the background and is waited for, so no work is left running.
        TicketLogo::bytes.clear();
        TicketLogo::enabled = false;
        TicketLogo::prepare().waitForFinished();
        AuthService::instance().logout();
    }

    // A member and not a free function because the logo row needs `folder_` and `picked_`.
    QList<Refusal> refusals();

    QTemporaryDir folder_;
    QString picked_;
};

QList<Refusal> TypedRefusals::refusals() {
    // One cent over the limit of 99,999,999.99, so these rows test the exact edge and not just a
    // huge number.
    const QString hundredMillion = QStringLiteral("100,000,000.00");
    return {
        {"Caja · Otro ingreso", hundredMillion, kTooMuch,
         [](const QString& typed) {
             return movementAttempt(QStringLiteral("Otro ingreso"), typed);
         }},
        {"Caja · Registrar gasto", QStringLiteral("99999999999"), kTooMuch,
         [](const QString& typed) {
             // Typed with no separators, to see that the plain spelling gets the same sentence as
             // the grouped one.
             return movementAttempt(QStringLiteral("Registrar gasto"), typed);
         }},
        {"Caja · Abrir caja (efectivo inicial)", hundredMillion, kTooMuch,
         [](const QString& typed) {
             TempCompany company;
             signInAdmin();
             CajaPage* page = shownCaja();
             QLineEdit* field = page->openCard()->floatField();
             retypeField(field, typed);
             QTest::mouseClick(page->openCard()->openButton(), Qt::LeftButton);
             // Refused beside the field, before anything is asked of the register.
             Seen seen;
             seen.sentences << errorUnder(field);
             // Checks that the refusal is told in one place only: under the field, with no toast.
             EXPECT_EQ(newestToast(), QString());
             seen.keptStored = !RegisterRepository().hasOpen();
             return seen;
         }},
        {"Caja · Cerrar caja (efectivo contado)", hundredMillion, kTooMuch,
         [](const QString& typed) {
             TempCompany company;
             signInAdmin();
             // There must be an open register to close; it starts with 100.
             RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 100);
             CajaPage* page = shownCaja();
             QLineEdit* field = page->closeCard()->countField();
             retypeField(field, typed);
             Seen seen;
             seen.sentences << errorUnder(field);
             QTest::mouseClick(page->closeCard()->closeButton(), Qt::LeftButton);
             // In this form the refusal is expected twice, under the field while typing and in a
             // toast after the click, and the test checks both.
             seen.sentences << newestToast();
             // The condition is the reverse of the opening rows: here the stored state is an open
             // register, and a refused count must leave it open.
             seen.keptStored = RegisterRepository().hasOpen();
             return seen;
         }},
        {"POS · Abrir caja", hundredMillion, kTooMuch,
         [](const QString& typed) {
             SellingFixture f;
             f.signInAdmin();
             PosScreen* screen = shownPos();
             Seen seen;
             whenDialogOpens([&](AppModalOverlay* overlay) {
                 auto* dialog = static_cast<OpeningCashDialog*>(overlay);
                 retypeField(dialog->field(), typed);
                 // Confirms with Return as well as with the button below, since either could open
                 // the register. The sentence is read between the two.
                 QTest::keyClick(dialog->field(), Qt::Key_Return);
                 seen.sentences << errorUnder(dialog->field());
                 QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
                 EXPECT_TRUE(dialog->isVisible());
                 dialog->closeButton()->click();
             });
             QTest::mouseClick(screen->gate()->openButton(), Qt::LeftButton);
             seen.keptStored = !RegisterRepository().hasOpen();
             return seen;
         }},
        {"Cobrar · Monto recibido", hundredMillion, kTooMuch,
         [](const QString& typed) {
             // The first function types and reports both the line under the field and the status
             // title; the second asks that the action button is disabled. The click made in
             // between by checkoutAttempt must then do nothing.
             return checkoutAttempt(
                 [&typed](CheckoutDialog& dialog) {
                     retypeField(dialog.receivedField(), typed);
                     return QStringList{errorUnder(dialog.receivedField()),
                                        dialog.state().statusTitle()};
                 },
                 [](CheckoutDialog& dialog) { return !dialog.actionButton()->isEnabled(); });
         }},
        {"Cobrar · Tarjeta, últimos 4 dígitos", QStringLiteral("12ab"),
         QStringLiteral("Escribí solo los 4 números del final."),
         [](const QString& typed) {
             return checkoutAttempt(
                 [&typed](CheckoutDialog& dialog) {
                     QTest::mouseClick(dialog.methodButton(CheckoutDialogState::kCard),
                                       Qt::LeftButton);
                     // Sent key by key, so each character meets the field's own filter as it would
                     // from a keyboard.
                     QTest::keyClicks(dialog.last4Field(), typed);
                     // This error has its own label, found by object name. If it is absent or
                     // hidden the result is an empty text, which does not end with the sentence,
                     // so the row fails.
                     auto* line = dialog.findChild<AppLabel*>(QStringLiteral("last4Error"));
                     return QStringList{line && line->isVisible() ? line->text() : QString()};
                 },
                 [](CheckoutDialog& dialog) {
                     // Of "12ab" the two digits stay and the letters are dropped. Two digits are
                     // not four, so the button must stay disabled.
                     return dialog.last4Field()->text() == QStringLiteral("12") &&
                            !dialog.actionButton()->isEnabled();
                 });
         }},
        {"Config · ISV (%)", QStringLiteral("abc"),
         QStringLiteral("El ISV tiene que ser un número de 0 a 100, como 15."),
         [](const QString& typed) { return configAttempt(QStringLiteral("ISV (%)"), typed); }},
        {"Config · Valor del punto", hundredMillion, kTooMuch,
         [](const QString& typed) {
             return configAttempt(QStringLiteral("Valor del punto en L (ej. 1)"), typed,
                                  [](ConfiguracionPage* page) {
                                      auto* card = page->findChild<FidelidadCard*>();
                                      // The point value can be typed only once loyalty is switched
                                      // on, so the switch is clicked before the field is looked
                                      // up.
                                      QTest::mouseClick(card->findChild<AppSwitch*>(),
                                                        Qt::LeftButton);
                                  });
         }},
        {"Usuarios · Nombre completo (pegado)", QString(4999, u'a'),
         QStringLiteral("El nombre no puede pasar de 60 caracteres."),
         [](const QString& typed) {
             TempCompany company;
             signInAdmin();
             auto* page = new UsersPage;
             showHost(page, 1366, 768);
             settleLayouts();
             Seen seen;
             whenDialogOpens([&](AppModalOverlay* overlay) {
                 auto* form = qobject_cast<UserForm*>(overlay);
                 ASSERT_TRUE(form);
                 // Pasted, because a paste delivers all 4999 letters at once and not one key at a
                 // time. The field needs the focus to receive the shortcut.
                 QApplication::clipboard()->setText(typed);
                 form->nameField()->setFocus();
                 QTest::keySequence(form->nameField(), QKeySequence::Paste);
                 seen.sentences << errorUnder(form->nameField());
                 // The other fields get valid values so that the form can be saved: this row is
                 // about a name that is cut, not a form that is refused.
                 retypeField(form->usernameField(), QStringLiteral("largo"));
                 retypeField(form->pinField(), QStringLiteral("482915"));
                 QTest::mouseClick(form->actionButton(), Qt::LeftButton);
             });
             QTest::mouseClick(buttonWithText(page, QStringLiteral("Nuevo usuario")),
                               Qt::LeftButton);
             // Unlike the other rows, something is stored here. The 4999 letters must end up as a
             // name of exactly 60: the longest name in the table has 60 characters, and one user
             // has the first 60 of those typed.
             seen.keptStored =
                 countOf(QStringLiteral("SELECT MAX(LENGTH(name)) FROM users")) == 60 &&
                 countOf(QStringLiteral("SELECT COUNT(*) FROM users WHERE name = '") +
                         typed.left(60) + u'\'') == 1;
             return seen;
         }},
        {"Diseño del ticket · Logo", QStringLiteral("notas.png (texto)"),
         QStringLiteral("No pude leer esa imagen. Probá con un PNG o un JPG."),
         [this](const QString&) {
             TempCompany company;
             signInAdmin();
             // A good logo is stored first, so there is something for the refusal to preserve. The
             // wait makes sure it is saved before it is read back.
             const QFuture<void> first = TicketLogo::setImage(smallLogoPng());
             EXPECT_TRUE(waitUntil([&first] { return first.isFinished(); }));
             // Both copies are remembered, the one in the database and the one in memory, since a
             // bad image could replace either.
             const QString stored = LocalDb::instance().getMeta(QStringLiteral("ticket_logo_png"));
             const QByteArray shown = TicketLogo::bytes;
             // A text file with an image's extension: the name looks right and only reading the
             // contents can tell that it is not an image.
             picked_ = folder_.filePath(QStringLiteral("notas.png"));
             QFile text(picked_);
             EXPECT_TRUE(text.open(QIODevice::WriteOnly));
             text.write("esto no es una imagen");
             text.close();
             auto* page = new TicketDesignerPage([] {});
             showHost(page, 1366, 768);
             settleLayouts();
             QTest::mouseClick(buttonWithText(page, QStringLiteral("Cambiar")), Qt::LeftButton);
             // The image is handled in the background, so the message is final only when the page
             // has stopped processing.
             EXPECT_TRUE(waitUntil([page] { return !page->processing(); }));
             Seen seen;
             seen.sentences << page->logoMessage();
             // The first condition guards the other two: if no logo had been stored at all, two
             // empty values would compare equal and pass.
             seen.keptStored =
                 !stored.isEmpty() &&
                 LocalDb::instance().getMeta(QStringLiteral("ticket_logo_png")) == stored &&
                 TicketLogo::bytes == shown;
             return seen;
         }},
        {"Elegir producto · Precio unitario", hundredMillion, kTooMuch,
         [](const QString& typed) {
             // The picker gets its products from a list, so a bare widget is enough and this row
             // needs no company or sign-in.
             auto* host = new QWidget;
             showHost(host, 1366, 768);
             Seen seen;
             // Set before pick() is called at the end, because pick() returns only when the dialog
             // has closed and this handler is what closes it.
             whenDialogOpens([&](AppModalOverlay* overlay) {
                 auto* dialog = static_cast<ProductPickerDialog*>(overlay);
                 // A product has to be chosen first, so that the bad price is the only thing that
                 // can keep the dialog open.
                 QTest::mouseClick(dialog->matchRows().first(), Qt::LeftButton);
                 retypeField(dialog->unitPrice(), typed);
                 seen.sentences << errorUnder(dialog->unitPrice());
                 // Return in the quantity field tries to accept the dialog; the price beside it
                 // must still hold it back.
                 QTest::keyClick(dialog->quantity(), Qt::Key_Return);
                 EXPECT_TRUE(dialog->isVisible());
                 dialog->closeButton()->click();
             });
             // An empty result means no product was picked. A dialog that accepted the price would
             // return one and make this false.
             seen.keptStored =
                 !ProductPickerDialog::pick(host, productLookupFromList(pickerCatalogue()),
                                            QStringLiteral("Precio"), {}, true);
             return seen;
         }},
        {"Agregar productos · Precio", hundredMillion, kTooMuch,
         [](const QString& typed) {
             auto* host = new QWidget;
             showHost(host, 1366, 768);
             // Built here and not by a static function, so the handler works on `picker` itself
             // and ignores the overlay it is given.
             MultiItemPicker picker(
                 host, pickerCatalogue(), {},
                 {QStringLiteral("Agregar productos a la compra"), QString(),
                  QStringLiteral("Costo compra"), QStringLiteral("Costo actual")},
                 [](const PickerProduct& p) { return p.cost; });
             Seen seen;
             whenDialogOpens([&](AppModalOverlay*) {
                 QTest::mouseClick(picker.rowFor(QStringLiteral("ARR-1")), Qt::LeftButton, {},
                                   QPoint(120, 12));
                 QTest::qWait(5);  // the rows are drawn again with the fields of the chosen one
                 // The row is asked for again after the wait, because choosing it redraws the
                 // rows; a pointer taken before the click could belong to a row that is gone.
                 auto* price = picker.rowFor(QStringLiteral("ARR-1"))
                                   ->findChild<QLineEdit*>(QStringLiteral("price"));
                 ASSERT_TRUE(price);
                 retypeField(price, typed);
                 // This picker tells the refusal on its action button, so the button's text is the
                 // sentence.
                 seen.sentences << picker.actionButton()->text();
                 QTest::mouseClick(picker.actionButton(), Qt::LeftButton);
                 EXPECT_TRUE(picker.isVisible());
                 picker.closeButton()->click();
             });
             // run() comes first in the expression and waits for the handler to close the dialog;
             // only then does result() have its final value. Closing must give false and an empty
             // list.
             seen.keptStored = !picker.run() && picker.result().isEmpty();
             return seen;
         }},
    };
}

}  // namespace

TEST_F(TypedRefusals, EachFieldRefusesWithItsSentenceAndStoresNothing) {
    for (const Refusal& r : refusals()) {
        SCOPED_TRACE(r.where);
        const Seen seen = r.attempt(r.typed);
        // The loop below would pass over an empty list without checking anything, so an attempt
        // that read no sentence is stopped here.
        ASSERT_FALSE(seen.sentences.isEmpty());
        // A toast after a failed save starts with the page's own words.
        for (const QString& sentence : seen.sentences)
            EXPECT_TRUE(sentence.endsWith(r.sentence)) << sentence.toStdString();
        EXPECT_TRUE(seen.keptStored);
        // TearDown runs once for the whole table, so each row cleans up here, or the next one
        // would start with open windows and a signed-in user.
        closeAllWindows();
        AuthService::instance().logout();
    }
}

TEST_F(TypedRefusals, TheMostAMoneyFieldTakesIsStoredAndOneCentMoreIsNot) {
    // The two sides of the limit, one cent apart: the first must be stored and the second refused.
    const struct {
        const char* typed;
        bool stored;
    } cases[] = {{"99,999,999.99", true}, {"100,000,000.00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new company for each amount, so the movement stored by the first case is not counted
        // in the second.
        TempCompany company;
        signInAdmin();
        RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 0);
        CajaPage* page = shownCaja();
        QString action;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = static_cast<MovementDialog*>(overlay);
            retypeField(dialog->amountField(), QString::fromLatin1(c.typed));
            // Read before the click, as an accepted amount closes the dialog.
            action = dialog->actionButton()->text();
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
            // An accepted amount has closed the dialog by now; a refused one leaves it open and it
            // must be closed here.
            if (dialog->isVisible())
                dialog->closeButton()->click();
        });
        QTest::mouseClick(buttonWithText(page, QStringLiteral("Otro ingreso")), Qt::LeftButton);
        const QList<CashMovement> stored =
            RegisterRepository().movementsSince(QDateTime(QDate(2000, 1, 1), {}));
        if (c.stored) {
            // The button repeats the amount as it was understood, so this checks the reading of
            // the separators as well as the limit.
            EXPECT_EQ(action, QStringLiteral("Registrar ingreso · L 99,999,999.99"));
            ASSERT_EQ(stored.size(), 1);
            // The amount is a double, so it is compared with a tolerance of a few rounding steps
            // and not bit by bit.
            EXPECT_DOUBLE_EQ(stored.first().amount, 99'999'999.99);
        } else {
            EXPECT_EQ(action, QStringLiteral("Revisá el monto"));
            EXPECT_TRUE(stored.isEmpty());
        }
        closeAllWindows();
        AuthService::instance().logout();
    }
}

TEST_F(TypedRefusals, Gallery) {
    // One company and one open register serve every shot, because the dialogs are only looked at
    // and closed, never confirmed.
    TempCompany company;
    signInAdmin();
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 0);
    // Takes both dialogs at each size and theme given; the suffix keeps the file names apart.
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        auto* host = new QWidget;
        showHost(host, size.width(), size.height());
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = static_cast<MovementDialog*>(overlay);
            retypeField(dialog->amountField(), QStringLiteral("100,000,000"));
            // The error adds a line to the dialog, so the layout must settle before its fit is
            // measured and the picture is taken.
            settleLayouts();
            expectFitsAndSave(dialog, galleryDir() + QStringLiteral("/refused-amount-") + suffix);
            dialog->closeButton()->click();
        });
        // Opened directly on the bare host, without the cash desk page. The handler set above runs
        // during this call.
        MovementDialog::ask(host, CashMovement::kIncome);

        CheckoutInput input;
        // A single line of 1 at 230 that agrees with the total of 230, so the dialog shows a
        // consistent sale without a cart or a product behind it.
        input.cartTotal = 230;
        input.items = {{QStringLiteral("Arroz"), 1, 230, 230, {}}};
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = static_cast<CheckoutDialog*>(overlay);
            QTest::mouseClick(dialog->methodButton(CheckoutDialogState::kCard), Qt::LeftButton);
            // Typed key by key, as in the table above, so the picture shows the two digits kept
            // and the error for the letters.
            QTest::keyClicks(dialog->last4Field(), QStringLiteral("12ab"));
            settleLayouts();
            expectFitsAndSave(dialog, galleryDir() + QStringLiteral("/refused-last4-") + suffix);
            dialog->closeButton()->click();
        });
        CheckoutDialog::ask(host, input, false);
        closeAllWindows();
    });
    // Taken once, outside the loop, at the one size shownConfig() uses, which is why its file name
    // is fixed.
    ConfiguracionPage* page = shownConfig();
    retypeField(configField(page, QStringLiteral("ISV (%)")), QStringLiteral("abc"));
    settleLayouts();
    // The whole window is checked and saved, not the page alone.
    expectFitsAndSave(page->window(), galleryDir() + QStringLiteral("/refused-isv-wide-light.png"));
}
