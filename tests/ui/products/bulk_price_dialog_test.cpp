/*
 * Drives the bulk price dialog through its own widgets and checks the recap, the preview table,
 * the button states and the answer it gives on closing. Most tests seed products and hand inDialog
 * a lambda that works on the open dialog; inside it, choose and retype set the inputs, and
 * calculate presses the preview button and waits for the result. The preview arrives some time
 * after the press, so rows and new values are read only after that wait. The recap wording is also
 * checked on a plain BulkPriceChoice, without a dialog. No test here presses the action button, so
 * stored prices stay as seeded.
 */
#include "bulk_price_fixture.h"

#include "data/catalogue/brand_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/products/bulk_price_choice.h"
#include "ui/products/bulk_price_preview.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Searched for inside the whole text of the preview table, so it has to match the dialog's wording
// to the letter, accents included.
const QString kNothingChanges = QStringLiteral(
    "Con esos datos no cambia ningún producto. Probá con otro valor o con otra categoría.");

// Gathers the entries in display order, so that one comparison checks wording, order and count
// together.
QStringList entriesOf(const QComboBox* box) {
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// The fixture does not derive from gtest's Test, so the two are joined here and its destructor
// does the work of a TearDown. gtest builds a new object for each test, which gives each one its
// own company and a null host.
class BulkPriceDialogTest : public BulkPriceFixture, public ::testing::Test {};

}  // namespace

