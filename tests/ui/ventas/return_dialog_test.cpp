/*
 * Drives the returns dialog with real key presses and clicks, and checks what it offers, what it
 * refunds and what it leaves in the database. Tests that care about the draft build the dialog
 * directly through dialogOn; those that need a stored return go through the page with giveBack, or
 * write one through ReturnRepository. Both routes start from a sale already stored by the fixture,
 * because the sold lines and the returned quantities are looked up by its id. Opening the dialog
 * again on the same sale then shows what is still left to return.
 */
#include "ui/ventas/return_dialog.h"
#include "core/money.h"
#include "data/cash/register_repository.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/ventas/ventas_page.h"
#include "ventas_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class ReturnDialogTest : public VentasPageTest {
protected:
    void SetUp() override {
        VentasPageTest::SetUp();
        addProduct("A", 100);
        addProduct("B", 50);
        addProduct("Z", 0);
    }

    // Lines 2 × 100 and 1 × 50 with 25 off the whole sale: total 225.
    Sale discounted() {
        SaleOptions options;
        options.discount = 25;
        return sell({line("A", 2, 100), line("B", 1, 50)}, options);
    }

    // The dialog on a sale, with what was already returned, shown in a window.
    ReturnDialog* dialogOn(const Sale& sale) {
        auto* host = showHost(nullptr, 1366, 768);
        // Lines and returned quantities are read from the database at this moment, so a dialog
        // built after a return sees it. The sale must be stored, since its id is dereferenced.
        return new ReturnDialog(host, sale, SaleRepository().itemsOf(*sale.id),
                                ReturnRepository().returnedQtyBySale(*sale.id));
    }

    // Clearing first lets one dialog serve several cases in a row. Key events are used instead of
    // setText so that whatever the field does to typed input takes part in the test; an empty text
    // sends no keys and leaves the field blank.
    static void type(ReturnDialog* dialog, int line, const QString& text) {
        QLineEdit* field = dialog->quantityFields().at(line);
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Goes through "Devolver" on the page: fills the dialog and confirms.
    void giveBack(const Sale& sale, const std::function<void(ReturnDialog*)>& fill) {
        // Armed before openReturn because the dialog opens and is answered inside that call. The
        // lambda keeps its own copy of fill.
        whenDialogOpens([fill](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<ReturnDialog*>(overlay);
            // A failed ASSERT leaves just this lambda; the calling test carries on.
            ASSERT_TRUE(dialog);
            fill(dialog);
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
            // A confirmation that was not accepted would leave the dialog up, so it is dismissed
            // here.
            if (dialog->isVisible())
                dialog->reject();
        });
        page->openReturn(sale, SaleRepository().itemsOf(*sale.id));
        settleLayouts();
    }
};

}  // namespace

TEST_F(ReturnDialogTest, TheRefundIsWhatWasPaidNotTheListPrice) {
    const Sale sale = discounted();
    ASSERT_DOUBLE_EQ(sale.total, 225);
    ReturnDialog* dialog = dialogOn(sale);
    struct Case {
        const char* label;
        QString first, second;
        double total;
    };
    // The discount is spread over the lines: 225 paid of 250 listed is a factor of 0.9. One unit
    // of A therefore refunds 100 × 0.9 = 90. "1,5" loses its comma and becomes 15, which is cut to
    // the 2 units sold, hence 180. A negative or a word counts as no quantity, not as its digits.
    const Case cases[] = {
        {"everything", "2", "1", 225},  {"one unit of the first line", "1", "", 90},
        {"1,5 reads 15, clamped", "1,5", "", 180}, {"negative", "-1", "", 0},
        {"letters", "dos", "", 0},
    };
    // Both fields are retyped in each pass, as the dialog is shared and would otherwise keep the
    // previous case's quantities.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        type(dialog, 0, c.first);
        type(dialog, 1, c.second);
        EXPECT_DOUBLE_EQ(dialog->draft().total(), c.total);
        EXPECT_EQ(dialog->actionButton()->isEnabled(), c.total > 0);
        EXPECT_EQ(dialog->actionButton()->text(),
                  c.total > 0 ? QString("Devolver " + Money::format(c.total))
                              : QString("Poné las cantidades"));
    }
}

TEST_F(ReturnDialogTest, GoodsComeBackOnceAndCashLeavesTheDrawer) {
    const RegisterRepository registers;
    // Opened before the sale, and the expected cash is read after it, so the later difference of
    // 225 comes from the return alone.
    const CashRegister open = registers.open(std::nullopt, "Ana", 500);
    const Sale sale = discounted();
    const double expected = registers.summary(open).expected;
    showPage();
    giveBack(sale, [](ReturnDialog* dialog) {
        type(dialog, 0, "2");
        type(dialog, 1, "1");
    });
    EXPECT_TRUE(newestToast().startsWith("Devolución D-")) << newestToast().toStdString();
    EXPECT_TRUE(newestToast().endsWith(" · L 225.00 (stock repuesto)"));
    // These are stock counts, not prices: B costs 50 and is still expected at 100. Selling 2 of A
    // left 98, and the return brings it back to 100.
    EXPECT_DOUBLE_EQ(stockOf("A"), 100);
    EXPECT_DOUBLE_EQ(stockOf("B"), 100);
    EXPECT_DOUBLE_EQ(registers.summary(open).expected, expected - 225);

    bool nothingLeft = false;
    // The second opening must find an empty draft and no confirm button. The flag starts false, so
    // a dialog that never opens fails the test as well, and the rejection goes through the overlay
    // because the cast may give null.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<ReturnDialog*>(overlay);
        nothingLeft = dialog && dialog->draft().isEmpty() && !dialog->actionButton()->isVisible();
        overlay->reject();
    });
    page->openReturn(sale, SaleRepository().itemsOf(*sale.id));
    EXPECT_TRUE(nothingLeft) << "\"Ya se devolvió todo\"";
    EXPECT_DOUBLE_EQ(stockOf("A"), 100);
}

