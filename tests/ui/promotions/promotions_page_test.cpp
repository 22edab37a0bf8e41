/*
 * Tests the promotions page from the outside: what its rows, pills and figures say, when it reads
 * its data again, and what its buttons change. Tests of display use the plain fixture, while those
 * that switch, delete or create a promotion run on both executors and also check the result in the
 * database or in the price at the till. Dialog steps are registered before the click that opens
 * the dialog, and waitUntil then holds the test until their effect can be seen. Tests whose
 * outcome depends on dates or hours fix the clock first.
 */
#include "promotions_page_fixture.h"

#include "promotion_editor_fixture.h"

#include "core/module_notifiers.h"
#include "data/catalogue/promotions.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/promotions/promotion_dialog.h"
#include "ui/promotions/promotions_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/lists/app_data_list.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Wednesday 16 December 2026, 10:00.
const QDateTime kNow(QDate(2026, 12, 16), QTime(10, 0));

// One promotion with the subtitle and discount text its row should show. The name in `fields` is
// also the key for finding the row, so it must differ between cases.
struct RowCase {
    Promotion::Fields fields;
    QString scopeLine;
    QString discount;
};

// Covers the wording for each kind and scope. Price level 2 is shown by its name and level 6 by
// its number; a whole percentage has no decimals, while 12.5 is written as 12.50.
TEST_F(PromotionsPageTest, EachRowSaysWhatItTakesOffToWhatAndToWhom) {
    const qint64 soda = addProduct(QStringLiteral("Soda"), 20);
    const qint64 chips = addProduct(QStringLiteral("Churros"), 15);
    const QList<RowCase> cases{
        {{.name = QStringLiteral("Mayoreo"), .value = 20, .priceLevel = 2},
         QStringLiteral("Todo el inventario  ·  sólo Mayorista"),
         QStringLiteral("-20%")},
        {{.name = QStringLiteral("Bebidas"),
          .value = 12.5,
          .scope = Promotion::kScopeCategory,
          .target = QStringLiteral("Bebidas"),
          .priceLevel = 6},
         QStringLiteral("Categoría: Bebidas  ·  sólo nivel 6"),
         QStringLiteral("-12.50%")},
        {{.name = QStringLiteral("Tres por dos"),
          .kind = Promotion::kNxM,
          .value = 3,
          .pay = 2,
          .scope = Promotion::kScopeProduct,
          .productId = soda},
         QStringLiteral("Un producto"),
         QStringLiteral("3x2")},
        {{.name = QStringLiteral("Oferta"),
          .kind = Promotion::kPrice,
          .value = 49,
          .scope = Promotion::kScopeProduct,
          .productId = chips},
         QStringLiteral("Un producto"),
         QStringLiteral("L 49.00")},
        {{.name = QStringLiteral("Paquete"), .kind = Promotion::kCombo, .value = 30},
         QStringLiteral("Paquete de productos"),
         QStringLiteral("L 30.00")},
    };
    for (const RowCase& c : cases) {
        // Only the combo gets a product set; the other kinds are saved with an empty one.
        const ComboSet items =
            c.fields.kind == Promotion::kCombo ? ComboSet{{soda, 1}, {chips, 1}} : ComboSet{};
        addPromotion(c.fields, items);
    }
    // The page is shown after all the promotions are stored, so its first read already includes
    // them.
    showPage();
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.fields.name.toStdString());
        const AppCell name = cell(c.fields.name, QStringLiteral("Promoción"));
        EXPECT_EQ(name.text, c.fields.name);
        EXPECT_EQ(name.subtitle, c.scopeLine);
        EXPECT_EQ(cell(c.fields.name, QStringLiteral("Descuento")).text, c.discount);
        // None of the cases sets a date, weekday or hour, so they all read as valid at any time.
        EXPECT_EQ(cell(c.fields.name, QStringLiteral("Vigencia")).text, QStringLiteral("Siempre"));
    }
}

