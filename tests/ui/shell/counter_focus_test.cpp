/*
 * Checks that the keyboard keeps reaching the right place at the counter: the code box while
 * selling, the PIN screen after a sign-out. The fixture builds the real frame with a few products,
 * an open register and the selling page. Each row of the table scans a first product, does
 * something that could take the focus away, and then types without clicking anywhere. Its check
 * looks for the new cart line or for the PIN that arrived. A row that signs out ends by signing in
 * again, so the next one finds a selling page.
 */
#include "shell_fixture.h"

#include "auth/auth_service.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/product_repository.h"
#include "selling/selling_session.h"
#include "support/ui_helpers.h"
#include "ui/auth/auth_gate.h"
#include "ui/auth/login_screen.h"
#include "ui/pos/catalog_grid.h"
#include "ui/pos/checkout_dialog.h"
#include "ui/pos/density_selector.h"
#include "ui/pos/pos_cart_panel.h"
#include "ui/pos/pos_screen.h"
#include "ui/pos/product_card.h"
#include "ui/pos/variant_picker_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/category_chips.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/inactivity_lock.h"
#include "ui/shell/module_pages.h"
#include "ui/shell/shell_sidebar.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// The program's frame as start-up builds it, with the program's own pages,
// signed in as the administrator and on the selling page with a register
// open. Keys are typed the way a keyboard or a scanner types them: into the
// window that has the keyboard, to whatever holds the focus there.
class CounterFocusTest : public GateTest {
public:
    using GateTest::gate;
    using GateTest::lock;
    using ShellTest::shell;

    void SetUp() override {
        GateTest::SetUp();
        // Clears the override of the pages, so the shell builds its real PosScreen, which
        // enterPos() looks for.
        ModulePages::overrideForTesting(std::nullopt);
        for (const auto& [code, name] : {std::pair{"00001", "Arroz"}, std::pair{"00002", "Café"},
                                         std::pair{"00003", "Azúcar"}}) {
            Product product;
            product.code = QString::fromLatin1(code);
            product.name = QString::fromUtf8(name);
            product.price = 20;
            product.stock = 50;
            ProductRepository().create(product);
        }
        Product shirt;
        shirt.code = QStringLiteral("00004");
        shirt.name = QStringLiteral("Camisa");
        shirt.price = 200;
        shirt.stock = 10;
        // The id is needed to attach the variant, so the product has to be created first.
        const qint64 shirtId = ProductRepository().create(shirt);
        ProductVariant small;
        small.name = QStringLiteral("Talla S");
        small.price = 200;
        small.stock = 5;
        // One variant is enough to make Camisa open the picker, whether its card is tapped or its
        // code 00004 is scanned.
        ProductRepository().setVariants(shirtId, {small});
        signInAdmin();
        RegisterRepository().open(std::nullopt, QString(), 0);

        showGate();
        enterPos();
    }

    // Also runs after each new sign-in: the old selling page goes with the sign-out, so pos has to
    // be looked up again before anything uses it.
    void enterPos() {
        clickModule(PosScreen::kModuleLabel);
        pos = qobject_cast<PosScreen*>(shell->pageOf(PosScreen::kModuleLabel));
        ASSERT_TRUE(pos);
        // Keeps the event loop turning until the session has loaded; codes typed before that could
        // be lost.
        while (pos->session().loading())
            QTest::qWait(5);
        settleLayouts();
    }

    // Takes no target widget on purpose: the keys go wherever the focus is, which is what these
    // tests are about.
    static void type(const QString& keys) {
        typeIntoFocusedWindow(keys);
        settle();
    }

    void tapCard(const QString& name) {
        for (QWidget* widget : pos->grid()->cards()) {
            auto* card = qobject_cast<ProductCard*>(widget);
            if (card && card->product().name == name) {
                // Clicks half-way across and 30 pixels from the top of the card.
                QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 30));
                settle();
                return;
            }
        }
        // Without this a missing card would pass as a tap that did nothing.
        ADD_FAILURE() << "no card " << name.toStdString();
    }

    QStringList cart() const {
        QStringList names;
        for (const CartLine& line : pos->session().cart().lines())
            names.append(line.displayName());
        return names;
    }

    // The PIN screen took the administrator's PIN from the keyboard: it signs in again.
    void expectPinTaken() {
        ASSERT_TRUE(gate->loginScreen()) << "still signed in";
        EXPECT_EQ(gate->loginScreen()->typedPin(), QString::fromLatin1(kAdminPin));
        // The PIN was typed without Enter so that it could be read from the screen first; this
        // sends it.
        type(QStringLiteral("\n"));
        ASSERT_TRUE(
            QTest::qWaitFor([] { return AuthService::instance().currentUser().has_value(); }));
        settle();
        enterPos();
    }

    // Exactly one line may have been added since scannedBefore was taken. After a tap on Café the
    // cart holds Arroz and Café, so the scan has to make it three, with Azúcar last.
    void expectScanned() {
        const QStringList lines = cart();
        ASSERT_EQ(lines.size(), scannedBefore + 1) << lines.join(u',').toStdString();
        EXPECT_EQ(lines.first(), QStringLiteral("Arroz"));
        EXPECT_EQ(lines.last(), QStringLiteral("Azúcar"));
    }

    PosScreen* pos = nullptr;
    // Number of cart lines after the row's action and before its keys, so lines added by the
    // action itself are not put down to the scan.
    qsizetype scannedBefore = 0;
};