// A default choice means raising the sale price by 10% in all products, and each case names only
// the members that differ from that. The amount is trimmed but otherwise repeated as typed: " 1,5
// " becomes "1,5%", and "-5" keeps its sign after the L. With both filters set, the brand is named
// before the category.
TEST(BulkPriceRecap, SaysWhatWillHappenWithTheAmountAsTyped) {
    const struct {
        BulkPriceChoice choice;
        const char* recap;
    } cases[] = {
        {{}, "Subir 10% precio de venta en todos los productos."},
        {{.mode = PriceMode::decreasePercent, .category = "Bebidas", .amountText = " 1,5 "},
         "Bajar 1,5% precio de venta en la categoría Bebidas."},
        {{.field = PriceField::price2,
          .mode = PriceMode::addAmount,
          .brand = "Sula",
          .amountText = "-5"},
         "Sumar L -5 a precio 2 en la marca Sula."},
        {{.field = PriceField::cost, .category = "Lácteos", .brand = "Sula"},
         "Subir 10% costo en la marca Sula de la categoría Lácteos."},
        {{.field = PriceField::price4, .mode = PriceMode::marginOnCost, .amountText = "40"},
         "Recalcular precio 4 con 40% de margen sobre el costo, en todos los productos."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.choice.recap(), QString::fromUtf8(c.recap));
}

// Lácteos is seeded before Bebidas, so the expected list proves sorting and not insertion order,
// with "Todas" ahead of the rest. No product carries the brand Sula: the brand list has to come
// from the stored brands, not from the products.
TEST_F(BulkPriceDialogTest, OffersEveryChoiceWithItsDefaults) {
    add({.name = "Leche", .price = 25, .category = "Lácteos"});
    add({.name = "Café", .price = 80, .category = "Bebidas"});
    BrandRepository().create(QStringLiteral("Sula"));
    inDialog([](BulkPriceDialog& dialog) {
        EXPECT_EQ(entriesOf(dialog.fieldBox()),
                  (QStringList{"Precio de venta", "Precio 2", "Precio 3", "Precio 4", "Costo"}));
        EXPECT_EQ(entriesOf(dialog.categoryBox()), (QStringList{"Todas", "Bebidas", "Lácteos"}));
        EXPECT_EQ(entriesOf(dialog.brandBox()), (QStringList{"Todas", "Sula"}));
        EXPECT_EQ(entriesOf(dialog.modeBox()),
                  (QStringList{"Subir un porcentaje", "Bajar un porcentaje", "Sumar una cantidad",
                               "Margen sobre el costo"}));
        EXPECT_EQ(entriesOf(dialog.roundingBox()),
                  (QStringList{"Sin redondear", "Al 0.50", "Al lempira", "Al 5"}));
        EXPECT_EQ(dialog.amountField()->text(), "10");
        EXPECT_EQ(dialog.recapLabel()->fullText(),
                  "Subir 10% precio de venta en todos los productos.");
        // The note belongs to the margin mode, which is not the one selected on opening.
        EXPECT_FALSE(dialog.marginNote()->isVisible());
        EXPECT_TRUE(dialog.previewButton()->isVisible());
        EXPECT_EQ(dialog.actionButton()->text(), "Aplicar");
        // There is nothing to apply until a preview has found at least one product that changes.
        EXPECT_FALSE(dialog.actionButton()->isEnabled());
    });
}

TEST_F(BulkPriceDialogTest, DefaultsListTheRaiseInGreen) {
    add({.name = "Leche", .price = 25});
    inDialog([](BulkPriceDialog& dialog) {
        calculate(dialog);
        // An ASSERT leaves only this lambda, but that is enough to keep first() from being called
        // on an empty list.
        ASSERT_EQ(dialog.rows().size(), 1);
        EXPECT_EQ(dialog.rows().first().before, 25);
        EXPECT_EQ(dialog.rows().first().after, 27.5);
        // The preview table takes the place of the button; it comes back once an input changes.
        EXPECT_FALSE(dialog.previewButton()->isVisible());
        const QString shown = visibleTexts(dialog.previewTable());
        EXPECT_TRUE(shown.contains("Así va a quedar (1 producto(s))")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("Leche")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("L 25.00")) << shown.toStdString();
        EXPECT_EQ(shownNewValues(dialog), QStringList{"L 27.50"});
        // The new value is found by its object name, and the colour depends on the direction of
        // the change: 27.50 is above 25, so it takes the success colour.
        auto* after = dialog.previewTable()->findChild<AppLabel*>("newValue");
        EXPECT_EQ(after->palette().color(QPalette::WindowText),
                  AppTheme::textColor(AppColorRole::success));
        EXPECT_EQ(dialog.actionButton()->text(), "Aplicar a 1 producto(s)");
        EXPECT_TRUE(dialog.actionButton()->isEnabled());
    });
}

// Raising 25 by 10% gives 27.50, which stays as it is at 0.50, goes up to 28 at the lempira and up
// to 30 at 5, so a half rounds upwards. A raise of 0% still lists 27.30 when rounding moves it to
// 27.50, and lists nothing without rounding. Lowering by 100% would leave prices at 0, and those
// products get no row. Adding -5 to 27.30 gives 22.30, shown as 22.
TEST_F(BulkPriceDialogTest, RoundingsAndLoweringShowTheirResults) {
    add({.name = "Leche", .price = 25, .category = "Uno"});
    add({.name = "Queso", .price = 27.30, .category = "Dos"});
    const struct {
        const char* category;
        const char* mode;
        const char* amount;
        const char* rounding;
        // The new values in row order; an empty list means the table must show the "nothing
        // changes" text and the action button must stay disabled.
        QStringList shown;
        // Any text here asks for the danger colour on the last row; the name itself is not
        // compared.
        QString lowered;
    } cases[] = {
        {"Uno", "Subir un porcentaje", "10", "Al 0.50", {"L 27.50"}, {}},
        {"Uno", "Subir un porcentaje", "10", "Al lempira", {"L 28.00"}, {}},
        {"Uno", "Subir un porcentaje", "10", "Al 5", {"L 30.00"}, {}},
        {"Dos", "Subir un porcentaje", "0", "Al 0.50", {"L 27.50"}, {}},
        {"Dos", "Subir un porcentaje", "0", "Sin redondear", {}, {}},
        {"Todas", "Bajar un porcentaje", "100", "Sin redondear", {}, {}},
        {"Todas", "Bajar un porcentaje", "20", "Sin redondear", {"L 20.00", "L 21.84"}, "Queso"},
        {"Todas", "Sumar una cantidad", "-5", "Al lempira", {"L 20.00", "L 22.00"}, "Leche"},
    };
    inDialog([&](BulkPriceDialog& dialog) {
        // One dialog serves all cases, so each pass sets all four inputs and nothing carries over
        // from the case before. Changing them also drops the old preview and brings back the
        // button that calculate presses.
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.mode) + " " + c.amount + " " + c.rounding);
            choose(dialog.categoryBox(), QString::fromUtf8(c.category));
            choose(dialog.modeBox(), QString::fromUtf8(c.mode));
            choose(dialog.roundingBox(), QString::fromUtf8(c.rounding));
            retype(dialog.amountField(), c.amount);
            calculate(dialog);
            EXPECT_EQ(shownNewValues(dialog), c.shown);
            const QString shown = visibleTexts(dialog.previewTable());
            EXPECT_EQ(shown.contains(kNothingChanges), c.shown.isEmpty()) << shown.toStdString();
            EXPECT_EQ(dialog.actionButton()->isEnabled(), !c.shown.isEmpty());
            if (!c.lowered.isEmpty()) {
                auto* last = dialog.previewTable()->findChildren<AppLabel*>("newValue").last();
                EXPECT_EQ(last->palette().color(QPalette::WindowText),
                          AppTheme::textColor(AppColorRole::danger));
            }
        }
    });
}