// Has one promotion in each state at Wednesday 10:00. For example, the one from 18:00 to 22:00 is
// waiting, and the one that ended on the 15th has expired. The figures count one running and one
// expired; the waiting, scheduled and switched-off ones are in neither.
TEST_F(PromotionsPageTest, PillsAndFiguresFollowTheClock) {
    // Must be in place before the page reads the list, and lasts until the end of the test.
    const FixedClock clock(kNow);
    addPromotion({.name = QStringLiteral("Corre"), .value = 10});
    addPromotion(
        {.name = QStringLiteral("Vieja"), .value = 10, .endsOn = QStringLiteral("2026-12-15")});
    addPromotion({.name = QStringLiteral("Noche"),
                  .value = 10,
                  .startsAt = QStringLiteral("18:00"),
                  .endsAt = QStringLiteral("22:00")});
    addPromotion(
        {.name = QStringLiteral("Enero"), .value = 10, .startsOn = QStringLiteral("2027-01-01")});
    addPromotion({.name = QStringLiteral("Quieta"), .value = 10, .active = false});
    showPage();
    const QList<std::pair<QString, QString>> pills{
        {QStringLiteral("Corre"), QStringLiteral("Corriendo")},
        {QStringLiteral("Vieja"), QStringLiteral("Vencida")},
        {QStringLiteral("Noche"), QStringLiteral("En espera")},
        {QStringLiteral("Enero"), QStringLiteral("Programada")},
        {QStringLiteral("Quieta"), QStringLiteral("Apagada")},
    };
    for (const auto& [name, pill] : pills) {
        const AppCell state = cell(name, QStringLiteral("Estado"));
        EXPECT_TRUE(state.pill);
        EXPECT_EQ(state.text, pill) << name.toStdString();
    }
    EXPECT_TRUE(page->tiles()->isVisible());
    EXPECT_EQ(figures(),
              (QStringList{
                  QStringLiteral("Corriendo ahora, Se están cobrando con descuento: 1"),
                  QStringLiteral("Vencidas, Ya no aplican; borralas si no las vas a repetir: 1")}));
}

// With no promotions the tiles give way to the empty state. With one that is only waiting the
// tiles have figures, but both are 0 and carry their quieter captions.
TEST_F(PromotionsPageTest, QuietFiguresAndAnEmptyList) {
    const FixedClock clock(kNow);
    showPage();
    EXPECT_FALSE(page->tiles()->isVisible());
    EXPECT_TRUE(page->emptyState()->isVisible());
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No hay promociones")));

    addPromotion({.name = QStringLiteral("Noche"),
                  .value = 10,
                  .startsAt = QStringLiteral("18:00"),
                  .endsAt = QStringLiteral("22:00")});
    // addPromotion writes to the repository without telling the page, so the test asks for the new
    // read itself.
    page->load();
    settleLayouts();
    EXPECT_FALSE(page->emptyState()->isVisible());
    EXPECT_EQ(
        figures(),
        (QStringList{QStringLiteral("Corriendo ahora, Nadie tiene descuento en este momento: 0"),
                     QStringLiteral("Vencidas, Ninguna quedó colgando: 0")}));
}

// A promotion saved behind the page's back must appear when its module is shown again, and not
// when another module is chosen. The -1 in between proves that it was the return that brought the
// read.
TEST_F(PromotionsPageTest, ShowingTheModuleAgainReadsWhatOthersSaved) {
    showPage();
    addPromotion({.name = QStringLiteral("De otra caja"), .value = 5});
    kActiveModule().set(QStringLiteral("Historial"));
    EXPECT_EQ(rowOf(QStringLiteral("De otra caja")), -1);
    kActiveModule().set(PromotionsPage::kModuleLabel);
    EXPECT_EQ(rowOf(QStringLiteral("De otra caja")), 0);
    // The active module is shared state outside the fixture, so it is emptied again for the tests
    // that follow.
    kActiveModule().set(QString());
}

