/*
 * Returns goods by clicking through the page as a user would and checks that the list, the period
 * card and the sale's detail follow. The fixture makes the day's sales before showing the page, so
 * its first list already holds them. returnThroughThePage then goes from the row to the detail and
 * on to the return dialog, and the tests read the outcome from the cells, the card and the toast.
 * Amounts build on each other within a test, so the order of its returns matters.
 */
#include "ventas_fixture.h"

#include "data/cash/register_repository.h"
#include "support/layout_check.h"
#include "support/returns_day.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"
#include "ui/ventas/return_dialog.h"
#include "ui/ventas/sale_detail_dialog.h"
#include "ui/ventas/ventas_page.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Positions in the page's table, which have to follow the order of its columns.
constexpr int kStatus = 4;
constexpr int kTotal = 5;

// A register open with 500 and the returns day's sales, returned through the page.
class VentasReturns : public VentasPageTest {
protected:
    void SetUp() override {
        VentasPageTest::SetUp();
        RegisterRepository().open(std::nullopt, "Ana", 500);
        big = ReturnsDay::sell().big;
        // Moves the clock on, so that the returns come later than the sales.
        clock.advance(600);
        showPage();
    }

    // Matches by id and gives −1 if the sale is not listed. The index is also used as a table row,
    // so the history and the table have to be in the same order.
    int rowOf(const Sale& sale) const {
        const QList<DetailedSale>& rows = page->history().rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).sale.id == sale.id)
                return i;
        return -1;
    }
    AppCell cell(const Sale& sale, int column) const {
        return page->list()->cellAt(rowOf(sale), column);
    }

    // Clicks the sale's row, "Devolver" in its detail, types the quantity of
    // each line the return dialog offers and presses its button.
    void returnThroughThePage(const Sale& sale, const QStringList& quantities) {
        whenDialogOpens([quantities](AppModalOverlay* detail) {
            // The second wait is set before "Devolver" is clicked, since that click opens the
            // return dialog. The quantities are copied into both handlers because these run later.
            whenDialogOpens(
                [quantities](AppModalOverlay* overlay) {
                    auto* dialog = qobject_cast<ReturnDialog*>(overlay);
                    // A failed assertion leaves this handler only, not the test that called it.
                    ASSERT_TRUE(dialog);
                    // One text is needed for each line the dialog offers, in its order; "0" leaves
                    // a line out of the return.
                    ASSERT_EQ(dialog->quantityFields().size(), quantities.size());
                    for (int i = 0; i < quantities.size(); ++i) {
                        QLineEdit* field = dialog->quantityFields().at(i);
                        field->clear();
                        QTest::keyClicks(field, quantities.at(i));
                    }
                    QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
                    // A dialog still open after the button is closed here, so it does not stay
                    // over the page.
                    if (dialog->isVisible())
                        dialog->reject();
                },
                detail);
            QTest::mouseClick(buttonWithText(detail, "Devolver"), Qt::LeftButton);
        });
        QTableView* table = page->list()->table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(rowOf(sale), 0)).center());
        settleLayouts();
    }

    // Found by its caption rather than its place among the cards; null when no card shows that
    // text.
    AppStatCard* periodCard() const {
        for (QWidget* card : page->kpiCards())
            if (visibleTexts(card).contains("Ventas del período"))
                return qobject_cast<AppStatCard*>(card);
        return nullptr;
    }
    QString periodCardValue() const {
        // Without a card the comparison fails with a readable text instead of following a null
        // pointer.
        return periodCard() ? periodCard()->findChild<AppFitText*>()->text() : "<no card>";
    }

    // Copied before any return. The helpers use just its id to find the current row, so later
    // changes to the sale do not matter.
    Sale big;
};

}  // namespace

TEST_F(VentasReturns, ASaleWithAReturnSaysSoAndThePeriodIsNet) {
    EXPECT_EQ(cell(big, kStatus).text, "Completada");
    EXPECT_EQ(periodCardValue(), "L 2,380.00");

    // Returns the first line, worth 1,250.00, and leaves the second. The period drops from
    // 2,380.00 to 1,130.00, while the sale keeps its charged total with the returned amount below
    // it.
    returnThroughThePage(big, {"1", "0"});
    EXPECT_TRUE(newestToast().endsWith(" · L 1,250.00 (stock repuesto)"))
        << newestToast().toStdString();
    EXPECT_EQ(cell(big, kStatus).text, "Con devolución");
    EXPECT_EQ(cell(big, kTotal).text, "L 1,730.00") << "the sale as it was charged";
    EXPECT_EQ(cell(big, kTotal).subtitle, "\u2212 L 1,250.00");
    EXPECT_EQ(periodCardValue(), "L 1,130.00") << "as Inicio, Caja and Informes";
    page->window()->resize(1000, 768);  // the page beside the shell's menu on a 1366 screen
    settleLayouts();
    EXPECT_FALSE(page->list()->showsCards()) << "the marked sale keeps the table's columns";
    EXPECT_TRUE(visibleTexts(page).contains("Total de ventas (L 2,380.00 antes de devoluciones)"))
        << visibleTexts(page).toStdString();

    // Segment 2 is the period without a previous one, so the amount before returns moves to the
    // card's caption.
    QTest::mouseClick(page->periods()->segments().at(2), Qt::LeftButton);
    settleLayouts();
    ASSERT_TRUE(periodCard() && periodCard()->captionLabel());
    EXPECT_EQ(periodCard()->captionLabel()->text(), "L 2,380.00 antes de devoluciones")
        << "without a comparison the card says it";
    forEachGalleryShot(
        {{"wide", {1366, 768}}, {"phone", {390, 844}}}, [&](const QString& suffix, QSize size) {
            page->window()->resize(size);
            settleLayouts();
            expectFitsAndSave(page->window(), galleryDir() + "/ventas-returns-" + suffix);
        });

    returnThroughThePage(big, {"1"});  // the cable, all that is left to return
    // 1,250.00 + 480.00 = 1,730.00, the whole sale, so the status goes from "Con devolución" to
    // "Devuelta".
    EXPECT_EQ(cell(big, kStatus).text, "Devuelta");
    EXPECT_EQ(cell(big, kTotal).subtitle, "\u2212 L 1,730.00");
}

TEST_F(VentasReturns, TheDetailOfASaleWithAReturnShowsWhatCameBack) {
    returnThroughThePage(big, {"1", "0"});
    // Filled while the detail is open and checked after it has closed, so a failed check cannot
    // leave the dialog standing.
    QString shown;
    whenDialogOpens([&](AppModalOverlay* detail) {
        shown = visibleTexts(detail);
        detail->reject();
    });
    QTableView* table = page->list()->table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(rowOf(big), 0)).center());
    settleLayouts();
    // The line break ties the amount to its label: the two texts have to follow each other
    // directly.
    EXPECT_TRUE(shown.contains("Devuelto\n\u2212 L 1,250.00")) << shown.toStdString();
}