TEST_F(ReturnDialogTest, ReturnAllWritesTwoDecimalsAndTheRestStaysOffered) {
    const Sale sale = sell({line("A", 0.333, 100)});
    ReturnDialog* dialog = dialogOn(sale);
    // The button is clicked with the mouse, so the dialog has to be visible and laid out first.
    dialog->show();
    settleLayouts();
    QTest::mouseClick(rowActionWithTip(dialog, "Devolver todo"), Qt::LeftButton);
    EXPECT_EQ(dialog->quantityFields().first()->text(), "0.33");
    // This first dialog was never confirmed, so nothing has been returned yet; it is put away
    // before the page opens its own.
    dialog->close();
    dialog->deleteLater();
    showPage();
    giveBack(sale, [](ReturnDialog* shown) {
        QTest::mouseClick(rowActionWithTip(shown, "Devolver todo"), Qt::LeftButton);
    });
    ReturnDialog* after = dialogOn(sale);
    ASSERT_EQ(after->draft().lines().size(), 1);
    // 0.333 sold less 0.33 returned leaves 0.003, which must still be offered. The tolerance
    // absorbs the binary rounding of that subtraction.
    EXPECT_NEAR(after->draft().lines().first().remaining, 0.003, 1e-9);
}

TEST_F(ReturnDialogTest, EachLineOfACodeHasItsOwnQuantity) {
    const Sale sale = sell({line("A", 1, 100), line("A", 1, 100)});
    ReturnDialog* dialog = dialogOn(sale);
    ASSERT_EQ(dialog->quantityFields().size(), 2);
    type(dialog, 0, "1");
    const QList<ReturnItem> items = dialog->draft().items();
    ASSERT_EQ(items.size(), 1);
    EXPECT_DOUBLE_EQ(items.first().qty, 1) << "one unit, not one from each line";

    ReturnItem back = items.first();
    // The item comes from the draft instead of being built by hand, so it keeps whatever ties it
    // to its own line. Matching on the code alone could not tell the two A lines apart.
    ReturnRepository().create({back}, {}, "Tarjeta", *sale.id, sale.reference, std::nullopt, {});
    ReturnDialog* after = dialogOn(sale);
    ASSERT_EQ(after->draft().lines().size(), 1) << "the first line is used up";
    EXPECT_DOUBLE_EQ(after->draft().lines().first().remaining, 1);
}

// The button follows the refund total, not the number of units: one Z gives 0 and keeps it
// disabled, while adding one A gives 100 and lets both go back together.
TEST_F(ReturnDialogTest, AZeroPriceLineAloneIsNothingToRefund) {
    const Sale sale = sell({line("A", 1, 100), line("Z", 1, 0)});
    ReturnDialog* dialog = dialogOn(sale);
    type(dialog, 1, "1");
    EXPECT_FALSE(dialog->actionButton()->isEnabled());
    EXPECT_EQ(dialog->actionButton()->text(), "Poné las cantidades");
    type(dialog, 0, "1");
    EXPECT_TRUE(dialog->actionButton()->isEnabled());
    EXPECT_EQ(dialog->draft().items().size(), 2) << "returned together with a priced line";
}

TEST_F(ReturnDialogTest, ACreditNoteUnderSarTakesItsNumber) {
    company.db().execute("UPDATE business SET sar_enabled = 1");
    // This is an update, so the credit note range must already exist in the fixture's database.
    // Its next number, 1, ends up as the last eight digits, 00000001, of the number stored with
    // the return.
    company.db().update("fiscal_ranges",
                        {{"cai", "NC-CAI"},
                         {"range_from", qint64(1)},
                         {"range_to", qint64(10)},
                         {"next_number", qint64(1)}},
                        "kind = 'credit_note'");
    const Sale sale = discounted();
    showPage();
    giveBack(sale, [](ReturnDialog* dialog) {
        type(dialog, 0, "1");
        dialog->refundMethod()->setCurrentText("Nota de crédito");
        // The spaces around the reason are deliberate: it has to be stored trimmed.
        QTest::keyClicks(dialog->reason(), "  talla equivocada ");
    });
    EXPECT_TRUE(newestToast().startsWith("Devolución D-")) << newestToast().toStdString();
    const Rows stored = company.db().rawQuery("SELECT * FROM returns");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().toText("cai_number"), "000-001-03-00000001");
    EXPECT_EQ(stored.first().toText("reason"), "talla equivocada");
    EXPECT_EQ(stored.first().toText("refund_method"), "Nota de crédito");
    // A refund by credit note takes no money out of the drawer, so no cash movement may appear.
    EXPECT_TRUE(company.db().rawQuery("SELECT * FROM cash_movements").isEmpty());
}