// A failed read must not clear what is already on screen.
TEST_F(PromotionsPageTest, AFailedReadKeepsTheListAndSaysWhy) {
    addPromotion({.name = QStringLiteral("Sigue"), .value = 5});
    showPage();
    // Loading the list also needs this table, so dropping it makes the next read fail while the
    // promotions themselves remain. The company is this test's own, so no other test is affected.
    company.db().execute(QStringLiteral("DROP TABLE promotion_items"));
    page->load();
    EXPECT_EQ(rowOf(QStringLiteral("Sigue")), 0);
    // Only the start is compared, because the rest of the message is the reason for the failure.
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
}

INSTANTIATE_ON_BOTH_EXECUTORS(PromotionsPageOnBoth);

// What the till would charge for a product with a list price of 20, or that same 20 when no
// promotion applies. The category and price are fixed here, so it suits only products added at 20
// in the default category.
double tillPrice(qint64 productId) {
    const auto best = Promotions::best(QStringLiteral("General"), 1, productId, 20);
    return best ? best->price : 20;
}

// Two promotions apply to the soda: 25% off gives 15 and 10% off gives 18, and the till takes the
// lower price. With the first switched off the price rises to 18, not to 20, and its row drops
// below the one still running. Switching it on again restores both.
TEST_P(PromotionsPageOnBoth, SwitchingOffMovesTheRowDownAndTheTillStopsApplyingIt) {
    const qint64 soda = addProduct(QStringLiteral("Soda"), 20);
    addPromotion({.name = QStringLiteral("Todo"), .value = 10});
    addPromotion({.name = QStringLiteral("Soda"),
                  .value = 25,
                  .scope = Promotion::kScopeProduct,
                  .productId = soda});
    showPage();
    EXPECT_EQ(rowOf(QStringLiteral("Soda")), 0);
    EXPECT_DOUBLE_EQ(tillPrice(soda), 15);

    clickAction(QStringLiteral("Soda"), 0);
    EXPECT_EQ(newestToast(), QStringLiteral("Promoción apagada"));
    EXPECT_EQ(rowOf(QStringLiteral("Soda")), 1);
    EXPECT_EQ(cell(QStringLiteral("Soda"), QStringLiteral("Estado")).text,
              QStringLiteral("Apagada"));
    EXPECT_DOUBLE_EQ(tillPrice(soda), 18);

    // The row has moved since the first click; clickAction looks it up again by name.
    clickAction(QStringLiteral("Soda"), 0);
    EXPECT_EQ(newestToast(), QStringLiteral("Promoción \"Soda\" prendida"));
    EXPECT_EQ(rowOf(QStringLiteral("Soda")), 0);
    EXPECT_DOUBLE_EQ(tillPrice(soda), 15);
}

// Asks twice on purpose: closing the question must leave the promotion in place, and only the
// action button deletes it.
TEST_P(PromotionsPageOnBoth, DeletingAfterConfirmingTakesTheComboSetWithIt) {
    const qint64 soda = addProduct(QStringLiteral("Soda"), 20);
    const qint64 chips = addProduct(QStringLiteral("Churros"), 15);
    const qint64 combo =
        addPromotion({.name = QStringLiteral("Paquete"), .kind = Promotion::kCombo, .value = 30},
                     {{soda, 1}, {chips, 2}});
    showPage();

    QString asked;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        asked = visibleTexts(overlay);
        overlay->close();
    });
    clickAction(QStringLiteral("Paquete"), 1);
    // Waits until the callback has filled `asked`, because the dialog may open after clickAction
    // has returned.
    ASSERT_TRUE(waitUntil([&] { return !asked.isEmpty(); }));
    EXPECT_TRUE(asked.contains(QStringLiteral("¿Eliminar la promoción \"Paquete\"?")))
        << asked.toStdString();
    EXPECT_EQ(rowOf(QStringLiteral("Paquete")), 0);

    // Registered anew for the second question, this time to confirm it.
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    clickAction(QStringLiteral("Paquete"), 1);
    ASSERT_TRUE(waitUntil([&] { return rowOf(QStringLiteral("Paquete")) == -1; }));
    EXPECT_EQ(newestToast(), QStringLiteral("Promoción eliminada"));
    // Reads the table directly, so that set rows left without their promotion would be noticed.
    // The check below asks the same of the data the till uses.
    EXPECT_TRUE(
        company.db()
            .rawQuery(QStringLiteral("SELECT 1 FROM promotion_items WHERE promo_id = ?"), {combo})
            .isEmpty());
    EXPECT_FALSE(Promotions::comboItems().contains(combo));
    EXPECT_TRUE(page->emptyState()->isVisible());
}

