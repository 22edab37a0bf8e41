/*
 * Checks how the purchase card judges each line's margin against the target in ProductDefaults,
 * and what it offers when the margin is low. Tests pick products with known prices and costs, then
 * read the line's tag, the panel and its icon. The raise tests go on from the panel's button to
 * the dialog and back to the entry, which holds accepted prices until the purchase is registered.
 * Margin is a share of the selling price: 100 with a cost of 64 leaves 36%.
 */
#include "purchase_lines_fixture.h"

#include "data/catalogue/product_defaults.h"
#include "support/ui_helpers.h"
#include "ui/purchases/purchase_items_card.h"
#include "ui/purchases/purchase_margin_panel.h"
#include "ui/purchases/purchase_raise_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QPushButton>
#include <QTest>

namespace {

// The margin the settings hold, put back after the test.
class TargetMargin {
public:
    // Saves the old value before writing the new one, so targets can nest as long as they end in
    // reverse order, as scoped objects do.
    explicit TargetMargin(double percent) : before_(ProductDefaults::margin) {
        ProductDefaults::margin = percent;
    }
    ~TargetMargin() { ProductDefaults::margin = before_; }

private:
    double before_;
};

// Reads the first icon label inside the notice. The panel must exist: marginPanel() is null when
// no line is flagged, so tests assert it before coming here.
QString panelIcon(PurchaseMarginPanel* panel) {
    return panel->notice()->findChild<AppIconLabel*>()->name();
}

}  // namespace

class PurchaseLinesMargin : public PurchaseLinesTest {
protected:
    // One product per cost, each sold at 100, picked at that cost.
    void pickAtCosts(const QList<double>& costs) {
        QStringList codes;
        // Numbering goes on from the lines already in the entry, so a second call makes new codes:
        // after two lines it adds P-2 and P-3. The entry does not grow until pickProducts below,
        // so the loop's bound and the offset into costs stay put.
        for (int n = static_cast<int>(entry.items().size());
             n < entry.items().size() + costs.size(); ++n) {
            const QString code = QStringLiteral("P-%1").arg(n);
            addProduct(code, QStringLiteral("Producto %1").arg(n), 100,
                       costs.at(n - entry.items().size()));
            codes << code;
        }
        if (!card)
            showCard();
        pickProducts(codes);
    }
    // Two boxes of 12 at 120, the unit selling at 12.
    void pickTwoBoxes() {
        const qint64 soda =
            addProduct(QStringLiteral("BEB-1"), QStringLiteral("Refresco lata"), 12, 10);
        // The box gets no price of its own, so it sells at 12 × 12 = 144 against a cost of 12 × 10
        // = 120. That leaves 24 of 144, or 17%.
        addUnit(soda, QStringLiteral("Caja"), 12);
        showCard();
        pickProducts({QStringLiteral("BEB-1")});
        clickAction(0, QStringLiteral("Uno más"));
        chooseUnit(0, 1);
    }

    // In force before the test body starts, and undone when the fixture is destroyed.
    TargetMargin target{40};
};

TEST_F(PurchaseLinesMargin, TagsAndPanelFollowTheMarginAgainstTheTarget) {
    // 36% is under the 40% target yet stays muted, while 34% is flagged, so the warning starts a
    // little below the target. The panel counts just the second line.
    pickAtCosts({64, 66});
    EXPECT_EQ(tag(0)->text(), QStringLiteral("deja 36%"));
    EXPECT_TRUE(drawnIn(tag(0), AppColorRole::muted));
    EXPECT_EQ(tag(1)->text(), QStringLiteral("deja 34%"));
    EXPECT_TRUE(drawnIn(tag(1), AppColorRole::warning));
    ASSERT_NE(card->marginPanel(), nullptr);
    EXPECT_EQ(panelIcon(card->marginPanel()), QStringLiteral("warning"));
    EXPECT_TRUE(visibleTexts(card->marginPanel())
                    .contains(QStringLiteral("Esta compra te deja con poca ganancia")));
    EXPECT_TRUE(visibleTexts(card->marginPanel()).contains(QStringLiteral("1 producto(s)")));
    ASSERT_NE(card->marginPanel()->raiseButton(), nullptr);
    EXPECT_EQ(card->marginPanel()->raiseButton()->text(),
              QStringLiteral("Subir el precio para dejar 40%"));

    // Selling at cost already counts as a loss, shown as 0%. With losses present the panel changes
    // to the error and counts the two losing lines, leaving out the one at 34%.
    pickAtCosts({100, 112});
    EXPECT_EQ(tag(2)->text(), QStringLiteral("pérdida 0%"));
    EXPECT_EQ(tag(3)->text(), QStringLiteral("pérdida -12%"));
    EXPECT_TRUE(drawnIn(tag(3), AppColorRole::danger));
    EXPECT_EQ(panelIcon(card->marginPanel()), QStringLiteral("error"));
    EXPECT_TRUE(visibleTexts(card->marginPanel())
                    .contains(QStringLiteral("Con estos costos vas a vender a pérdida")));
    EXPECT_TRUE(visibleTexts(card->marginPanel()).contains(QStringLiteral("2 producto(s)")));
}

