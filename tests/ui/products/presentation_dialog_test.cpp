/*
 * Checks the dialog that creates or edits a product's presentation, such as a box of 12 units.
 * Each test calls ask, which opens the dialog over a host window, lets a callback type into it and
 * returns the resulting ProductUnit, or nothing when cancelled. The tests cover the live line
 * under the factor, the wording taken from the base unit, and the values handed back on saving.
 */
#include "ui/products/presentation_dialog.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class PresentationDialogTest : public ::testing::Test {
protected:
    void SetUp() override { host = showHost(new QWidget, 1366, 768); }
    void TearDown() override {
        forgetDialogWaits();
        closeAllWindows();
    }

    // Opens the dialog, lets `act` type into it and returns what it gave back.
    std::optional<ProductUnit> ask(const std::optional<ProductUnit>& edited,
                                   const std::function<void(PresentationDialog&)>& act,
                                   const QString& unit = QStringLiteral("Unidad")) {
        // Registered first because PresentationDialog::ask returns only once the dialog has
        // closed.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<PresentationDialog*>(overlay);
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            // An act that did not save ends in a cancel here, which also lets the blocking call
            // below return.
            if (dialog->isVisible())
                QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        });
        // The 7 is the product id that the returned units are expected to carry.
        return PresentationDialog::ask(host, 7, unit, edited);
    }

    TempCompany company;
    QWidget* host = nullptr;
};

// The line gets its colour through its style sheet, so the danger colour is looked for there as
// CSS text and not in the palette.
bool lineIsRed(const AppLabel* line) {
    return line->styleSheet().contains(AppTheme::css(AppTheme::textColor(AppColorRole::danger)));
}

}  // namespace

// The factor alone decides the line: blank, unreadable, zero, negative and exactly 1 give the red
// text, while 0.5 is accepted. "1,000" is read as 1000. The name is trimmed and put in lower case,
// and a blank one reads "presentación" in the sentence. Such a name leaves the line uncoloured but
// still keeps the save button disabled, so the two states are listed apart.
TEST_F(PresentationDialogTest, TheLineUnderTheFactorAndGuardarFollowTheTyping) {
    const QString red =
        "Tiene que traer más de una unidad: si trae una sola, ya es la unidad base.";
    const struct {
        const char* name;
        const char* factor;
        QString line;
        bool red;
        bool enabled;
    } cases[] = {
        {"Caja", "", red, true, false},
        {"Caja", "1", red, true, false},
        {"Caja", "0", red, true, false},
        {"Caja", "-3", red, true, false},
        {"Caja", "abc", red, true, false},
        {"", "", red, true, false},
        {"Caja", "12", "Vender 1 caja descuenta 12 unidades del inventario.", false, true},
        {" Media Caja ", "0.5", "Vender 1 media caja descuenta 0.5 unidades del inventario.", false,
         true},
        {"Fardo", "1,000", "Vender 1 fardo descuenta 1000 unidades del inventario.", false, true},
        {"  ", "12", "Vender 1 presentación descuenta 12 unidades del inventario.", false, false},
    };
    ask(std::nullopt, [&](PresentationDialog& dialog) {
        EXPECT_EQ(dialog.factorLine()->fullText(), red) << "a new presentation opens refused";
        EXPECT_FALSE(dialog.actionButton()->isEnabled());
        for (const auto& c : cases) {
            // Both fields are set on each pass, since the dialog is shared and would otherwise
            // keep values from the case before.
            dialog.nameField()->setText(c.name);
            dialog.factorField()->setText(c.factor);
            EXPECT_EQ(dialog.factorLine()->fullText(), c.line) << c.name << c.factor;
            EXPECT_EQ(lineIsRed(dialog.factorLine()), c.red) << c.name << c.factor;
            EXPECT_EQ(dialog.actionButton()->isEnabled(), c.enabled) << c.name << c.factor;
        }
    });
}

// The unit "Libra" must appear in lower case and plural, both in the field's label and in the
// sentence below it.
TEST_F(PresentationDialogTest, TheFactorSpeaksTheProductsUnit) {
    ask(
        std::nullopt,
        [](PresentationDialog& dialog) {
            const QStringList labels = [&] {
                QStringList texts;
                for (const QLabel* label : dialog.findChildren<QLabel*>())
                    texts << label->text();
                return texts;
            }();
            EXPECT_TRUE(labels.contains("Cuántas libras trae"));
            dialog.nameField()->setText("Quintal");
            dialog.factorField()->setText("100");
            EXPECT_EQ(dialog.factorLine()->fullText(),
                      "Vender 1 quintal descuenta 100 libras del inventario.");
        },
        "Libra");
}

TEST_F(PresentationDialogTest, GuardarReturnsWhatWasTypedAndKeepsWhatHasNoField) {
    // Each member gets a value, so comparing the whole struct shows that even what the dialog
    // offers no field for comes back intact. Price 0 is shown blank and must be read back as 0.
    ProductUnit stored;
    stored.id = 31;
    stored.productId = 7;
    stored.name = "Caja";
    stored.code = "7501";
    stored.factor = 12;
    stored.price = 0;
    stored.cost = 80;
    stored.position = 2;
    const std::optional<ProductUnit> unchanged = ask(stored, [](PresentationDialog& dialog) {
        EXPECT_EQ(dialog.priceField()->text(), "") << "price 0 shows blank";
        EXPECT_EQ(dialog.factorField()->text(), "12");
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
    });
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(*unchanged, stored);

    const std::optional<ProductUnit> typed = ask(std::nullopt, [](PresentationDialog& dialog) {
        QTest::keyClicks(dialog.nameField(), "  Fardo ");
        QTest::keyClicks(dialog.factorField(), "1,000");
        // A negative price does not disable the button; it is refused on saving, and the typed
        // text stays for correction.
        QTest::keyClicks(dialog.priceField(), "-5");
        QTest::keyClicks(dialog.codeField(), " 750 ");
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "a negative price is refused beside the field";
        EXPECT_EQ(AppInput::of(dialog.priceField())->errorText(), "El monto no puede ser negativo.");
        EXPECT_EQ(dialog.priceField()->text(), "-5");
        // With the old text selected, "250" replaces "-5" where it would otherwise be added to it.
        dialog.priceField()->selectAll();
        QTest::keyClicks(dialog.priceField(), "250");
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(typed);
    // A new presentation has no id or position yet and takes its product from the call. The text
    // fields come back trimmed, and "1,000" as 1000.
    EXPECT_EQ(typed->id, 0);
    EXPECT_EQ(typed->productId, 7);
    EXPECT_EQ(typed->name, "Fardo");
    EXPECT_EQ(typed->code, "750");
    EXPECT_DOUBLE_EQ(typed->factor, 1000);
    EXPECT_DOUBLE_EQ(typed->price, 250);
    EXPECT_DOUBLE_EQ(typed->cost, 0);
    EXPECT_EQ(typed->position, 0);

    // Nothing is typed, so ask presses the close button; the stored unit passed in must not come
    // back as an answer.
    EXPECT_FALSE(ask(stored, [](PresentationDialog&) {})) << "Cancelar gives nothing";
}
