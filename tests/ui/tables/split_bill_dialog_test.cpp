/*
 * Tests splitting the bill of a table, either into equal parts or by ticking the lines that one
 * guest pays for. split() opens the dialog from the card of "Mesa 4", waits until its lines are
 * loaded and hands it to the test, which works in it through clicks and setters. Equal parts only
 * inform and make no sale, while ticked lines are charged as a sale and leave the table's order.
 * The tests therefore look at the dialog's labels first and then at the sales and held lines in
 * the database. The register must be opened before a part can be charged in cash.
 */
#include "tables_fixture.h"

#include "core/money.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/table_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/tables/split_bill_dialog.h"
#include "ui/tables/tables_page.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace {

class SplitBillTest : public TablesTest {
protected:
    // A table "Mesa 4" whose order has a line per price, named "Plato <n>".
    qint64 seatPrices(const QList<double>& prices, const QList<double>& qtys = {}) {
        // All lines share this one product and differ in name, price and quantity, so the products
        // table has a single row.
        const qint64 product = addProduct("P1", "Plato", 10);
        table = addTable("Mesa 4");
        QList<HeldItem> lines;
        // A price without a quantity of its own gets 1, so {45, 30} with {2} would mean two of the
        // first and one of the second.
        for (int i = 0; i < prices.size(); ++i)
            lines << line(product, QStringLiteral("Plato %1").arg(i + 1), qtys.value(i, 1),
                          prices.at(i));
        return seat(table, "Mesa 4", lines);
    }

    // Opens the split of "Mesa 4" from its card and lets `act` work in it.
    void split(const std::function<void(AppDialog*, SplitBillDialog*)>& act) {
        whenDialogOpens([act](AppModalOverlay* overlay) {
            auto* body = overlay->findChild<SplitBillDialog*>();
            // The dialog opens before its lines are read, so a test that ticked one at once would
            // not find its row.
            ASSERT_TRUE(waitUntil([body] { return !body->loading(); }));
            settleLayouts();
            act(qobject_cast<AppDialog*>(overlay), body);
        });
        press("Mesa 4", "Dividir");
        settleLayouts();
    }

    static void tick(SplitBillDialog* body, const QString& lineName) {
        // Rows are found by line name, which is why seatPrices() gives each line a different one.
        // A click on a ticked row clears it again.
        QWidget* row = visibleChild(body, "line:" + lineName);
        ASSERT_NE(row, nullptr) << lineName.toStdString();
        QTest::mouseClick(row, Qt::LeftButton);
        settleLayouts();
    }

    static QString labelText(QWidget* parent, const QString& name) {
        auto* label = visibleChild<QLabel>(parent, name);
        // A missing or hidden label reads as empty text, so the cases without a remark pass
        // whether the label is hidden or blank.
        return label ? label->text() : QString();
    }

    qint64 table = 0;
};

}  // namespace