// The margin is a share of the price, not of the cost: a cost of 60 at 40% gives 60 / (1 - 0.40) =
// 100, where adding 40% to the cost would give 84. A product with cost 0 has nothing to compute
// from and gets no row.
TEST_F(BulkPriceDialogTest, MarginOnCostSkipsProductsWithoutCost) {
    add({.name = "Arroz", .price = 70, .cost = 60});
    add({.name = "Regalo", .price = 70, .cost = 0});
    inDialog([](BulkPriceDialog& dialog) {
        choose(dialog.modeBox(), "Margen sobre el costo");
        EXPECT_TRUE(dialog.marginNote()->isVisible());
        retype(dialog.amountField(), "40");
        EXPECT_EQ(dialog.recapLabel()->fullText(),
                  "Recalcular precio de venta con 40% de margen sobre el costo, en todos los "
                  "productos.");
        calculate(dialog);
        ASSERT_EQ(dialog.rows().size(), 1);
        EXPECT_EQ(dialog.rows().first().name, "Arroz");
        EXPECT_EQ(shownNewValues(dialog), QStringList{"L 100.00"});

        // At 100% the divisor 1 - 1 is zero, so no price can be computed. The preview still
        // completes, as calculate requires, but without rows.
        retype(dialog.amountField(), "100");
        calculate(dialog);
        EXPECT_TRUE(dialog.rows().isEmpty());
        // The text found inside the field is its unit, not the number typed; it follows the mode,
        // "%" for a margin and "L" for an amount.
        EXPECT_EQ(visibleTexts(dialog.amountField()), "%");
        choose(dialog.modeBox(), "Sumar una cantidad");
        EXPECT_FALSE(dialog.marginNote()->isVisible());
        EXPECT_EQ(visibleTexts(dialog.amountField()), "L");
    });
}

// The comma is dropped when the amount is read, so "1,5" counts as 15 and 100 becomes 115.00. The
// recap repeats the typed text and therefore still says 1,5%.
TEST_F(BulkPriceDialogTest, ReadsCommasAsThousandsButRecapsTheTextAsTyped) {
    add({.name = "Leche", .price = 100});
    inDialog([](BulkPriceDialog& dialog) {
        retype(dialog.amountField(), "1,5");
        EXPECT_EQ(dialog.recapLabel()->fullText(),
                  "Subir 1,5% precio de venta en todos los productos.");
        calculate(dialog);
        EXPECT_EQ(shownNewValues(dialog), QStringList{"L 115.00"});
    });
}

TEST_F(BulkPriceDialogTest, UnreadableAmountComputesNothing) {
    add({.name = "Leche", .price = 100});
    inDialog([](BulkPriceDialog& dialog) {
        for (const char* typed : {"diez", "", "1.2.3"}) {
            retype(dialog.amountField(), typed);
            // Clicked directly because calculate would wait for a preview that does not come. The
            // refusal is immediate, so the state can be checked without waiting.
            QTest::mouseClick(dialog.previewButton(), Qt::LeftButton);
            EXPECT_EQ(newestToast(), "Escribí un número válido.") << typed;
            EXPECT_FALSE(dialog.calculating());
            EXPECT_FALSE(dialog.previewed());
            EXPECT_TRUE(dialog.previewButton()->isEnabled());
        }
    });
}

