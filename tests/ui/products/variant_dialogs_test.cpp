/*
 * Opens the dialogs that edit one variant and generate many, works them with clicks and keys, and
 * checks what they show and return. A dialog blocks in run(), so the actions are handed to
 * runWith, which queues them before opening it. A dialog that is still open when they finish is
 * closed as a user would cancel it. Most checks are tables of cases, with a new dialog for each
 * row.
 */
#include "support/ui_helpers.h"
#include "ui/products/generate_variants_dialog.h"
#include "ui/products/variant_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/text/app_label.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Value ids start after id * 100, so attribute 1 gets 101, 102, 103 and attribute 2 gets 201
// onwards. They stay unique across attributes while each has fewer than 100 values.
VariantAttribute attribute(qint64 id, const QString& name, const QStringList& values) {
    VariantAttribute made{id, name, {}};
    qint64 valueId = id * 100;
    for (const QString& value : values)
        made.values << VariantValue{++valueId, value};
    return made;
}

const QList<VariantAttribute> kColorAndSize = {attribute(1, "Color", {"Rojo", "Azul", "Verde"}),
                                               attribute(2, "Talla", {"S", "M", "L"})};

// setCurrentIndex() does not emit activated, which Qt keeps for choices made by the user, so it is
// emitted by hand for code that listens to it.
void choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// Erases and types with keys because setText() would not emit textEdited, and the dialog could
// then miss that the user changed the field.
void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Matches the whole text of a label that is on screen; a hidden label with the same text does not
// count.
bool shows(const QWidget* root, const QString& text) {
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text)
            return true;
    }
    return false;
}

class VariantDialogs : public ::testing::Test {
protected:
    void SetUp() override { host = showHost(new QWidget, 1000, 700); }
    void TearDown() override {
        // Drops handlers still waiting for a dialog, so that one left by a failed test does not
        // act on the next test's dialog.
        forgetDialogWaits();
        closeAllWindows();
    }

    // Shows `dialog`, lets `act` work on it, and gives what it returned.
    template <typename Dialog>
    static bool runWith(Dialog& dialog, const std::function<void(Dialog&)>& act) {
        // Has to be queued before run(), which does not return until the dialog closes. Capturing
        // by reference is fine for the same reason: the locals outlive the call.
        whenDialogOpens([&](AppModalOverlay*) {
            act(dialog);
            // A dialog that refused its input is still open here, and run() would never return
            // without this click. A failed ASSERT inside act only leaves act, so the closing still
            // happens.
            if (dialog.isVisible())
                QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        });
        return dialog.run().has_value();
    }

    QWidget* host = nullptr;
};

