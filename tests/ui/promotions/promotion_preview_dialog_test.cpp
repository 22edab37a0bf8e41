/*
 * Checks the dialog that shows what a promotion does to prices before it is saved: its lines,
 * notes, colors, button texts and final answer. Rows come either from the repository's preview of
 * stored products, which also exercises the calculation, or from row(), which fixes the figures by
 * hand. Tests that inspect the dialog build it through open(), while those that need its answer
 * call confirm() and act from a callback registered beforehand.
 */
#include "ui/promotions/promotion_preview_dialog.h"

#include "data/catalogue/promotion_repository.h"
#include "promotion_preview_fixture.h"
#include "support/ui_helpers.h"
#include "ui/promotions/promotion_preview_list.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QPushButton>
#include <QTest>

namespace {
// No scope or dates are given, so the defaults apply.
Promotion percentOff(double percent) {
    return Promotion(
        {.name = QStringLiteral("Mitad de precio"), .kind = Promotion::kPercent, .value = percent});
}

// Keeps the dialog's order, on which the tests rely: the count of products comes first and the
// below-cost warning, when there is one, second.
QStringList noteTexts(const PromotionPreviewDialog& dialog) {
    QStringList texts;
    for (AppNoticeBox* note : dialog.notes())
        texts << note->textLabel()->fullText();
    return texts;
}

// Nothing is calculated here: the caller must pass an "after" that suits its promotion. The
// default cost of 0 makes a row that is not reported as below cost.
PromotionPreview row(const QString& name, double price, double after, double cost = 0) {
    PromotionPreview preview;
    preview.product.name = name;
    preview.product.price = price;
    preview.product.cost = cost;
    preview.before = price;
    preview.after = after;
    return preview;
}

// Starts with a space because it follows a count and verb, as in "1 quedaría", whose number and
// form vary by case.
const QString kBelowCostTail = QStringLiteral(
    " POR DEBAJO del costo. A veces es a propósito (liquidar lo que no sale); lo que no puede es "
    "pasar sin que nadie lo vea.");
}  // namespace

class PromotionPreviewDialogTest : public PromotionPreviewFixture {
protected:
    // The dialog over a shown host, as the editor opens it.
    std::unique_ptr<PromotionPreviewDialog> open(const Promotion& promotion,
                                                 QList<PromotionPreview> rows) {
        // Each call makes a new host, so host_ points at the latest one when a test opens several
        // dialogs.
        host_ = new QWidget;
        showHost(host_, 1366, 768);
        return std::make_unique<PromotionPreviewDialog>(host_, promotion, std::move(rows));
    }

    QWidget* host_ = nullptr;
};

// Lines show the total for the units taken, not the price of one. Three at 10 cost 30 before;
// paying for two gives 20 after. The cost is totalled the same way, 3 x 4 = 12, so 20 is not below
// it.
TEST_F(PromotionPreviewDialogTest, AThreeForTwoShowsWhatTheUnitsCostBeforeAndAfter) {
    addProduct({QStringLiteral("Jabón de baño"), 10, 4});
    const Promotion promotion(
        {.name = QStringLiteral("Lleve 3 pague 2"), .kind = Promotion::kNxM, .value = 3, .pay = 2});
    const auto dialog = open(promotion, PromotionRepository().preview(promotion));
    ASSERT_TRUE(dialog->list());
    ASSERT_EQ(dialog->list()->count(), 1);
    const PromotionPreviewList::Line line = dialog->list()->lineAt(0);
    EXPECT_EQ(line.name, QStringLiteral("Jabón de baño"));
    EXPECT_EQ(line.units, QStringLiteral("llevando 3"));
    EXPECT_EQ(line.before, QStringLiteral("L 30.00"));
    EXPECT_EQ(line.after, QStringLiteral("L 20.00"));
    EXPECT_FALSE(line.belowCost) << "20.00 for 3 against a cost of 12.00";
    EXPECT_EQ(line.afterColor(), AppTheme::textColor(AppColorRole::text));
    EXPECT_EQ(
        noteTexts(*dialog),
        QStringList{QStringLiteral("1 producto con precio de promoción mientras esté vigente.")});
    EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Guardar promoción"));
    EXPECT_EQ(dialog->closeButton()->text(), QStringLiteral("Cancelar"));
}