// Has to be called before the click that opens the dialog. The cast holds only if that dialog is
// an AppDialog.
void clickCloseOfNextDialog() {
    whenDialogOpens([](AppModalOverlay* dialog) {
        QTest::mouseClick(static_cast<AppDialog*>(dialog)->closeButton(), Qt::LeftButton);
    });
}

// What the cashier does between a scan and the next keys, the keys, and
// where they have to land.
struct FocusCase {
    const char* label;
    std::function<void(CounterFocusTest&)> act;
    QString typed;
    std::function<void(CounterFocusTest&)> check;
};

}  // namespace

TEST_F(CounterFocusTest, WhatIsTypedAfterATapADialogOrASignOutLandsWhereItShould) {
    // The line break stands for the Enter that ends a scanned code.
    const QString nextCode = QStringLiteral("00003\n");
    const QString pin = QString::fromLatin1(kAdminPin);
    const auto scanned = [](CounterFocusTest& t) { t.expectScanned(); };
    const auto pinTaken = [](CounterFocusTest& t) { t.expectPinTaken(); };
    const QList<FocusCase> cases = {
        {"a card tapped", [](CounterFocusTest& t) { t.tapCard(QStringLiteral("Café")); }, nextCode,
         scanned},
        {"a category chip clicked",
         [](CounterFocusTest& t) {
             QTest::mouseClick(t.pos->categoryChips()->chips().constLast(), Qt::LeftButton);
             QTest::mouseClick(t.pos->categoryChips()->chips().constFirst(), Qt::LeftButton);
             settle();
         },
         nextCode, scanned},
        {"a density button clicked",
         [](CounterFocusTest& t) {
             QTest::mouseClick(t.pos->densitySelector()->buttons().constFirst(), Qt::LeftButton);
             // Checked before settle(), so a focus that left and came back a moment later would
             // fail as well. The assert ends only this lambda; the row then goes on with its keys.
             ASSERT_FALSE(t.pos->searchBox()->hasFocus()) << "the button took the focus";
         },
         nextCode, scanned},
        {"the payment dialog cancelled",
         [](CounterFocusTest& t) {
             clickCloseOfNextDialog();
             QTest::mouseClick(t.pos->cartPanel()->chargeButton(), Qt::LeftButton);
             settle();
         },
         nextCode, scanned},
        {"a variant chosen",
         [](CounterFocusTest& t) {
             whenDialogOpens([](AppModalOverlay* dialog) {
                 QTest::mouseClick(static_cast<VariantPickerDialog*>(dialog)->rows().at(0),
                                   Qt::LeftButton);
             });
             t.tapCard(QStringLiteral("Camisa"));
         },
         nextCode, scanned},
        {"the variant dialog closed",
         [](CounterFocusTest& t) {
             clickCloseOfNextDialog();
             t.tapCard(QStringLiteral("Camisa"));
         },
         nextCode, scanned},
        {"signed out from the sidebar",
         [](CounterFocusTest& t) {
             QTest::mouseClick(t.shell->sidebar()->userRow(), Qt::LeftButton);
             settle();
         },
         pin, pinTaken},
        {"signed out, then the old page gives its code box the focus",
         [](CounterFocusTest& t) {
             // A QPointer turns null when the screen is deleted, which the plain pointer in t.pos
             // could not show.
             const QPointer<PosScreen> signedOutOf(t.pos);
             QTest::mouseClick(t.shell->sidebar()->userRow(), Qt::LeftButton);
             ASSERT_TRUE(signedOutOf) << "the old screen goes only once its code has returned";
             // Plays a late request from the page just signed out of: it may not draw the keyboard
             // away from the PIN screen.
             signedOutOf->searchBox()->setFocus();
             settle();
         },
         pin, pinTaken},
        {"signed out from the lock over the dialog of a scan",
         [](CounterFocusTest& t) {
             // Runs while the picker opened by scanning 00004 is still up: the lock comes over it
             // and the sign-out is made from there, so the PIN screen must get the keyboard with
             // two layers closing above the page.
             whenDialogOpens([&t](AppModalOverlay*) {
                 t.lock->fireIdleTimerForTesting();
                 settle();
                 QTest::mouseClick(t.lock->lockScreen()->logoutButton(), Qt::LeftButton);
             });
             type(QStringLiteral("00004\n"));
         },
         pin, pinTaken},
    };
    for (const FocusCase& row : cases) {
        SCOPED_TRACE(row.label);
        // Every row starts from an empty cart and one scan of Arroz, so lines left by the row
        // before do not count.
        pos->session().cart().clear();
        pos->searchBox()->setFocus();
        type(QStringLiteral("00001\n"));
        row.act(*this);
        // A sign-out took the selling page with it: there is no cart to count.
        scannedBefore = gate->loginScreen() ? 0 : cart().size();
        type(row.typed);
        row.check(*this);
    }
}
