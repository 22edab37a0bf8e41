/*
 * Runs the cart panel and the action bar together over one real selling session, without the page
 * that normally holds them. The harness gives both widgets callbacks that append a word to
 * `calls`, and redraws both on the session's signals. A test therefore changes the session and
 * reads the widgets, or clicks a widget and compares `calls`. Held orders and business settings
 * are stored before readyToSell(), and show() comes before a check that reads a position or a
 * width. The keyboard mode is static and outlives a harness, so tests that change it keep the old
 * value and write it back at their end.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "data/catalogue/product_repository.h"
#include "data/sales/held_order_repository.h"
#include "data/settings/business_repository.h"
#include "data/settings/pos_settings.h"
#include "selling/checkout_dialog_state.h"
#include "support/ui_helpers.h"
#include "ui/pos/pos_action_bar.h"
#include "ui/pos/pos_cart_panel.h"
#include "ui/pos/pos_screen.h"
#include "ui/pos/qty_stepper.h"
#include "ui/pos/whatsapp_order_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/feedback/app_progress_ring.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using SumRows = QList<std::pair<QString, QString>>;

// The panel and the bar over a fixture's state, redrawn at every change as the
// page redraws them, with every action written down.
class CartHarness {
public:
    // The callbacks capture `this`, so the harness has to stay where it was built: a copy's
    // widgets would still write into the first one's `calls`. The fixture is a member, so its
    // session already exists when this body hands it to the widgets.
    CartHarness() {
        PosCartActions actions;
        actions.whatsApp = note(QStringLiteral("whatsapp"));
        actions.clear = note(QStringLiteral("limpiar"));
        actions.confirmClear = note(QStringLiteral("anular"));
        actions.hold = note(QStringLiteral("retener"));
        actions.openHeld = note(QStringLiteral("pedidos"));
        actions.pickCustomer = note(QStringLiteral("cliente"));
        // The call is written down before the charge runs, so `calls` holds it whatever the
        // checkout then does. Without `chargeForReal` nothing is sold and the cart keeps its
        // lines.
        actions.checkout = [this](const QString& method) {
            calls.append(QStringLiteral("cobrar:") + method);
            if (chargeForReal)
                f.session().checkout().charge(method);
        };
        actions.toggleKeyboard = note(QStringLiteral("teclado"));
        actions.chooseFiscal = note(QStringLiteral("fiscal"));
        // The callbacks are matched to the row's actions by position, and the last four have the
        // same shape, so two swapped ones would still compile. Only the step and the removal carry
        // the row's index: one press of plus on the first row gives "paso:0:1", as arg() writes
        // the double 1.0 as "1".
        actions.lineActions = [this](int index) {
            return CartLineRow::Actions{
                [this, index](double step) {
                    calls.append(QStringLiteral("paso:%1:%2").arg(index).arg(step));
                },
                note(QStringLiteral("cantidad")), note(QStringLiteral("precio")),
                note(QStringLiteral("presentación")), note(QStringLiteral("quitar:%1").arg(index))};
        };
        panel = new PosCartPanel(f.session(), actions);
        bar = new PosActionBar(f.session(), actions);
        // Both widgets are redrawn whichever part changed, because they show the same state twice:
        // the held order count, for one, is on the panel and on the bar.
        const auto redraw = [this] {
            panel->refresh();
            bar->refresh();
        };
        SellingSession& session = f.session();
        // The panel is the context object of these connections, so they end when it is deleted and
        // no later signal can redraw a widget that is gone.
        QObject::connect(&session, &SellingSession::loaded, panel, redraw);
        QObject::connect(&session.cart(), &Cart::changed, panel, redraw);
        QObject::connect(&session.held(), &HeldOrders::changed, panel, redraw);
        QObject::connect(&session.checkout(), &Checkout::changed, panel, redraw);
    }

    ~CartHarness() {
        // The widgets read the session: they go first.
        if (host) {
            // Once shown, the panel and the bar are children of the page, and deleting the host
            // takes them with it. Deleting them singly is for a harness that never called show(),
            // where they were created without a parent.
            delete host;
        } else {
            delete panel;
            delete bar;
        }
    }

    // Shown as the page places them: the panel over the bar, or with
    // `column` the panel in a column that wide at the right of the catalogue's place.
    void show(int width, int height, int column = 0) {
        // Meant to be called once for each harness: it hands the widgets over to a new page and
        // sets `host`, which the destructor uses to decide who deletes them.
        auto* page = new QWidget;
        auto* stack = new QVBoxLayout(page);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        if (column > 0) {
            auto* row = new QHBoxLayout;
            row->setSpacing(0);
            // The stretch stands in for the catalogue. It takes the width left over, so on a 1000
            // px page with a 400 px column the divider and the panel are pushed to the right edge.
            row->addStretch(1);
            row->addWidget(new AppDivider);
            // A fixed width keeps the layout from stretching or squeezing the column, so the panel
            // is checked at exactly the width asked for.
            panel->setFixedWidth(column);
            row->addWidget(panel);
            stack->addLayout(row, 1);
        } else {
            stack->addWidget(panel, 1);
        }
        stack->addWidget(bar);
        host = showHost(page, width, height);
        settleLayouts();
    }

    Product product(const QString& code, double price, bool exempt = false,
                    const QString& name = {}) {
        // addProduct() is given no exempt flag, so it is set on the returned product and written
        // back. The stored product and the one handed to the test then agree.
        Product made = f.addProduct(code, price, 100, name);
        made.exempt = exempt;
        ProductRepository().update(made);
        return made;
    }

    void add(const Product& product, double qty = 1) {
        // Goes straight to the session's cart, past the panel's own actions, so `calls` stays as
        // it was. Tests don't refresh afterwards: the cart's changed signal does the redraw.
        f.session().cart().put(CartLine(product, std::nullopt, std::nullopt, qty), false);
    }

    QStringList calls;
    // Off by default so that one test can press the charge controls one after another on the same
    // full cart.
    bool chargeForReal = false;
    // Members are destroyed in reverse order after the destructor's body, so the session outlives
    // the widgets deleted there, and `calls` outlives the session.
    SellingFixture f;
    PosCartPanel* panel;
    PosActionBar* bar;
    QWidget* host = nullptr;

private:
    std::function<void()> note(const QString& call) {
        // `call` is captured by value, since the callback runs long after the string passed in
        // here is gone.
        return [this, call] { calls.append(call); };
    }
};

// Reads the stored business and changes only the fiscal fields, so the others keep their values.
// The range runs from 1 to 100 with the next number at 1, which leaves 100 numbers to use. Tests
// call it after the harness is built and before readyToSell().
void turnSarOn() {
    Business business = BusinessRepository().get();
    business.sarEnabled = true;
    business.cai = QStringLiteral("ABC-123");
    business.caiFrom = 1;
    business.caiTo = 100;
    business.caiNext = 1;
    BusinessRepository().update(business);
}

// Stores an order of one unit at the product's price and reads it back by the id that save()
// returns, so the test resumes the order as stored. The dereference relies on that id being found.
// Some tests ignore the result and only need one more order waiting.
HeldOrder heldOrder(const Product& product, const QString& name) {
    HeldItem item;
    item.productId = product.id;
    item.code = product.code;
    item.name = product.name;
    item.qty = 1;
    item.price = product.price;
    HeldOrderRepository repo;
    return *repo.byId(repo.save({item}, name, QStringLiteral("Ana")));
}

// isVisibleTo() asks whether the widget would show if its window did, so the answer depends on
// what the panel hides and not on the window being on screen. A null widget counts as not shown,
// which lets ASSERT_TRUE(shown(x)) also guard the uses of x that follow.
bool shown(QWidget* widget) {
    return widget && widget->isVisibleTo(widget->window());
}

}  // namespace

TEST(PosCartPanelTest, TheBreakdownShowsOnlyWhileTheCartCarriesTax) {
    // Prices include the tax: at 15 %, 115 splits into 115 / 1.15 = 100 taxed and 15 of ISV, and
    // adding the exempt 50 gives 165. With no tax to show, because the rate is 0 or the only line
    // is exempt, the expected list is empty and the total stands alone.
    const struct {
        const char* label;
        double rate;
        bool taxedLine;
        bool exemptLine;
        SumRows rows;
        QString total;
    } cases[] = {
        {"taxed and exempt at 15 %",
         15,
         true,
         true,
         {{QStringLiteral("Exento"), QStringLiteral("L 50.00")},
          {QStringLiteral("Gravado"), QStringLiteral("L 100.00")},
          {QStringLiteral("ISV (15%)"), QStringLiteral("L 15.00")}},
         QStringLiteral("L 165.00")},
        {"taxed only: no exempt row",
         15,
         true,
         false,
         {{QStringLiteral("Gravado"), QStringLiteral("L 100.00")},
          {QStringLiteral("ISV (15%)"), QStringLiteral("L 15.00")}},
         QStringLiteral("L 115.00")},
        {"exempt only: the total alone", 15, false, true, {}, QStringLiteral("L 50.00")},
        {"rate 0: the total alone", 0, true, true, {}, QStringLiteral("L 165.00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own harness, so the lines and the tax rate of one don't reach the
        // next and the product codes can repeat.
        CartHarness h;
        h.f.setTaxRate(c.rate);
        const Product taxed = h.product(QStringLiteral("GRAV"), 115);
        const Product exempt = h.product(QStringLiteral("EXE"), 50, true);
        h.f.readyToSell();
        if (c.taxedLine)
            h.add(taxed);
        if (c.exemptLine)
            h.add(exempt);
        // The whole list is compared, so the order of the rows and their labels count as well as
        // the amounts.
        EXPECT_EQ(h.panel->breakdown(), c.rows);
        EXPECT_EQ(h.panel->totalLabel()->text(), c.total);
    }
}

TEST(PosCartPanelTest, ALineDiscountCountsInTheTotalAndInTheTaxedAmount) {
    Product product;
    product.price = 115;
    CartLine line(product, std::nullopt, std::nullopt, 2);
    // The discount is an amount off the whole line, not off each unit: 2 × 115 − 115 = 115. Taken
    // off each unit it would leave 0.
    line.discount = 115;
    Product free;
    free.price = 20;
    free.exempt = true;
    const CartTotals totals = CartTotals::of({line, CartLine(free)}, 15);
    // 115 from the discounted line plus 20 from the exempt one, whose quantity is 1 by default.
    EXPECT_DOUBLE_EQ(totals.total, 135);
    EXPECT_DOUBLE_EQ(totals.exempt, 20);
    // `taxed` still has the tax inside it: 115, of which 15 is ISV. The panel's "Gravado" row
    // shows the amount without it, 100 for the same 115.
    EXPECT_DOUBLE_EQ(totals.taxed, 115);
    EXPECT_DOUBLE_EQ(totals.isv, 15);
    // Only the label rounds the rate to a whole number, and a half goes up: 12.5 reads 13, where
    // rounding to the even number would read 12.
    EXPECT_EQ(PosCartPanel::isvLabel(12.5), QStringLiteral("ISV (13%)"));
}

TEST(PosCartPanelTest, AnEmptyCartOffersOnlyTheHeldOrders) {
    CartHarness h;
    h.f.readyToSell();
    h.show(390, 760);

    EXPECT_FALSE(shown(h.panel->clearButton()));
    EXPECT_FALSE(shown(h.panel->saveButton()));
    EXPECT_FALSE(shown(h.panel->heldBar()));
    EXPECT_EQ(h.panel->title()->text(), QStringLiteral("Lista de pedido"));
    // Stops the test here if there is no empty cart widget, as the next line reads its labels.
    ASSERT_TRUE(h.panel->emptyCart());
    const QStringList texts = labelsOf(h.panel->emptyCart());
    EXPECT_TRUE(texts.contains(QStringLiteral("Carrito vacío")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Escaneá o tocá un producto para agregarlo")));
    EXPECT_TRUE(h.panel->lines().isEmpty());
    EXPECT_TRUE(h.panel->breakdown().isEmpty());
    EXPECT_EQ(h.panel->totalLabel()->text(), QStringLiteral("L 0.00"));
    EXPECT_FALSE(h.panel->chargeButton()->isEnabled());
    EXPECT_FALSE(shown(h.panel->chargeKey()));
    // The parent of the pay tiles spans the row and serves as the measure. The widths match only
    // because the hidden key hint beside the button takes no room, and they mean something only
    // after show() has laid the page out.
    EXPECT_EQ(h.panel->chargeButton()->width(),
              h.panel->payTile(CheckoutDialogState::kCash)->parentWidget()->width())
        << "alone, the charge button takes the whole row";
    for (const QString& method : {CheckoutDialogState::kCash, CheckoutDialogState::kCard,
                                  CheckoutDialogState::kTransfer, CheckoutDialogState::kOther})
        EXPECT_FALSE(h.panel->payTile(method)->isEnabled()) << method.toStdString();

    EXPECT_FALSE(h.bar->button(QStringLiteral("Retener"))->isEnabled());
    EXPECT_FALSE(h.bar->button(QStringLiteral("Anular"))->isEnabled());
    EXPECT_FALSE(h.bar->button(QStringLiteral("Cobrar"))->isEnabled());
    QPushButton* held = h.bar->button(QStringLiteral("Pedidos"));
    EXPECT_TRUE(held->isEnabled());
    // With no order waiting the button has no count, not "(0)".
    EXPECT_EQ(held->text(), QStringLiteral("Pedidos"));
    QTest::mouseClick(held, Qt::LeftButton);
    EXPECT_EQ(h.calls, QStringList{QStringLiteral("pedidos")});
}

TEST(PosCartPanelTest, AnUnnamedHeldOrderBeingEditedIsTheOpenOrder) {
    CartHarness h;
    const Product coffee = h.product(QStringLiteral("CAF"), 25, false, QStringLiteral("Café"));
    const HeldOrder order = heldOrder(coffee, QString());
    h.f.readyToSell();
    // Resumed before show(), so the panel's first appearance already has the order in it.
    h.f.session().held().resume(order);
    h.show(390, 760);

    // An empty name falls back to "Pedido abierto" in the title, while the editing label quotes
    // the name as it is and so shows an empty pair of quotes.
    EXPECT_EQ(h.panel->title()->text(), QStringLiteral("Pedido abierto"));
    EXPECT_TRUE(shown(h.panel->heldBar()));
    EXPECT_TRUE(shown(h.panel->editingBox()));
    EXPECT_EQ(h.panel->editingLabel()->text(), QStringLiteral("Editando \"\""));
    EXPECT_TRUE(shown(h.panel->saveButton()));
    EXPECT_EQ(h.panel->saveButton()->text(), QStringLiteral("Actualizar"));
    EXPECT_TRUE(shown(h.panel->heldButton()));
    // The order being edited is still counted: it is the only one stored, and the count is 1.
    EXPECT_EQ(h.panel->heldButton()->text(), QStringLiteral("Pedidos (1)"));
    EXPECT_EQ(h.bar->button(QStringLiteral("Pedidos"))->text(), QStringLiteral("Pedidos (1)"));
    EXPECT_EQ(h.panel->lines().size(), 1);
}

TEST(PosCartPanelTest, ANamedHeldOrderNamesThePanelAndANewOrderIsSaved) {
    CartHarness h;
    const Product coffee = h.product(QStringLiteral("CAF"), 25, false, QStringLiteral("Café"));
    heldOrder(coffee, QStringLiteral("Mesa 1"));
    const HeldOrder table = heldOrder(coffee, QStringLiteral("Mesa 3"));
    h.f.readyToSell();
    h.show(390, 760);
    EXPECT_TRUE(shown(h.panel->heldBar())) << "two orders wait";
    EXPECT_FALSE(shown(h.panel->editingBox()));
    EXPECT_EQ(h.panel->heldButton()->text(), QStringLiteral("Pedidos (2)"));

    // A line added by hand belongs to no held order, so the title stays general and the button
    // offers to save a new order, though two others are waiting.
    h.add(coffee);
    EXPECT_EQ(h.panel->title()->text(), QStringLiteral("Lista de pedido"));
    EXPECT_EQ(h.panel->saveButton()->text(), QStringLiteral("Guardar"));

    // Resuming turns the same button from saving to updating. Nothing is refreshed by hand here,
    // so this also checks that the session's signals reach the panel.
    h.f.session().held().resume(table);
    EXPECT_EQ(h.panel->title()->text(), QStringLiteral("Mesa 3"));
    EXPECT_EQ(h.panel->editingLabel()->text(), QStringLiteral("Editando \"Mesa 3\""));
    EXPECT_EQ(h.panel->saveButton()->text(), QStringLiteral("Actualizar"));
}

TEST(PosCartPanelTest, TheFiscalToggleShowsOnlyWithSarAndSaysHowTheSaleGoesOut) {
    {
        // The inner block ends this harness, and its fixture with it, before the next one is built
        // and the fiscal settings are turned on.
        CartHarness h;
        h.f.readyToSell();
        h.show(1000, 760);
        EXPECT_FALSE(shown(h.bar->fiscalButton()));
    }
    CartHarness h;
    turnSarOn();
    const Customer rtn =
        h.f.addCustomer(QStringLiteral("Ferretería Sol"), 1, QStringLiteral("0801-1990-123456"));
    h.f.readyToSell();
    h.show(1000, 760);
    QPushButton* fiscal = h.bar->fiscalButton();
    ASSERT_TRUE(shown(fiscal));
    // The text follows two things, the invoice choice and the customer. With the choice on, a
    // customer with an RTN changes the text; with it off, the text is "Sin valor fiscal" although
    // that customer is still set.
    h.f.session().checkout().setFiscalInvoice(true);
    EXPECT_EQ(fiscal->text(), QStringLiteral("Factura CAI"));
    h.f.session().cart().setCustomer(rtn);
    EXPECT_EQ(fiscal->text(), QStringLiteral("Factura · RTN"));
    h.f.session().checkout().setFiscalInvoice(false);
    EXPECT_EQ(fiscal->text(), QStringLiteral("Sin valor fiscal"));
    EXPECT_GT(fiscal->x(), h.bar->button(QStringLiteral("Pedidos"))->x()) << "at the right end";
    // The click only records "fiscal". The changes above went through the session, so `calls` was
    // empty until now.
    QTest::mouseClick(fiscal, Qt::LeftButton);
    EXPECT_EQ(h.calls, QStringList{QStringLiteral("fiscal")});
}

TEST(PosCartPanelTest, OnAPhoneTheBarShowsIconsWithTheirLabelsAsTooltips) {
    const QString keyboardMode = PosSettings::keyboardMode;
    CartHarness h;
    h.f.readyToSell();
    h.add(h.product(QStringLiteral("A"), 10));
    PosSettings::keyboardMode = QStringLiteral("si");
    h.panel->setPhone(true);
    h.bar->setPhone(true);
    h.show(480, 800);

    EXPECT_FALSE(shown(h.bar->button(QStringLiteral("Cobrar"))));
    QPushButton* keyboard = h.bar->button(QStringLiteral("Teclado"));
    ASSERT_TRUE(shown(keyboard));
    EXPECT_LT(keyboard->x(), h.bar->button(QStringLiteral("Retener"))->x());
    // If the bar fills the 480 px page, a sixth of it is 80 px. The keyboard button has to start
    // beyond that, whereas away from the phone layout it starts within 20 px of the left edge.
    EXPECT_GT(keyboard->x(), h.bar->width() / 6) << "in the middle row, not at the end";
    for (const QString& name : {QStringLiteral("Teclado"), QStringLiteral("Retener"),
                                QStringLiteral("Anular"), QStringLiteral("Pedidos")}) {
        // The bar finds its buttons by name even when they show no text, so the same lookup works
        // in both layouts.
        QPushButton* button = h.bar->button(name);
        EXPECT_TRUE(button->text().isEmpty()) << name.toStdString();
        EXPECT_EQ(button->toolTip(), name);
    }
    EXPECT_EQ(h.panel->payTile(CheckoutDialogState::kTransfer)->toolTip(),
              QStringLiteral("Transferencia"));

    // Switches the same widgets back, which shows that the phone layout leaves nothing behind:
    // texts return, and the pay tiles' tooltips get their shortcut keys again. The layouts must
    // settle first because a position is read below.
    h.panel->setPhone(false);
    h.bar->setPhone(false);
    settleLayouts();
    EXPECT_EQ(h.panel->payTile(CheckoutDialogState::kTransfer)->toolTip(),
              QStringLiteral("Transferencia · F7"));
    EXPECT_EQ(h.panel->payTile(CheckoutDialogState::kCash)->toolTip(),
              QStringLiteral("Efectivo · F5"));
    EXPECT_EQ(h.bar->button(QStringLiteral("Retener"))->text(), QStringLiteral("Retener"));
    EXPECT_TRUE(h.bar->button(QStringLiteral("Retener"))->toolTip().isEmpty());
    EXPECT_TRUE(shown(h.bar->button(QStringLiteral("Cobrar"))));
    EXPECT_LT(keyboard->x(), 20) << "alone at the left end";

    PosSettings::keyboardMode = QStringLiteral("no");
    // The mode is a plain static value whose assignment sends no signal, so the bar has to be told
    // to look at it again.
    h.bar->refresh();
    EXPECT_FALSE(shown(keyboard));
    PosSettings::keyboardMode = keyboardMode;
}

TEST(PosCartPanelTest, EachControlCallsItsAction) {
    const QString keyboardMode = PosSettings::keyboardMode;
    PosSettings::keyboardMode = QStringLiteral("si");
    CartHarness h;
    h.f.readyToSell();
    h.add(h.product(QStringLiteral("A"), 10));
    h.show(1000, 760);
    // The table below takes the first row's buttons, which needs a row to exist.
    ASSERT_EQ(h.panel->lines().size(), 1);
    ASSERT_TRUE(h.panel->chargeButton()->isEnabled());
    EXPECT_TRUE(shown(h.panel->chargeKey()));

    // Controls that do the same job must record the same call: the charge button, the cash tile
    // and the bar's "Cobrar" all charge in cash. Clearing from the panel and "Anular" on the bar
    // are separate actions. The pointers are collected once, so the clicks must leave the cart
    // alone, which they do because the callbacks only record.
    const struct {
        QWidget* control;
        QString call;
    } clicks[] = {
        {h.panel->whatsAppButton(), QStringLiteral("whatsapp")},
        {h.panel->clearButton(), QStringLiteral("limpiar")},
        {h.panel->customerBox(), QStringLiteral("cliente")},
        {h.panel->chargeButton(), QStringLiteral("cobrar:Efectivo")},
        {h.panel->saveButton(), QStringLiteral("retener")},
        {h.panel->payTile(CheckoutDialogState::kCash), QStringLiteral("cobrar:Efectivo")},
        {h.panel->payTile(CheckoutDialogState::kCard), QStringLiteral("cobrar:Tarjeta")},
        {h.panel->payTile(CheckoutDialogState::kTransfer), QStringLiteral("cobrar:Transferencia")},
        {h.panel->payTile(CheckoutDialogState::kOther), QStringLiteral("cobrar:Otro")},
        {h.panel->lines().first()->removeButton(), QStringLiteral("quitar:0")},
        {h.panel->lines().first()->stepper()->plus(), QStringLiteral("paso:0:1")},
        {h.bar->button(QStringLiteral("Teclado")), QStringLiteral("teclado")},
        {h.bar->button(QStringLiteral("Retener")), QStringLiteral("retener")},
        {h.bar->button(QStringLiteral("Anular")), QStringLiteral("anular")},
        {h.bar->button(QStringLiteral("Cobrar")), QStringLiteral("cobrar:Efectivo")},
        {h.bar->button(QStringLiteral("Pedidos")), QStringLiteral("pedidos")},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.call.toStdString());
        ASSERT_TRUE(shown(click.control));
        // Emptied before each click, so the comparison proves that the control made its own call,
        // once, and no other.
        h.calls.clear();
        QTest::mouseClick(click.control, Qt::LeftButton);
        EXPECT_EQ(h.calls, QStringList{click.call});
    }
    PosSettings::keyboardMode = keyboardMode;
}

TEST(PosCartPanelTest, TheKeyboardButtonIsHighlightedWhileTheKeyboardShows) {
    const QString keyboardMode = PosSettings::keyboardMode;
    PosSettings::keyboardMode = QStringLiteral("si");
    CartHarness h;
    h.f.readyToSell();
    QPushButton* keyboard = h.bar->button(QStringLiteral("Teclado"));
    // The style sheet of the unlit button is kept as the reference. Comparing against it avoids
    // naming a colour and also proves that switching off restores exactly the first look.
    const QString off = keyboard->styleSheet();
    h.bar->setKeyboardShown(true);
    EXPECT_NE(keyboard->styleSheet(), off);
    h.bar->setKeyboardShown(false);
    EXPECT_EQ(keyboard->styleSheet(), off);
    PosSettings::keyboardMode = keyboardMode;
}

TEST(PosCartPanelTest, WhileACheckoutRunsTheChargeButtonSaysSoAndTheCartIsLocked) {
    CartHarness h;
    h.f.readyToSell();
    h.add(h.product(QStringLiteral("A"), 10));
    h.show(390, 760);
    h.chargeForReal = true;
    bool sawCharging = false;
    // The charge starts and ends inside the click, so its running state can only be seen from a
    // slot. Qt calls slots in the order they were connected, and the harness connected its redraw
    // first, so the widgets are already up to date when these checks run.
    QObject::connect(&h.f.session().checkout(), &Checkout::changed, h.panel, [&] {
        if (!h.f.session().checkout().charging())
            return;
        // The signal also comes when no charge is running. This flag proves that the checks below
        // ran at least once; without it the test would pass even if the running state never
        // appeared.
        sawCharging = true;
        EXPECT_TRUE(shown(h.panel->chargeRing()));
        EXPECT_TRUE(h.panel->chargeButton()->text().isEmpty());
        EXPECT_TRUE(shown(h.panel->chargeStatus()));
        EXPECT_FALSE(shown(h.panel->chargeKey()));
        EXPECT_FALSE(h.panel->chargeButton()->isEnabled());
        EXPECT_FALSE(h.panel->payTile(CheckoutDialogState::kCard)->isEnabled());
        EXPECT_FALSE(h.bar->button(QStringLiteral("Cobrar"))->isEnabled());
        EXPECT_FALSE(h.panel->customerBox()->isEnabled());
        EXPECT_FALSE(h.panel->lines().first()->isEnabled());
        EXPECT_FALSE(h.panel->saveButton()->isEnabled());
    });
    QTest::mouseClick(h.panel->chargeButton(), Qt::LeftButton);
    EXPECT_TRUE(sawCharging);
    EXPECT_TRUE(h.f.session().cart().lines().isEmpty()) << "the sale went through";
    // The ring and the status must go and the text must return, although the cart is now empty.
    EXPECT_FALSE(shown(h.panel->chargeRing()));
    EXPECT_FALSE(shown(h.panel->chargeStatus()));
    EXPECT_EQ(h.panel->chargeButton()->text(), QStringLiteral("Cobrar"));
    EXPECT_TRUE(h.panel->customerBox()->isEnabled());
}

TEST(PosCartPanelTest, Gallery) {
    const QString keyboardMode = PosSettings::keyboardMode;
    PosSettings::keyboardMode = QStringLiteral("si");
    forEachGalleryShot([](const QString& suffix, QSize size) {
        // Beside the catalogue from the width that has it, else the whole page.
        const int column = size.width() >= PosScreen::kWideFrom ? PosScreen::cartColumnFor(size.width()) : 0;
        const bool phone = ScreenSizeContext::isPhone(size.width());
        // Each size is taken twice. Both carts have the same two held orders stored, so the empty
        // one also shows how the panel looks with orders waiting.
        for (const bool full : {true, false}) {
            CartHarness h;
            h.f.setTaxRate(15);
            turnSarOn();
            const Product coffee = h.product(QStringLiteral("CAF"), 115, false,
                                             QStringLiteral("Café molido de altura 500 g"));
            const Product tortillas =
                h.product(QStringLiteral("TOR"), 50, true, QStringLiteral("Tortillas"));
            const Product soap = h.product(QStringLiteral("JAB"), 32.5, false,
                                           QStringLiteral("Jabón de lavar ropa barra"));
            const Product rice =
                h.product(QStringLiteral("ARR"), 18.75, true, QStringLiteral("Arroz libra"));
            const HeldOrder table = heldOrder(coffee, QStringLiteral("Mesa 3"));
            heldOrder(rice, QStringLiteral("Doña Marta"));
            const Customer buyer = h.f.addCustomer(QStringLiteral("Ferretería El Martillo"), 1);
            h.f.readyToSell();
            if (full) {
                // Brings in one coffee, and the next line adds another. The cart comes to 2 × 115
                // + 3 × 50 + 2 × 32.50 + 4 × 18.75 = 520, of which 225 is exempt and 295 taxed, so
                // the breakdown has all its rows.
                h.f.session().held().resume(table);
                h.add(coffee);
                h.add(tortillas, 3);
                h.add(soap, 2);
                h.add(rice, 4);
                h.f.session().cart().setCustomer(buyer);
            }
            // Set before show(), so the first layout is already the one for this size.
            h.panel->setPhone(phone);
            h.bar->setPhone(phone);
            h.show(size.width(), size.height(), column);
            // "full-" or "empty-" in the name keeps the two pictures of one size from overwriting
            // each other.
            expectFitsAndSave(h.host, galleryDir() + QStringLiteral("/pos-cart-panel-") +
                                          (full ? QStringLiteral("full-") : QStringLiteral("empty-")) +
                                          suffix);
        }
    });
    PosSettings::keyboardMode = keyboardMode;
}
