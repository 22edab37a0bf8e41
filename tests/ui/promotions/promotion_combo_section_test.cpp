/*
 * Drives the combo section of the promotion editor with mouse and keyboard and checks its rows,
 * its comparison of loose and package price, and the contents behind it. The section works on the
 * fixture's own contents_, reads the package price through a callback and reports changes through
 * another, which the fixture counts. Tests either fill contents_ before showSection() or add
 * products through the dialog. Rows and summary are read again after a click, since they follow
 * the contents.
 */
#include "ui/promotions/promotion_combo_section.h"

#include "promotion_preview_fixture.h"
#include "support/ui_helpers.h"
#include "ui/promotions/promotion_combo_contents.h"
#include "ui/promotions/promotion_product_dialog.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

namespace {
// The verdict expected whenever the package saves nothing, whatever the reason.
const QString kNotWorthIt = QStringLiteral(
    "Así no sirve: el paquete sale igual o más caro que comprar suelto, y el POS no lo va a "
    "aplicar.");
}  // namespace

class PromotionComboSectionTest : public PromotionPreviewFixture {
protected:
    PromotionComboSection* showSection() {
        // The price callback reads packagePrice_ at the time of the call, so a test can assign a
        // new text and call redraw() without building the section again. contents_ must be filled
        // before this point for its rows to be there from the start.
        section_ = new PromotionComboSection(
            contents_, [this] { return packagePrice_; }, [this] { ++changes_; });
        showHost(section_, 720, 700);
        settleLayouts();
        return section_;
    }

    // Adds through "Agregar producto al combo" as a user does: types the
    // name, taps the first match.
    void addThroughDialog(const QString& search) {
        // An ASSERT inside the lambda leaves only the lambda. The flag carries that failure out:
        // it stays false unless the row was really clicked, and the check after the click then
        // stops the helper.
        bool tapped = false;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<PromotionProductDialog*>(overlay);
            ASSERT_TRUE(dialog);
            type(dialog->search(), search);
            const QList<AppTappable*> rows = dialog->matchRows();
            ASSERT_FALSE(rows.isEmpty()) << search.toStdString();
            QTest::mouseClick(rows.first(), Qt::LeftButton);
            tapped = true;
        });
        // The handler has to be registered before this click, because the dialog has already been
        // dealt with when the click returns.
        QTest::mouseClick(section_->addButton(), Qt::LeftButton);
        ASSERT_TRUE(tapped);
        settleLayouts();
    }

    // Looks the row up by product in the rows as they are now. Call it again after each click
    // instead of keeping a Row, whose quantity and button states belong to the moment it was read.
    PromotionComboSection::Row rowOf(qint64 productId) const {
        for (const PromotionComboSection::Row& row : section_->rows()) {
            if (row.productId == productId)
                return row;
        }
        // ASSERT macros need a void function, so a missing row is recorded here and an empty Row
        // goes back.
        ADD_FAILURE() << "no row for " << productId;
        return {};
    }

    PromotionComboContents contents_;
    QString packagePrice_;
    // How often the section reported a change; filling contents_ directly does not count.
    int changes_ = 0;
    PromotionComboSection* section_ = nullptr;
};