TEST_F(SplitBillTest, EqualPartsAddUpToTheCentAndExplainTheOddOnes) {
    // A total of 100 over 3 gives 33.33 each with one cent left over. The first guest takes it:
    // 33.34 + 33.33 + 33.33 = 100. An even split such as 90 over 3, or a single part, needs no
    // remark.
    const struct {
        double total;
        int parts;
        QString each;
        QString remark;
    } cases[] = {
        {100, 3, Money::format(33.34),
         "Al primero le toca " + Money::format(33.34) + " y a los demás " + Money::format(33.33) +
             ": así suman exacto " + Money::format(100) + " y no sobran centavos."},
        {100.02, 4, Money::format(25.01),
         "Al primero le toca " + Money::format(25.01) + " y a los demás " + Money::format(25) +
             ": así suman exacto " + Money::format(100.02) + " y no sobran centavos."},
        {90, 3, Money::format(30), {}},
        {90, 1, Money::format(90), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // Each case starts over with a new company, since the fixture was already set up once and
        // "P1" and "Mesa 4" are added again below.
        TearDown();
        TempCompany fresh;
        SetUp();
        seatPrices({c.total});
        showPage();
        std::optional<bool> answered;
        split([&](AppDialog* dialog, SplitBillDialog* body) {
            body->setMode(SplitBillDialog::kEqual);
            body->setParts(c.parts);
            settleLayouts();
            EXPECT_EQ(labelText(body, "each"), c.each);
            EXPECT_EQ(labelText(body, "remark"), c.remark);
            EXPECT_EQ(dialog->actionButton()->text(), "Entendido");
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        });
        // The button of this mode reads "Entendido" and closes the dialog without charging
        // anything.
        EXPECT_EQ(countOf("sales"), 0);
    }
}

TEST_F(SplitBillTest, ThePartsCountStaysBetweenOneAndThirty) {
    seatPrices({50});
    showPage();
    split([](AppDialog* dialog, SplitBillDialog* body) {
        body->setMode(SplitBillDialog::kEqual);
        settleLayouts();
        // The buttons are looked up anew at each use, so no pointer is kept while a change of the
        // count may rebuild the row.
        auto minus = [body] { return visibleChild<AppRowAction>(body, "minus"); };
        auto plus = [body] { return visibleChild<AppRowAction>(body, "plus"); };
        // The count starts at 2, so a single press of minus reaches the lower limit and turns that
        // button off.
        EXPECT_EQ(body->parts(), 2);
        QTest::mouseClick(minus(), Qt::LeftButton);
        settleLayouts();
        EXPECT_EQ(body->parts(), 1);
        EXPECT_FALSE(minus()->isEnabled());
        // Set one below the upper limit, so that the press of plus itself makes the step from 29
        // to 30.
        body->setParts(29);
        settleLayouts();
        QTest::mouseClick(plus(), Qt::LeftButton);
        settleLayouts();
        EXPECT_EQ(body->parts(), 30);
        EXPECT_FALSE(plus()->isEnabled());
        EXPECT_TRUE(minus()->isEnabled());
        body->setMode(SplitBillDialog::kItems);
        settleLayouts();
        EXPECT_EQ(body->parts(), 30) << "switching keeps the count";
        dialog->reject();
    });
}

TEST_F(SplitBillTest, TheMainButtonSaysWhatATickedPartCosts) {
    // The first line costs 2 x 45 = 90 and the second 1 x 30 = 30, the amounts expected for the
    // part and the rest.
    seatPrices({45, 30}, {2, 1});
    showPage();
    split([](AppDialog* dialog, SplitBillDialog* body) {
        EXPECT_EQ(dialog->actionButton()->text(), "Elegí qué cobrar");
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        tick(body, "Plato 1");
        EXPECT_EQ(dialog->actionButton()->text(), "Cobrar " + Money::format(90));
        EXPECT_TRUE(dialog->actionButton()->isEnabled());
        EXPECT_EQ(labelText(body, "parte"), Money::format(90));
        EXPECT_EQ(labelText(body, "resto"), Money::format(30));
        // The second click takes the tick away, and with nothing chosen the button goes back to
        // its first text.
        tick(body, "Plato 1");
        EXPECT_EQ(dialog->actionButton()->text(), "Elegí qué cobrar");
        dialog->reject();
    });
}

// A line's discount comes off what the table owes and what its part
// charges, each line to the cent, as the sale that charges it.
TEST_F(SplitBillTest, ALinesDiscountComesOffTheTableAndItsPart) {
    const qint64 product = addProduct("P1", "Plato", 10);
    table = addTable("Mesa 4");
    HeldItem discounted = line(product, "Plato 1", 0.5, 12.25);
    discounted.discount = 1;
    seat(table, "Mesa 4", {discounted, line(product, "Plato 2", 0.5, 12.25)});
    openRegister();
    showPage();
    split([](AppDialog* dialog, SplitBillDialog* body) {
        // Half of 12.25 is 6.125, charged as 6.13, and with the discount of 1 as 5.13. The table
        // owes 6.13 + 5.13 = 11.26, where rounding only the sum would give 11.25.
        EXPECT_DOUBLE_EQ(body->total(), 11.26);
        tick(body, "Plato 1");
        EXPECT_EQ(dialog->actionButton()->text(), "Cobrar " + Money::format(5.13));
        EXPECT_EQ(labelText(body, "resto"), Money::format(6.13));
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    settleLayouts();
    const Rows sale = company.db().rawQuery("SELECT total FROM sales");
    ASSERT_EQ(sale.size(), 1);
    EXPECT_DOUBLE_EQ(sale.first().toDouble("total"), 5.13);
}

TEST_F(SplitBillTest, ChargingAPartMakesASaleAndSaysWhatIsLeft) {
    // Of five lines, charging two leaves three and charging four leaves one, which changes the
    // wording to the singular. Charging all five frees the table and is logged as the rest.
    const struct {
        int charged;
        QString logged;
        bool tableFree;
    } cases[] = {
        {2, "Cobró parte de Mesa 4 (3 líneas pendientes)", false},
        {4, "Cobró parte de Mesa 4 (1 línea pendiente)", false},
        {5, "Cobró el resto de Mesa 4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charged);
        TearDown();
        TempCompany fresh;
        SetUp();
        seatPrices({10, 20, 30, 40, 50});
        openRegister();
        showPage();
        double expected = 0;
        split([&](AppDialog* dialog, SplitBillDialog* body) {
            for (int i = 1; i <= c.charged; ++i) {
                tick(body, QStringLiteral("Plato %1").arg(i));
                // Follows the prices seated above: "Plato 1" costs 10 and "Plato 5" costs 50, so
                // the cases charge 30, 100 and 150.
                expected += i * 10;
            }
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        });
        settleLayouts();
        EXPECT_EQ(countOf("sales"), 1);
        const Rows sale = company.db().rawQuery("SELECT total, reference, note FROM sales");
        EXPECT_DOUBLE_EQ(sale.first().toDouble("total"), expected);
        // The note on the sale stays the same for the last part; only the activity log tells the
        // rest apart.
        EXPECT_EQ(sale.first().toText("note"), "Parte de Mesa 4");
        EXPECT_EQ(newestToast(), "Cobrado " + Money::format(expected) + " · factura " +
                                     sale.first().toText("reference"));
        EXPECT_TRUE(lastActivity("sale").startsWith(c.logged + " @"));
        EXPECT_EQ(!stateOf("Mesa 4").orderId, c.tableFree) << "the page reloaded";
    }
}

TEST_F(SplitBillTest, ACashPartIsRefusedWhileTheRegisterIsClosed) {
    // openRegister() is left out on purpose, so the charge meets a closed register.
    seatPrices({10, 20});
    showPage();
    split([](AppDialog* dialog, SplitBillDialog* body) {
        tick(body, "Plato 1");
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        settleLayouts();
        EXPECT_EQ(newestToast(), "La caja está cerrada. Abrila en Caja para cobrar.");
        EXPECT_TRUE(dialog->actionButton()->isEnabled()) << "ready for another attempt";
        dialog->reject();
    });
    EXPECT_EQ(countOf("sales"), 0);
    // A refused charge must leave the order whole, with both lines still owed.
    EXPECT_EQ(countOf("held_order_items"), 2);
}

TEST_F(SplitBillTest, AFailedDeletionOfTheLinesLeavesNoSaleAndEveryLine) {
    seatPrices({10, 20});
    openRegister();
    // Makes the database abort as soon as a held line is deleted, which stands for a disk error in
    // the middle of a charge.
    company.db().rawUpdate(
        "CREATE TRIGGER fail_line_delete BEFORE DELETE ON held_order_items BEGIN SELECT "
        "RAISE(ABORT, 'disco lleno'); END",
        {});
    // Read before the charge, to show afterwards that the stock taken by the sale came back.
    const double stockBefore =
        company.db().rawQuery("SELECT stock FROM products").first().toDouble("stock");
    showPage();
    split([](AppDialog* dialog, SplitBillDialog* body) {
        tick(body, "Plato 1");
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        settleLayouts();
        EXPECT_TRUE(newestToast().contains("disco lleno"));
        dialog->reject();
    });
    // Sale, sale lines, stock and held lines change together or not at all. A sale kept without
    // the deletion would let the same line be charged twice.
    EXPECT_EQ(countOf("sales"), 0);
    EXPECT_EQ(countOf("sale_items"), 0);
    EXPECT_EQ(countOf("held_order_items"), 2);
    EXPECT_DOUBLE_EQ(company.db().rawQuery("SELECT stock FROM products").first().toDouble("stock"),
                     stockBefore);
}

TEST_F(SplitBillTest, AQuickSecondPressChargesOnce) {
    seatPrices({10, 20});
    openRegister();
    showPage();
    split([](AppDialog* dialog, SplitBillDialog* body) {
        tick(body, "Plato 1");
        QWidget* button = dialog->actionButton();
        const QPoint centre = button->rect().center();
        // Both clicks are queued before either is handled, so the second is already waiting when
        // the first starts the charge. Qt owns and deletes posted events, hence the plain new.
        for (int i = 0; i < 2; ++i) {
            QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                            button->mapToGlobal(centre),
                                                            Qt::LeftButton, Qt::LeftButton, {}));
            QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                            button->mapToGlobal(centre),
                                                            Qt::LeftButton, Qt::NoButton, {}));
        }
    });
    settleLayouts();
    EXPECT_EQ(countOf("sales"), 1);
    // One sale and one line left: "Plato 1" was charged once and "Plato 2" is still owed.
    EXPECT_EQ(countOf("held_order_items"), 1);
}