TEST_F(VariantDialogs, TheNameIsComposedInTheAttributesOrder) {
    VariantDialog dialog(host, std::nullopt, kColorAndSize);
    const bool saved = runWith<VariantDialog>(dialog, [](VariantDialog& d) {
        // Asserted because the two lines below index the list.
        ASSERT_EQ(d.attributeBoxes().size(), 2);
        QComboBox* color = d.attributeBoxes()[0];
        QComboBox* size = d.attributeBoxes()[1];
        EXPECT_EQ(color->itemText(0), "—");
        EXPECT_EQ(d.nameField()->placeholderText(), "Se arma solo al elegir arriba");
        // The steps share one dialog, so each starts from the state the last one left. Size is
        // chosen first, yet the name reads "Rojo · M", in the order of the attributes. Taking the
        // colour back leaves "M", and taking the size back too keeps "M" instead of emptying the
        // name.
        const struct {
            QComboBox* box;
            const char* choice;
            const char* name;
        } steps[] = {
            {size, "M", "M"},
            {color, "Rojo", "Rojo · M"},
            {color, "—", "M"},
            {size, "—", "M"},
        };
        for (const auto& step : steps) {
            choose(step.box, step.choice);
            EXPECT_EQ(d.nameField()->text(), step.name) << step.choice;
        }
        retype(d.nameField(), "Mediana");
        EXPECT_EQ(size->currentText(), "—") << "typing leaves the drop-downs";
        QTest::mouseClick(d.actionButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(dialog.result()->name, "Mediana");
}

TEST_F(VariantDialogs, WhatGuardarReturns) {
    // Has an id, so it counts as already stored and its stock of 4 is shown but cannot be edited.
    // The next one has none and keeps its stock field.
    ProductVariant stored{5, 9, "Rojo · M", "R-M", 100, 4};
    ProductVariant unsaved{std::nullopt, std::nullopt, "Azul", "", 80, 2};
    const struct {
        const char* label;
        std::optional<ProductVariant> variant;
        const char* shownPrice;
        const char* typedName;
        const char* typedPrice;
        const char* typedStock;  // nullptr: the stock is locked
        // An empty value means the dialog must refuse to save. The accepted new variant shows the
        // clean-up: "  Verde " loses its blanks and "1,250.50" is read as 1250.5, the comma only
        // grouping thousands.
        std::optional<ProductVariant> returned;
    } cases[] = {
        {"a stored one unchanged", stored, "100.0", nullptr, nullptr, nullptr, stored},
        {"a new one", std::nullopt, "", "  Verde ", "1,250.50", "7",
         ProductVariant{std::nullopt, std::nullopt, "Verde", "", 1250.5, 7}},
        {"a price that is no number", std::nullopt, "", "Verde", "abc", "2", std::nullopt},
        {"a negative initial stock", std::nullopt, "", "Verde", "5", "-2", std::nullopt},
        {"an initial stock that is no number", std::nullopt, "", "Verde", "5", "abc",
         std::nullopt},
        {"one added in the form keeps its stock editable", unsaved, "80.0", nullptr, nullptr, "3",
         ProductVariant{std::nullopt, std::nullopt, "Azul", "", 80, 3}},
        {"a blank name", std::nullopt, "", "   ", "5", "1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // No attributes are passed, so there are no drop-downs and the name field shows an example
        // as its placeholder.
        VariantDialog dialog(host, c.variant, {});
        const bool saved = runWith<VariantDialog>(dialog, [&](VariantDialog& d) {
            EXPECT_TRUE(d.attributeBoxes().isEmpty());
            EXPECT_EQ(d.nameField()->placeholderText(), "Ej. Talla M · Rojo");
            EXPECT_EQ(d.priceField()->text(), c.shownPrice);
            // Being locked depends on the variant's id and not on whether a variant was passed:
            // the one added in the form is passed too, but has no id yet.
            const bool locked = c.variant && c.variant->id;
            EXPECT_EQ(d.stockField() == nullptr, locked);
            if (locked) {
                EXPECT_TRUE(shows(&d, "4"));
                EXPECT_TRUE(shows(&d, "La existencia se mueve con compras y ajustes, no acá."));
            }
            // A null entry leaves the field as the dialog filled it. typedStock must be null in a
            // locked case, where there is no stock field to type in.
            if (c.typedName)
                retype(d.nameField(), c.typedName);
            if (c.typedPrice)
                retype(d.priceField(), c.typedPrice);
            if (c.typedStock)
                retype(d.stockField(), c.typedStock);
            QTest::mouseClick(d.actionButton(), Qt::LeftButton);
            if (!c.returned) {
                EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            }
        });
        EXPECT_EQ(saved, c.returned.has_value());
        // Compares the whole variant, so an unchanged save must also give back the same ids and
        // code and not only what the fields show.
        EXPECT_EQ(dialog.result(), c.returned);
    }
}

TEST_F(VariantDialogs, GeneratingMakesEveryCombinationOfTheMarkedValues) {
    const QList<VariantAttribute> attributes = {
        attribute(1, "Color", {"Rojo", "Azul", "Verde"}),
        attribute(2, "Talla", {"S", "M", "L", "XL", "XXL", "3XL", "4XL"})};
    // A tap on value `value` of attribute `of`.
    struct Tap {
        // Both numbers are positions counted from 0: {1, 2} is the third size, "L".
        int of;
        int value;
    };
    const struct {
        const char* label;
        std::vector<Tap> taps;
        const char* button;
        bool enabled;
        QStringList names;
        // Preview and button are compared as full texts. Marking Rojo, Azul and then Rojo twice
        // unmarks it and marks it again, which puts it after Azul. In "three by two" the sizes are
        // tapped first, but the colour still varies slowest, giving 2 x 3 = 6 names. With seven
        // sizes and no colour marked, the colour is left out of the names, and the preview lists
        // six of them and ends in "…".
        const char* preview;
    } cases[] = {
        {"nothing marked",
         {},
         "Generar",
         false,
         {},
         "Marcá al menos un valor para ver las combinaciones."},
        {"the first attribute varies slowest",
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
         "Generar 4 variantes",
         true,
         {"Rojo · S", "Rojo · M", "Azul · S", "Azul · M"},
         "Se van a crear 4: Rojo · S, Rojo · M, Azul · S, Azul · M"},
        {"a value marked again goes last",
         {{0, 0}, {0, 1}, {0, 0}, {0, 0}},
         "Generar 2 variantes",
         true,
         {"Azul", "Rojo"},
         "Se van a crear 2: Azul, Rojo"},
        {"three by two",
         {{1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}},
         "Generar 6 variantes",
         true,
         {"Rojo · S", "Rojo · M", "Rojo · L", "Azul · S", "Azul · M", "Azul · L"},
         "Se van a crear 6: Rojo · S, Rojo · M, Rojo · L, Azul · S, Azul · M, Azul · L"},
        {"seven values",
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}},
         "Generar 7 variantes",
         true,
         {"S", "M", "L", "XL", "XXL", "3XL", "4XL"},
         "Se van a crear 7: S, M, L, XL, XXL, 3XL…"},
        {"one value", {{0, 2}}, "Generar 1 variante", true, {"Verde"}, "Se van a crear 1: Verde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GenerateVariantsDialog dialog(host, attributes);
        // What it returns is ignored: no case presses the generate button, so runWith closes the
        // dialog and the checks are all made while it is open.
        runWith<GenerateVariantsDialog>(dialog, [&](GenerateVariantsDialog& d) {
            for (const Tap& tap : c.taps)
                QTest::mouseClick(d.chips()[tap.of][tap.value], Qt::LeftButton);
            EXPECT_EQ(d.actionButton()->text(), c.button);
            EXPECT_EQ(d.actionButton()->isEnabled(), c.enabled);
            EXPECT_EQ(d.preview()->text(), c.preview);
            EXPECT_EQ(d.combinations(), c.names);
            // In each case with taps the last one leaves its chip marked, even where Rojo was
            // unmarked in between.
            if (!c.taps.empty()) {
                EXPECT_TRUE(d.chips()[c.taps.back().of][c.taps.back().value]->isIncluded());
            }
        });
    }
}

}  // namespace
