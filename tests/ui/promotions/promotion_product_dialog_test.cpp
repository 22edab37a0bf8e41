/*
 * Drives the product choice dialog as a user would, by typing in its search field and clicking its
 * rows, and checks what it shows and what it closes with. Each test seeds products and calls
 * pickWith, which opens the dialog and runs the test's steps while it waits. Those steps must end
 * by closing the dialog, by a tap, the close button or reject, because pick returns only then. The
 * lookup can be replaced, which is how a failing search is simulated without touching the
 * database.
 */
#include "ui/promotions/promotion_product_dialog.h"

#include "core/user_error.h"
#include "db/app_exec.h"
#include "promotion_preview_fixture.h"
#include "support/numbered_products.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_search_field.h"

#include <QPushButton>
#include <QTest>

class PromotionProductDialogTest : public PromotionPreviewOnBothFixture {
protected:
    // Opens the dialog over a host, runs `act` on it while it waits, and
    // gives back what it closed with.
    std::optional<PickerProduct> pickWith(const std::function<void(PromotionProductDialog*)>& act,
                                          QSet<qint64> taken = {},
                                          ProductLookup lookup = productLookupFromRepository()) {
        auto* host = new QWidget;
        showHost(host, 1366, 768);
        bool opened = false;
        // The callback has to be in place before pick is called, since pick blocks until the
        // dialog closes. The references it captures stay valid for that reason too.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<PromotionProductDialog*>(overlay);
            // A failed ASSERT leaves only this lambda, not pickWith. `opened` then stays false and
            // the check after pick reports it as well.
            ASSERT_TRUE(dialog);
            opened = true;
            act(dialog);
        });
        std::optional<PickerProduct> picked = PromotionProductDialog::pick(
            host, QStringLiteral("Agregar al combo"), std::move(lookup), taken);
        EXPECT_TRUE(opened);
        return picked;
    }

    // Joins the visible texts of each row with " | ", so one string comparison covers name,
    // category, price and any note on the row.
    static QStringList rowTexts(PromotionProductDialog* dialog) {
        QStringList texts;
        for (AppTappable* row : dialog->matchRows())
            texts << visibleTexts(row).replace(QLatin1Char('\n'), QStringLiteral(" | "));
        return texts;
    }
};

// Without this the TEST_P bodies below would not be run; with it each one runs once per executor.
INSTANTIATE_ON_BOTH_EXECUTORS(PromotionProductDialogTest);

// Only whole runs of text match: "producto 27" gives 27 and 270 to 279, which is 11, while 127 and
// 227 stay out. Terms split by a comma add up, and the spaces around the comma don't matter.
TEST_P(PromotionProductDialogTest, ShowsTheFirstProductsCappedAndFindsCommaTerms) {
    addNumberedProducts(company_.db(), 300, 5, 1);
    pickWith([](PromotionProductDialog* dialog) {
        EXPECT_EQ(dialog->matchRows().size(), 40) << "an empty search shows the lookup's first";
        // `type` is static, so a lambda that captures nothing can call it. It adds to what the
        // field holds, which is why the field is cleared before each new search.
        type(dialog->search(), QStringLiteral("producto 27"));
        EXPECT_EQ(dialog->matchRows().size(), 11) << "27 and 270 to 279";
        dialog->search()->clear();
        type(dialog->search(), QStringLiteral("producto 123 , producto 29"));
        const QStringList texts = rowTexts(dialog);
        EXPECT_EQ(texts.size(), 12) << "123, 29 and 290 to 299";
        EXPECT_TRUE(texts.contains(QStringLiteral("Producto 123 | Cat 3  ·  L 43.00")))
            << texts.join(QLatin1Char('\n')).toStdString();
        dialog->search()->clear();
        // This matches 2, 20 to 29 and 200 to 299, 111 products in all, so the count of 40 comes
        // from the cap.
        type(dialog->search(), QStringLiteral("producto 2"));
        EXPECT_EQ(dialog->matchRows().size(), 40) << "the many matches are capped";
        dialog->search()->clear();
        type(dialog->search(), QStringLiteral("nada así"));
        EXPECT_TRUE(dialog->matchRows().isEmpty());
        EXPECT_TRUE(dialog->noMatches()->isVisible());
        dialog->reject();
    });
}