// All three products drop from 10 to 5. Against a cost of 6 that is a loss, against 4 it is not,
// and a cost of 0 is left out of the comparison. One row of three is therefore red and counted in
// the warning.
TEST_F(PromotionPreviewDialogTest, HalfPriceBelowCostIsRedAndCostZeroNeverIs) {
    addProduct({QStringLiteral("Aceite 1 litro"), 10, 6});
    addProduct({QStringLiteral("Bolsa de regalo"), 10, 0});
    addProduct({QStringLiteral("Cuaderno"), 10, 4});
    const Promotion promotion = percentOff(50);
    const auto dialog = open(promotion, PromotionRepository().preview(promotion));
    ASSERT_TRUE(dialog->list());
    ASSERT_EQ(dialog->list()->count(), 3);
    // The indexes below rely on the order Aceite, Bolsa, Cuaderno, which is both the order of
    // insertion and the alphabetical one.
    const PromotionPreviewList::Line oil = dialog->list()->lineAt(0);
    EXPECT_EQ(oil.name, QStringLiteral("Aceite 1 litro"));
    EXPECT_EQ(oil.before, QStringLiteral("L 10.00"));
    EXPECT_EQ(oil.after, QStringLiteral("L 5.00"));
    // A percent is shown for a single unit, so there is no "llevando" text.
    EXPECT_TRUE(oil.units.isEmpty());
    EXPECT_TRUE(oil.belowCost);
    EXPECT_EQ(oil.nameColor(), AppTheme::textColor(AppColorRole::danger));
    EXPECT_EQ(oil.afterColor(), AppTheme::textColor(AppColorRole::danger));
    const PromotionPreviewList::Line bag = dialog->list()->lineAt(1);
    EXPECT_FALSE(bag.belowCost) << "a product with cost 0 is never below cost";
    EXPECT_EQ(bag.nameColor(), AppTheme::textColor(AppColorRole::text));
    EXPECT_FALSE(dialog->list()->lineAt(2).belowCost);
    // The two notes count different things: 3 products get a new price, but just 1 falls below its
    // cost, so its verb stays singular.
    EXPECT_EQ(
        noteTexts(*dialog),
        (QStringList{QStringLiteral("3 productos con precio de promoción mientras esté vigente."),
                     QStringLiteral("1 quedaría") + kBelowCostTail}));
}

TEST_F(PromotionPreviewDialogTest, NothingCheaperWarnsAndOffersToSaveAnyway) {
    addProduct({QStringLiteral("Aceite"), 10, 6});
    const Promotion promotion({.name = QStringLiteral("Nada"),
                               .scope = Promotion::kScopeCategory,
                               .target = QStringLiteral("Otra")});
    const auto dialog = open(promotion, PromotionRepository().preview(promotion));
    // Without rows there is no list at all, so list() has to be checked before it is used.
    EXPECT_FALSE(dialog->list());
    EXPECT_EQ(noteTexts(*dialog),
              QStringList{QStringLiteral(
                  "Esta promoción no le baja el precio a ningún producto. Revisá el descuento o a "
                  "qué le aplica: así guardada no va a hacer nada.")});
    EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Guardar igual"));
}

TEST_F(PromotionPreviewDialogTest, NotesTakeThePluralFromTwoRowsOn) {
    struct Case {
        QList<PromotionPreview> rows;
        QStringList notes;
    };
    // Each note picks singular or plural from its own count. At an "after" of 5, costs of 6 and 8
    // are both below cost and give "2 quedarían"; costs of 2 and 0 are not, so the third case
    // expects no second note.
    const QList<Case> cases = {
        {{row(QStringLiteral("A"), 10, 5, 6)},
         {QStringLiteral("1 producto con precio de promoción mientras esté vigente."),
          QStringLiteral("1 quedaría") + kBelowCostTail}},
        {{row(QStringLiteral("A"), 10, 5, 6), row(QStringLiteral("B"), 10, 5, 8)},
         {QStringLiteral("2 productos con precio de promoción mientras esté vigente."),
          QStringLiteral("2 quedarían") + kBelowCostTail}},
        {{row(QStringLiteral("A"), 10, 5, 2), row(QStringLiteral("B"), 10, 5)},
         {QStringLiteral("2 productos con precio de promoción mientras esté vigente.")}},
    };
    for (const Case& test : cases) {
        const auto dialog = open(percentOff(50), test.rows);
        EXPECT_EQ(noteTexts(*dialog), test.notes) << test.rows.size();
    }
}