TEST_F(PromotionComboSectionTest, AddsProductsThroughTheDialogAndComparesFromTwoOn) {
    addProduct({QStringLiteral("Martillo 16 oz"), 45});
    addProduct({QStringLiteral("Caja de clavos"), 90});
    // Below the loose sum of 45 + 90 = 135, so the second product brings a saving of 15.
    packagePrice_ = QStringLiteral("120");
    showSection();
    EXPECT_TRUE(section_->rows().isEmpty());

    addThroughDialog(QStringLiteral("martillo"));
    ASSERT_EQ(section_->rows().size(), 1);
    EXPECT_EQ(section_->rows().first().name->fullText(), QStringLiteral("Martillo 16 oz"));
    EXPECT_EQ(section_->rows().first().price->fullText(), QStringLiteral("L 45.00"));
    EXPECT_EQ(section_->rows().first().quantity->fullText(), QStringLiteral("1"));
    EXPECT_FALSE(section_->summary().box) << "one product: no comparison";
    EXPECT_EQ(changes_, 1);

    addThroughDialog(QStringLiteral("clavos"));
    ASSERT_EQ(section_->rows().size(), 2);
    EXPECT_EQ(changes_, 2);
    // Taken only after the second product is in, as there is no comparison box with one.
    const PromotionComboSection::Summary& summary = section_->summary();
    ASSERT_TRUE(summary.box);
    EXPECT_TRUE(summary.worthIt);
    EXPECT_EQ(summary.loose->fullText(), QStringLiteral("L 135.00"));
    EXPECT_TRUE(summary.loose->font().strikeOut());
    EXPECT_EQ(summary.package->fullText(), QStringLiteral("L 120.00"));
    EXPECT_EQ(summary.verdict->fullText(),
              QStringLiteral("El cliente se ahorra L 15.00 llevando el paquete."));
    const QString texts = visibleTexts(section_);
    EXPECT_TRUE(texts.contains(QStringLiteral("Suelto costaría"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("En paquete"))) << texts.toStdString();
    EXPECT_TRUE(
        texts.contains(QStringLiteral("El POS lo arma solo cuando estén todos en el carrito.")))
        << texts.toStdString();
    EXPECT_EQ(contents_.items().size(), 2);
}

TEST_F(PromotionComboSectionTest, APackageThatSavesNothingIsCalledOutInRed) {
    const qint64 hammer = addProduct({QStringLiteral("Martillo"), 45});
    const qint64 nails = addProduct({QStringLiteral("Clavos"), 90});
    contents_.add(pickerProduct(hammer));
    contents_.add(pickerProduct(nails));
    showSection();
    // None of these may count as a bargain against the loose 135. An empty text, "0" and "abc"
    // give no usable price, although zero is below 135; "135" merely equals it, and "1,350.00" is
    // read as 1350.
    for (const QString& price : {QString(), QStringLiteral("0"), QStringLiteral("135"),
                                 QStringLiteral("1,350.00"), QStringLiteral("abc"),
                                 // a saving under half a cent: the till would not apply it either
                                 QStringLiteral("134.999")}) {
        packagePrice_ = price;
        // Assigning packagePrice_ tells the section nothing by itself; the redraw makes it ask for
        // the price again.
        section_->redraw();
        const PromotionComboSection::Summary& summary = section_->summary();
        ASSERT_TRUE(summary.box);
        EXPECT_FALSE(summary.worthIt) << price.toStdString();
        EXPECT_EQ(summary.verdict->fullText(), kNotWorthIt) << price.toStdString();
        EXPECT_EQ(summary.package->palette().color(QPalette::WindowText),
                  AppTheme::textColor(AppColorRole::danger))
            << price.toStdString();
    }
    packagePrice_ = QStringLiteral("1,00");  // commas are thousands: 100
    section_->redraw();
    EXPECT_TRUE(section_->summary().worthIt);
    EXPECT_EQ(section_->summary().verdict->fullText(),
              QStringLiteral("El cliente se ahorra L 35.00 llevando el paquete."));
}

TEST_F(PromotionComboSectionTest, MinusIsOffAtOnePlusRaisesAndCloseRemoves) {
    const qint64 hammer = addProduct({QStringLiteral("Martillo"), 45});
    const qint64 nails = addProduct({QStringLiteral("Clavos"), 90});
    contents_.add(pickerProduct(hammer));
    contents_.add(pickerProduct(nails));
    // At one of each the loose sum is 135 and the package at 150 is no bargain; raising the hammer
    // turns that round.
    packagePrice_ = QStringLiteral("150");
    showSection();
    EXPECT_FALSE(rowOf(hammer).minus->isEnabled());

    // Two hammers and one box of nails make 2 x 45 + 90 = 180, which is above the package price of
    // 150.
    QTest::mouseClick(rowOf(hammer).plus, Qt::LeftButton);
    settleLayouts();
    EXPECT_EQ(rowOf(hammer).quantity->fullText(), QStringLiteral("2"));
    EXPECT_TRUE(rowOf(hammer).minus->isEnabled());
    EXPECT_EQ(section_->summary().loose->fullText(), QStringLiteral("L 180.00"))
        << "the comparison follows the quantity";
    EXPECT_TRUE(section_->summary().worthIt);

    QTest::mouseClick(rowOf(hammer).minus, Qt::LeftButton);
    settleLayouts();
    EXPECT_EQ(rowOf(hammer).quantity->fullText(), QStringLiteral("1"));
    EXPECT_FALSE(rowOf(hammer).minus->isEnabled());
    // The minus is off at quantity 1, so this click must neither lower the quantity nor report a
    // change. That is why the count at the end is 3: one plus, one minus and one removal.
    QTest::mouseClick(rowOf(hammer).minus, Qt::LeftButton);
    EXPECT_EQ(contents_.entries().first().qty, 1);

    QTest::mouseClick(rowOf(nails).remove, Qt::LeftButton);
    settleLayouts();
    ASSERT_EQ(section_->rows().size(), 1);
    EXPECT_EQ(section_->rows().first().productId, hammer);
    // With a single product left there is nothing to compare, so the box goes away again.
    EXPECT_FALSE(section_->summary().box);
    EXPECT_EQ(changes_, 3);
}

TEST_F(PromotionComboSectionTest, AStoredFractionShowsTwoDecimals) {
    const qint64 cable = addProduct({QStringLiteral("Cable por metro"), 20});
    // The quantity comes from storage, since plus and minus move in whole steps from 1. Whole
    // quantities are shown bare, as "1", and fractions with two decimals.
    contents_.addStored({{cable, 2.5}});
    contents_.know({pickerProduct(cable)});
    showSection();
    EXPECT_EQ(rowOf(cable).quantity->fullText(), QStringLiteral("2.50"));
}

TEST_F(PromotionComboSectionTest, ADeletedProductShowsAsSuchAndAddsNothing) {
    const qint64 hammer = addProduct({QStringLiteral("Martillo"), 45});
    const qint64 gone = addProduct({QStringLiteral("Serrucho"), 300});
    // Removed before the section is built and left out of know(), so the contents hold only its id
    // and quantity.
    removeProduct(gone);
    contents_.addStored({{hammer, 1}, {gone, 2}});
    contents_.know({pickerProduct(hammer)});
    packagePrice_ = QStringLiteral("40");
    showSection();
    const PromotionComboSection::Row row = rowOf(gone);
    EXPECT_EQ(row.name->fullText(), QStringLiteral("Producto borrado"));
    EXPECT_EQ(row.name->palette().color(QPalette::WindowText),
              AppTheme::textColor(AppColorRole::danger));
    // Without a known product the row has no price label at all, so this pointer must be checked
    // before use.
    EXPECT_FALSE(row.price);
    // Only the hammer counts. Had the deleted product kept its price, the sum would be 45 + 2 x
    // 300 = 645.
    EXPECT_EQ(section_->summary().loose->fullText(), QStringLiteral("L 45.00"));
    EXPECT_EQ(contents_.items(), (ComboSet{{hammer, 1}, {gone, 2}})) << "kept for saving";
}

TEST_F(PromotionComboSectionTest, TheAddDialogNeverOffersAProductTwice) {
    const qint64 hammer = addProduct({QStringLiteral("Martillo"), 45});
    addProduct({QStringLiteral("Martillo de goma"), 60});
    contents_.add(pickerProduct(hammer));
    showSection();
    bool looked = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<PromotionProductDialog*>(overlay);
        ASSERT_TRUE(dialog);
        type(dialog->search(), QStringLiteral("martillo"));
        const QList<AppTappable*> rows = dialog->matchRows();
        // Both names match the search: the product already in the combo is listed but marked, not
        // left out of the results.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_FALSE(rows.at(0)->isTappable());
        EXPECT_TRUE(visibleTexts(rows.at(0)).contains(QStringLiteral("ya está")));
        QTest::mouseClick(rows.at(0), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << "a product already in the combo cannot be tapped";
        EXPECT_TRUE(rows.at(1)->isTappable());
        looked = true;
        // The refused tap left the dialog open, so the handler has to close it itself.
        QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Cerrar")), Qt::LeftButton);
    });
    QTest::mouseClick(section_->addButton(), Qt::LeftButton);
    ASSERT_TRUE(looked);
    EXPECT_EQ(contents_.entries().size(), 1);
    EXPECT_EQ(changes_, 0) << "closing the dialog adds nothing";
}