TEST_F(PurchaseLinesMargin, AProductWithoutPriceIsNeverFlagged) {
    // With a price of 0 there is nothing to take a share of, so the tag says that in place of a
    // percentage and no panel appears, although the product costs 5.
    addProduct(QStringLiteral("GRA-1"), QStringLiteral("Muestra gratis"), 0, 5);
    showCard();
    pickProducts({QStringLiteral("GRA-1")});
    EXPECT_EQ(tag(0)->text(), QStringLiteral("sin precio de venta"));
    EXPECT_TRUE(drawnIn(tag(0), AppColorRole::muted));
    EXPECT_EQ(card->marginPanel(), nullptr);
}

TEST_F(PurchaseLinesMargin, TheRaiseDialogShowsPricesPerBoxAndTheirUseClearsThePanel) {
    pickTwoBoxes();
    EXPECT_EQ(tag(0)->text(), QStringLiteral("deja 17%"));
    ASSERT_NE(card->marginPanel(), nullptr);
    // A failed ASSERT inside the handler leaves the handler, not the test. The flag is set after
    // the checks there and asserted outside, so a dialog that never came also fails the test.
    bool shown = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<PurchaseRaiseDialog*>(overlay);
        ASSERT_NE(dialog, nullptr);
        const QString texts = visibleTexts(dialog);
        EXPECT_TRUE(texts.contains(QStringLiteral("Subir precios de venta")));
        EXPECT_TRUE(texts.contains(QStringLiteral(
            "Para que cada uno deje el 40%. Los precios se cambian al registrar la compra.")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Refresco lata")));
        // The amounts are for the chosen unit: a box costing 120 has to sell at 120 / (1 - 0.40) =
        // 200 to leave 40%.
        EXPECT_TRUE(texts.contains(QStringLiteral("Costo L 120.00")));
        EXPECT_TRUE(texts.contains(QStringLiteral("L 200.00")));
        // The old box price must be present and struck through; if no label carries it, this stays
        // false.
        bool struck = false;
        for (AppLabel* label : dialog->list()->findChildren<AppLabel*>())
            if (label->text() == QStringLiteral("L 144.00"))
                struck = label->font().strikeOut();
        EXPECT_TRUE(struck);
        shown = true;
        QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Usar estos precios")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(card->marginPanel()->raiseButton(), Qt::LeftButton);
    settleLayouts();
    ASSERT_TRUE(shown);
    EXPECT_EQ(tag(0)->text(), QStringLiteral("deja 40%"));
    EXPECT_EQ(card->marginPanel(), nullptr);
    EXPECT_EQ(newestToast(),
              QStringLiteral("Listo. Los precios se actualizan al registrar la compra."));
    ASSERT_EQ(entry.newPrices().size(), 1);
    // The entry keeps the price per base unit, 200 / 12, although the dialog showed it per box.
    EXPECT_NEAR(entry.newPrices().first().second, 16.6666666667, 1e-9);
}

TEST_F(PurchaseLinesMargin, CancellingTheRaiseChangesNothing) {
    pickTwoBoxes();
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(buttonWithText(overlay, QStringLiteral("Cancelar")), Qt::LeftButton);
    });
    QTest::mouseClick(card->marginPanel()->raiseButton(), Qt::LeftButton);
    settleLayouts();
    EXPECT_EQ(tag(0)->text(), QStringLiteral("deja 17%"));
    EXPECT_NE(card->marginPanel(), nullptr);
    EXPECT_TRUE(entry.newPrices().isEmpty());
}

TEST_F(PurchaseLinesMargin, WithoutATargetOnlyLossesAreFlaggedAndNothingOffersARaise) {
    // Nested inside the fixture's target, so 40 comes back when the body ends. At 0 the line
    // leaving 34%, flagged under a target of 40, stays muted, and the panel is there for the loss
    // at 112 alone.
    TargetMargin none{0};
    pickAtCosts({66, 112});
    EXPECT_TRUE(drawnIn(tag(0), AppColorRole::muted));
    ASSERT_NE(card->marginPanel(), nullptr);
    EXPECT_EQ(panelIcon(card->marginPanel()), QStringLiteral("error"));
    EXPECT_EQ(card->marginPanel()->raiseButton(), nullptr);
}

TEST_F(PurchaseLinesMargin, ALongRaiseListScrollsInItsBox) {
    QList<double> costs;
    for (int n = 0; n < 12; ++n)
        costs << 90;
    // At a cost of 90 each product leaves 10%, so all twelve need a raise and fill the dialog's
    // list.
    pickAtCosts(costs);
    bool shown = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<PurchaseRaiseDialog*>(overlay);
        ASSERT_NE(dialog, nullptr);
        // Heights count only once the layouts have settled. The list must keep to its limit while
        // its content is taller than the box.
        settleLayouts();
        EXPECT_LE(dialog->list()->height(), PurchaseRaiseDialog::kListHeight);
        EXPECT_GT(dialog->list()->widget()->height(), dialog->list()->height());
        shown = true;
        overlay->reject();
    });
    QTest::mouseClick(card->marginPanel()->raiseButton(), Qt::LeftButton);
    EXPECT_TRUE(shown);
}