TEST_P(PromotionProductDialogTest, TappingAMatchClosesWithThatProduct) {
    addProduct({QStringLiteral("Martillo 16 oz"), 185.5, 120, QStringLiteral("Herramientas")});
    const qint64 saw =
        addProduct({QStringLiteral("Serrucho"), 240, 150, QStringLiteral("Herramientas")});
    const std::optional<PickerProduct> picked = pickWith([](PromotionProductDialog* dialog) {
        EXPECT_EQ(dialog->closeButton()->text(), QStringLiteral("Cerrar"));
        EXPECT_FALSE(dialog->actionButton()->isVisible()) << "no main button";
        EXPECT_EQ(rowTexts(dialog),
                  (QStringList{
                      QStringLiteral("Martillo 16 oz | Herramientas  ·  L 185.50"),
                      QStringLiteral("Serrucho | Herramientas  ·  L 240.00"),
                  }));
        type(dialog->search(), QStringLiteral("serr"));
        // Stops before first() is called on a list that might be empty. The lower-case "serr" also
        // shows that the search ignores case.
        ASSERT_EQ(dialog->matchRows().size(), 1);
        QTest::mouseClick(dialog->matchRows().first(), Qt::LeftButton);
    });
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->id, saw);
    EXPECT_EQ(picked->name, QStringLiteral("Serrucho"));
    EXPECT_DOUBLE_EQ(picked->price, 240);
}

TEST_P(PromotionProductDialogTest, ATakenProductSaysSoAndCannotBeTapped) {
    // No category is given, so the row shows the default one from Seed.
    const qint64 hammer = addProduct({QStringLiteral("Martillo"), 45});
    addProduct({QStringLiteral("Martillo de goma"), 60});
    const std::optional<PickerProduct> picked = pickWith(
        [](PromotionProductDialog* dialog) {
            const QList<AppTappable*> rows = dialog->matchRows();
            ASSERT_EQ(rows.size(), 2);
            EXPECT_EQ(rowTexts(dialog).first(),
                      QStringLiteral("Martillo | Ferretería  ·  L 45.00 | ya está"));
            EXPECT_FALSE(rows.first()->isTappable());
            // The click must have no effect: the dialog is still visible afterwards, and only the
            // close button ends it.
            QTest::mouseClick(rows.first(), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        },
        {hammer});
    EXPECT_FALSE(picked) << "closing answers nothing";
}

TEST_P(PromotionProductDialogTest, ASearchThatFailsSaysWhyAndKeepsTheMatchesShown) {
    addProduct({QStringLiteral("Martillo"), 45});
    // The wrapper keeps its own copy of the real lookup and passes on any query without "!", so
    // one dialog can see both good and failing searches.
    const ProductLookup catalogue = productLookupFromRepository();
    const ProductLookup failing = [catalogue](const QString& query) {
        if (query.contains(QLatin1Char('!')))
            throw UserError(QStringLiteral("Se perdió la conexión con la caja principal."));
        return catalogue(query);
    };
    pickWith(
        [](PromotionProductDialog* dialog) {
            // The characters arrive one at a time, so "mar" is searched successfully before the
            // "!" makes the lookup throw. The row checked below is the result of that earlier
            // search.
            type(dialog->search(), QStringLiteral("mar!"));
            EXPECT_EQ(newestToast(),
                      QStringLiteral("Se perdió la conexión con la caja principal."));
            ASSERT_EQ(dialog->matchRows().size(), 1) << "what \"mar\" found stays";
            // The kept row still has to work: this tap closes the dialog and lets pickWith return.
            QTest::mouseClick(dialog->matchRows().first(), Qt::LeftButton);
        },
        {}, failing);
}