// rows() keeps all 12 changes while the table draws only the first eight, which leaves "y 4
// más...". The title and the action button count all 12. The texts below assume that kShownRows is
// 8, and the padded names keep "Producto 09" as the first one left out, whether sorted by name or
// by insertion.
TEST_F(BulkPriceDialogTest, ShowsEightRowsOfTwelve) {
    addNumbered(12, 20);
    inDialog([](BulkPriceDialog& dialog) {
        calculate(dialog);
        EXPECT_EQ(dialog.rows().size(), 12);
        EXPECT_EQ(shownNewValues(dialog).size(), BulkPricePreview::kShownRows);
        const QString shown = visibleTexts(dialog.previewTable());
        EXPECT_TRUE(shown.contains("Así va a quedar (12 producto(s))")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("Producto 08")) << shown.toStdString();
        EXPECT_FALSE(shown.contains("Producto 09")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("y 4 más...")) << shown.toStdString();
        EXPECT_EQ(dialog.actionButton()->text(), "Aplicar a 12 producto(s)");
    });
}

TEST_F(BulkPriceDialogTest, CategoryAndBrandTogetherListOnlyProductsWithBoth) {
    BrandRepository().create(QStringLiteral("Sula"));
    add({.name = "Leche Sula", .price = 20, .category = "Lácteos", .brand = "Sula"});
    add({.name = "Leche otra", .price = 20, .category = "Lácteos"});
    add({.name = "Jugo Sula", .price = 20, .category = "Bebidas", .brand = "Sula"});
    // Matches both filters and is still left out, because services take no part in a bulk change.
    add({.name = "Servicio",
         .price = 20,
         .category = "Lácteos",
         .brand = "Sula",
         .type = "service"});
    inDialog([](BulkPriceDialog& dialog) {
        choose(dialog.categoryBox(), "Lácteos");
        choose(dialog.brandBox(), "Sula");
        EXPECT_EQ(dialog.recapLabel()->fullText(),
                  "Subir 10% precio de venta en la marca Sula de la categoría Lácteos.");
        calculate(dialog);
        ASSERT_EQ(dialog.rows().size(), 1);
        EXPECT_EQ(dialog.rows().first().name, "Leche Sula");
    });
}

// Each case starts from a finished preview, makes one change and expects the dialog back in its
// state before calculating. This keeps the action button from applying rows that no longer match
// the inputs.
TEST_F(BulkPriceDialogTest, AnyChangeHidesThePreviewUntilCalculatedAgain) {
    add({.name = "Leche", .price = 25});
    const struct {
        const char* what;
        std::function<void(BulkPriceDialog&)> change;
    } cases[] = {
        {"rounding", [](BulkPriceDialog& d) { choose(d.roundingBox(), "Al 5"); }},
        {"field", [](BulkPriceDialog& d) { choose(d.fieldBox(), "Costo"); }},
        {"amount", [](BulkPriceDialog& d) { QTest::keyClicks(d.amountField(), "5"); }},
        {"Cambiar los datos",
         [](BulkPriceDialog& d) {
             // This button lives inside the table it dismisses, so the table is gone once the
             // click has been handled.
             QTest::mouseClick(d.previewTable()->editButton(), Qt::LeftButton);
         }},
    };
    inDialog([&](BulkPriceDialog& dialog) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // The "field" case leaves the dialog on "Costo", and the product's cost is 0, so 10%
            // more would change nothing and the action button would stay disabled. The rounding
            // chosen by the first case does carry over: 27.50 then goes to 30, which is still a
            // change.
            choose(dialog.fieldBox(), "Precio de venta");
            calculate(dialog);
            ASSERT_TRUE(dialog.actionButton()->isEnabled());
            c.change(dialog);
            EXPECT_FALSE(dialog.previewed());
            // The pointer is null, not merely a hidden table; shownNewValues counts on this to
            // answer with an empty list.
            EXPECT_EQ(dialog.previewTable(), nullptr);
            EXPECT_TRUE(dialog.previewButton()->isVisible());
            EXPECT_FALSE(dialog.actionButton()->isEnabled());
        }
    });
}