TEST_F(PromotionPreviewDialogTest, TheMainButtonSavesAndCancelAnswersNothing) {
    // The same steps run once for each button, and confirm() must return true for the main one and
    // false for cancel.
    for (const bool save : {true, false}) {
        auto* host = new QWidget;
        showHost(host, 1366, 768);
        // Registered before confirm(), which does not return until the dialog is answered.
        whenDialogOpens([save](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<PromotionPreviewDialog*>(overlay);
            ASSERT_TRUE(dialog);
            EXPECT_TRUE(visibleTexts(dialog).contains(QStringLiteral("Así queda")));
            // A promotion with no dates, days or hours reads "Siempre" as its validity.
            EXPECT_TRUE(visibleTexts(dialog).contains(QStringLiteral("Siempre"))) << "vigencia";
            // The two buttons have different static types, so one is cast to the shared base for
            // the conditional to compile.
            QTest::mouseClick(save ? static_cast<QAbstractButton*>(dialog->actionButton())
                                   : dialog->closeButton(),
                              Qt::LeftButton);
        });
        EXPECT_EQ(PromotionPreviewDialog::confirm(host, percentOff(10),
                                                  {row(QStringLiteral("A"), 10, 9)}),
                  save);
        // Clears this turn's windows before the next one shows a new host.
        closeAllWindows();
    }
}

TEST_F(PromotionPreviewDialogTest, AHundredThousandRowsBuildNoWidgetPerRowAndScroll) {
    QList<PromotionPreview> rows;
    rows.reserve(100'000);
    // 20 less 20% is 16. Even indexes cost 18 and end up below cost, odd ones cost 0 and do not
    // count, which makes the 50,000 of the last note.
    for (int i = 0; i < 100'000; ++i)
        rows << row(QStringLiteral("Producto %1").arg(i + 1), 20, 16, i % 2 == 0 ? 18 : 0);
    auto* host = new QWidget;
    showHost(host, 1366, 768);
    // The checks live in a callback that would go unnoticed if it did not run, so this flag proves
    // that it reached its end.
    bool looked = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<PromotionPreviewDialog*>(overlay);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->list());
        EXPECT_EQ(dialog->list()->count(), 100'000);
        EXPECT_LT(dialog->findChildren<QWidget*>().size(), 100) << "one view, not a widget per row";
        // So many rows would need far more height, so the list must stop at its maximum and
        // scroll.
        EXPECT_EQ(dialog->list()->height(), PromotionPreviewList::kMaxHeight);
        dialog->list()->scrollToBottom();
        settleLayouts();
        // Probes half a row above the bottom edge, the middle of the last visible row after
        // scrolling. Indexes start at 0, so row 99,999 is "Producto 100000".
        const QModelIndex last = dialog->list()->indexAt(QPoint(
            10, dialog->list()->viewport()->height() - PromotionPreviewList::kRowHeight / 2));
        EXPECT_EQ(last.row(), 99'999) << "the list scrolls to its last row";
        EXPECT_EQ(dialog->list()->lineAt(99'999).name, QStringLiteral("Producto 100000"));
        EXPECT_EQ(
            noteTexts(*dialog).first(),
            QStringLiteral("100,000 productos con precio de promoción mientras esté vigente."));
        EXPECT_EQ(noteTexts(*dialog).last(), QStringLiteral("50,000 quedarían") + kBelowCostTail);
        looked = true;
        // Ends the dialog without saving, so confirm() returns false and the test can finish.
        dialog->reject();
    });
    EXPECT_FALSE(PromotionPreviewDialog::confirm(host, percentOff(20), std::move(rows)));
    EXPECT_TRUE(looked);
}