// Follows a new promotion through the whole path: editor, preview, list and till. The 20% brings
// the soda from 20 to 16, which beats the 19 left by the older 5% promotion, so the price proves
// that the new one is in use.
TEST_P(PromotionsPageOnBoth, ANewPromotionSavedInTheEditorIsListedAndPricedAtTheTill) {
    const qint64 soda = addProduct(QStringLiteral("Soda"), 20);
    addPromotion({.name = QStringLiteral("Vieja"), .value = 5});
    showPage();
    bool previewed = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* editor = qobject_cast<PromotionDialog*>(overlay);
        ASSERT_NE(editor, nullptr);
        // The editor may still be busy when it opens, so nothing is typed until it has finished.
        ASSERT_TRUE(waitUntil([editor] { return !editor->working(); }));
        PromotionEditorFixture::retype(editor->nameField(), QStringLiteral("Martes"));
        PromotionEditorFixture::retype(editor->valueField(), QStringLiteral("20"));
        // Set up from inside the editor's own callback, before the click on its action button,
        // since that click is what opens the preview. Confirming the preview completes the save.
        whenDialogOpens(
            [&](AppModalOverlay* preview) {
                previewed = true;
                QTest::mouseClick(static_cast<AppDialog*>(preview)->actionButton(), Qt::LeftButton);
            },
            editor);
        QTest::mouseClick(editor->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page->newButton(), Qt::LeftButton);
    // Keeps the test here until the new row is listed; the callbacks write to local variables,
    // which must still exist when they run.
    ASSERT_TRUE(waitUntil([&] { return rowOf(QStringLiteral("Martes")) == 0; }));
    EXPECT_TRUE(previewed);
    EXPECT_EQ(newestToast(), QStringLiteral("Promoción \"Martes\" guardada"));
    EXPECT_EQ(cell(QStringLiteral("Martes"), QStringLiteral("Descuento")).text,
              QStringLiteral("-20%"));
    EXPECT_DOUBLE_EQ(tillPrice(soda), 16);
}

// Opening a row must load its stored values, and closing the editor after a change must not save
// it.
TEST_F(PromotionsPageTest, ARowOpensItsEditorAndCancellingKeepsTheList) {
    addPromotion({.name = QStringLiteral("Martes"), .value = 12.5});
    showPage();
    QString opened;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* editor = qobject_cast<PromotionDialog*>(overlay);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(waitUntil([editor] { return !editor->working(); }));
        // Read before the name is retyped, so it holds what the editor loaded; 12.5 appears with
        // two decimals.
        opened = editor->nameField()->text() + QStringLiteral(" ") + editor->valueField()->text();
        PromotionEditorFixture::retype(editor->nameField(), QStringLiteral("Otra cosa"));
        QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
    });
    clickRow(QStringLiteral("Martes"));
    // `opened` stays empty if the editor never appears, so this wait also catches a click that did
    // nothing.
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringLiteral("Martes 12.50"));
    EXPECT_EQ(rowOf(QStringLiteral("Martes")), 0);
    EXPECT_EQ(rowOf(QStringLiteral("Otra cosa")), -1);
}

}  // namespace