TEST_F(BulkPriceDialogTest, PressWhileCalculatingStartsNothing) {
    add({.name = "Leche", .price = 25});
    inDialog([](BulkPriceDialog& dialog) {
        // Pressed without calculate, so that the state between the press and the result can be
        // seen.
        QTest::mouseClick(dialog.previewButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.calculating());
        EXPECT_EQ(dialog.previewButton()->text(), "Calculando...");
        EXPECT_FALSE(dialog.previewButton()->isEnabled());
        EXPECT_FALSE(dialog.amountField()->isEnabled());
        QTest::mouseClick(dialog.previewButton(), Qt::LeftButton);
        // A direct call gets past the disabled button, so the dialog itself has to ignore a second
        // start.
        dialog.calculate();
        ASSERT_TRUE(waitUntil([&dialog] { return dialog.previewed(); }));
        EXPECT_FALSE(dialog.calculating());
        EXPECT_TRUE(dialog.amountField()->isEnabled());
        // Gives a second calculation, had one started, time to arrive and disturb the rows.
        QTest::qWait(50);
        EXPECT_EQ(dialog.rows().size(), 1);
    });
}

// The dialog has two ways to end without a change: "Cancelar" answers false, while Escape gives no
// answer at all. Callers can tell them apart, so the optional must not be reduced to a bool.
TEST_F(BulkPriceDialogTest, CancelAnswersFalseAndEscapeNothing) {
    add({.name = "Leche", .price = 25});
    EXPECT_EQ(inDialog([](BulkPriceDialog& dialog) {
                  QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
              }),
              std::optional<bool>(false));
    EXPECT_EQ(inDialog([](BulkPriceDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }),
              std::nullopt);
    EXPECT_EQ(priceOf("Leche"), 25);
}

TEST_F(BulkPriceDialogTest, ClosedWhileCalculatingHearsNothing) {
    add({.name = "Leche", .price = 25});
    const std::optional<bool> answer = inDialog([](BulkPriceDialog& dialog) {
        QTest::mouseClick(dialog.previewButton(), Qt::LeftButton);
        // Closes while the calculation is still pending, so its result arrives when nobody is left
        // to receive it.
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(answer, std::optional<bool>(false));
    // Keeps events running long enough for the late result to come in; neither it nor an error may
    // raise a toast.
    QTest::qWait(100);
    EXPECT_EQ(newestToast(), QString());
}

TEST_F(BulkPriceDialogTest, FailedPreviewSaysWhyAndLeavesTheDialogUsable) {
    add({.name = "Leche", .price = 25});
    // Makes the read of price4 fail while the database stays open, and can be undone by renaming
    // the column back.
    company.db().execute("ALTER TABLE products RENAME COLUMN price4 TO price4_aside");
    inDialog([this](BulkPriceDialog& dialog) {
        choose(dialog.fieldBox(), "Precio 4");
        QTest::mouseClick(dialog.previewButton(), Qt::LeftButton);
        // Waits for the end of the calculation only; calculate also requires a preview, which a
        // failure does not produce.
        ASSERT_TRUE(waitUntil([&dialog] { return !dialog.calculating(); }));
        EXPECT_FALSE(newestToast().isEmpty());
        EXPECT_FALSE(dialog.previewed());
        EXPECT_EQ(dialog.previewButton()->text(), "Ver qué va a pasar");
        EXPECT_TRUE(dialog.previewButton()->isEnabled());
        EXPECT_TRUE(dialog.fieldBox()->isEnabled());
        EXPECT_FALSE(dialog.actionButton()->isEnabled());

        // With the column restored, the same dialog must work again, which shows that the failure
        // left no state behind: 25 plus 10% is 27.50.
        company.db().execute("ALTER TABLE products RENAME COLUMN price4_aside TO price4");
        choose(dialog.fieldBox(), "Precio de venta");
        calculate(dialog);
        EXPECT_EQ(shownNewValues(dialog), QStringList{"L 27.50"});
    });
}
