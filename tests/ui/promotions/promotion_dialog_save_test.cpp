/*
 * Follows a promotion from the editor through the preview into the database, and checks the
 * refusals on the way. Each test runs once per executor. Kinds other than a combo go through a
 * preview that runs as a job, so saveThroughPreview() returns while that job may still be running,
 * and the tests either let inEditor() end with the answer or wait for a toast. An answer of true
 * means saved; no answer means the editor was closed, and then stored() must be as before.
 */
#include "promotion_editor_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/promotion_repository.h"
#include "db/app_exec.h"
#include "db/sqlite_db.h"
#include "support/on_both_executors.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/promotions/promotion_combo_section.h"
#include "ui/promotions/promotion_dialog.h"
#include "ui/promotions/promotion_editor_field_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_input.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The preview runs as a job on the company's executor: on the file itself
// and through the LAN protocol.
class PromotionSaveTest : public OnBothExecutors, public PromotionEditorFixture {
protected:
    // Taps the main button and waits for the refusal's toast, the editor still open.
    static QString refusalOf(PromotionDialog& editor) {
        QTest::mouseClick(editor.actionButton(), Qt::LeftButton);
        // Both conditions are needed: the toast shows that the refusal has arrived, and working()
        // turning false shows that the editor has finished with the attempt and can be used again.
        EXPECT_TRUE(waitUntil([&editor] { return !editor.working() && !newestToast().isEmpty(); }));
        EXPECT_TRUE(editor.isVisible());
        EXPECT_TRUE(editor.actionButton()->isEnabled()) << "the flag is cleared";
        return newestToast();
    }
};
// Without this line the TEST_P bodies below would have no parameter to run with.
INSTANTIATE_ON_BOTH_EXECUTORS(PromotionSaveTest);

TEST_P(PromotionSaveTest, ANewOneWithANameAndTwentyIsStoredOpenAndActive) {
    addProduct(QStringLiteral("Arroz"), 30, 20);
    const std::optional<bool> answer = inEditor([this](PromotionDialog& editor) {
        // The blanks around the name are deliberate: the stored name and the toast must both come
        // out trimmed.
        retype(editor.nameField(), QStringLiteral(" Martes de pollo "));
        retype(editor.valueField(), QStringLiteral("20"));
        // Only starts the save. The answer comes once the preview has been accepted and the editor
        // closes, which is when inEditor() returns.
        saveThroughPreview(editor);
    });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(previewsOpened, 1);
    EXPECT_TRUE(previewShown.contains("Así queda")) << previewShown.toStdString();
    ASSERT_EQ(stored().size(), 1);
    const Promotion saved = stored().first();
    EXPECT_EQ(saved.name(), "Martes de pollo");
    EXPECT_EQ(saved.kind(), Promotion::kPercent);
    EXPECT_EQ(saved.value(), 20);
    EXPECT_EQ(saved.scope(), Promotion::kScopeAll);
    // Fields left open are stored as empty text. QString treats null and empty as equal, so this
    // holds whether the database returns one or the other.
    for (const QString& open :
         {saved.startsOn(), saved.endsOn(), saved.weekdays(), saved.startsAt(), saved.endsAt()})
        EXPECT_EQ(open, QString());
    EXPECT_TRUE(saved.active());
    EXPECT_EQ(newestToast(), "Promoción \"Martes de pollo\" guardada");
}

TEST_P(PromotionSaveTest, DaysHoursAndAStoredOneKeepTheirFields) {
    addCategory(QStringLiteral("Bebidas"));
    addProduct(QStringLiteral("Soda"), 60, 30, QStringLiteral("Bebidas"));
    // Switched off and limited to a price level, two things the test never touches in the editor,
    // so a save that fell back to defaults would show.
    const Promotion existing = store({.name = QStringLiteral("Noche"),
                                      .kind = Promotion::kPrice,
                                      .value = 49,
                                      .scope = Promotion::kScopeCategory,
                                      .target = QStringLiteral("Bebidas"),
                                      .priceLevel = 2,
                                      .active = false});
    const std::optional<bool> answer = inEditor(
        [this](PromotionDialog& editor) {
            EXPECT_EQ(editor.valueField()->text(), "49.00");
            tap(editor.dayChips().at(2));  // Mié
            tap(editor.dayChips().at(0));  // Lun
            // The end lies before the start and must be stored exactly so: the hours are neither
            // swapped nor split over two days.
            pickHour(editor, true, QTime(22, 0));
            pickHour(editor, false, QTime(2, 0));
            saveThroughPreview(editor);
        },
        existing);
    EXPECT_EQ(answer, true);
    ASSERT_EQ(stored().size(), 1);
    const Promotion saved = stored().first();
    // One row and the same id: the stored promotion was updated, not added a second time.
    EXPECT_EQ(saved.id(), existing.id());
    EXPECT_EQ(saved.weekdays(), "1,3");
    EXPECT_EQ(saved.startsAt(), "22:00");
    EXPECT_EQ(saved.endsAt(), "02:00");
    EXPECT_EQ(saved.value(), 49);
    EXPECT_EQ(saved.priceLevel(), 2);
    EXPECT_EQ(saved.target(), "Bebidas");
    EXPECT_FALSE(saved.active()) << "switched off stays off";
    // The creation time has to come along from the loaded promotion, as the editor offers no field
    // for it.
    EXPECT_EQ(saved.createdAt(), existing.createdAt());
}

TEST_P(PromotionSaveTest, ADeletedCategoryIsKeptWhenTheListIsNotTouched) {
    addCategory(QStringLiteral("Ropa de invierno"));
    addProduct(QStringLiteral("Bufanda"), 100, 40, QStringLiteral("Ropa de invierno"));
    const Promotion existing = store({.name = QStringLiteral("Frío"),
                                      .value = 15,
                                      .scope = Promotion::kScopeCategory,
                                      .target = QStringLiteral("Ropa de invierno")});
    // Takes away only the category's row. The product still carries the category's name, which is
    // why the preview can find it further down.
    company.db().rawUpdate(QStringLiteral("DELETE FROM categories WHERE name = ?"),
                           {QStringLiteral("Ropa de invierno")});
    const std::optional<bool> answer = inEditor(
        [this](PromotionDialog& editor) {
            // The box has nothing to select, but an empty box must not be taken for a choice: the
            // target changes only when the user picks something.
            EXPECT_EQ(editor.categoryBox()->currentText(), "");
            saveThroughPreview(editor);
        },
        existing);
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(previewShown.contains("Bufanda")) << previewShown.toStdString();
    EXPECT_EQ(stored().first().target(), "Ropa de invierno");
}

TEST_P(PromotionSaveTest, ADeletedProductIsNoChoiceAndIsRefused) {
    const qint64 gone = addProduct(QStringLiteral("Leche"), 30, 20);
    const Promotion existing = store({.name = QStringLiteral("Leche barata"),
                                      .value = 10,
                                      .scope = Promotion::kScopeProduct,
                                      .productId = gone});
    // Removed after the promotion was stored, so the promotion now points to a product that can no
    // longer be shown.
    ProductRepository().remove(gone);
    QString refusal;
    const std::optional<bool> answer = inEditor(
        [&](PromotionDialog& editor) {
            // The button falls back to its prompt instead of showing the id or an old name.
            EXPECT_EQ(editor.productButton()->valueText(), "Elegí el producto");
            saveThroughPreview(editor);
            // This refusal comes as a toast with the editor still open, so the toast is what the
            // test waits for; the preview never opens.
            EXPECT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
            refusal = newestToast();
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.nameField()->text(), "Leche barata");
            EXPECT_TRUE(editor.actionButton()->isEnabled());
            QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
        },
        existing);
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(refusal, "Elegí el producto.");
    // The old product id is still in the row, so the refused save did not clear it either.
    EXPECT_EQ(stored().first().productId(), gone) << "nothing written";
}

TEST_P(PromotionSaveTest, AStoredProductIsShownAndAnotherCanBePicked) {
    const qint64 leche = addProduct(QStringLiteral("Leche"), 30, 20);
    const qint64 pan = addProduct(QStringLiteral("Pan blanco"), 12.5, 8);
    const Promotion existing = store({.name = QStringLiteral("Desayuno"),
                                      .value = 10,
                                      .scope = Promotion::kScopeProduct,
                                      .productId = leche});
    const std::optional<bool> answer = inEditor(
        [this](PromotionDialog& editor) {
            // The button shows name and current price, both read from the product, since the
            // promotion stores only the id.
            EXPECT_EQ(editor.productButton()->valueText(), "Leche  ·  L 30.00");
            // Picking replaces the choice at once on the button; the database follows only with
            // the save below.
            pickProduct(editor, QStringLiteral("pan"));
            EXPECT_EQ(editor.productButton()->valueText(), "Pan blanco  ·  L 12.50");
            saveThroughPreview(editor);
        },
        existing);
    EXPECT_EQ(answer, true);
    EXPECT_EQ(stored().first().productId(), pan);
}

TEST_P(PromotionSaveTest, AComboAfterACategoryIsSavedOnItsOwnProducts) {
    const qint64 soda = addProduct(QStringLiteral("Soda"), 25, 15);
    const qint64 chips = addProduct(QStringLiteral("Churros"), 20, 12);
    const std::optional<bool> answer = inEditor([this](PromotionDialog& editor) {
        retype(editor.nameField(), QStringLiteral("Merienda"));
        // Choosing a category first leaves a scope behind that a combo does not use. The checks
        // below require it to be dropped: the combo is stored with the scope for everything and an
        // empty target.
        choose(editor, QStringLiteral("Una categoría"));
        choose(editor, QStringLiteral("Combo"));
        retype(editor.valueField(), QStringLiteral("40"));
        addToCombo(editor, QStringLiteral("soda"));
        addToCombo(editor, QStringLiteral("churros"));
        // For a combo the main button saves directly, so a plain click does and no preview handler
        // is set up.
        QTest::mouseClick(editor.actionButton(), Qt::LeftButton);
    });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(previewsOpened, 0) << "a combo is saved without a preview";
    ASSERT_EQ(stored().size(), 1);
    const Promotion saved = stored().first();
    EXPECT_EQ(saved.kind(), Promotion::kCombo);
    EXPECT_EQ(saved.scope(), Promotion::kScopeAll);
    EXPECT_EQ(saved.target(), "");
    EXPECT_EQ(saved.value(), 40);
    // Contents are read through the repository because the promotion does not carry them. Each
    // product added once has quantity 1.
    EXPECT_EQ(PromotionRepository().itemsOf(*saved.id()), (ComboSet{{soda, 1}, {chips, 1}}));
    EXPECT_EQ(newestToast(), "Promoción \"Merienda\" guardada");
}

TEST_P(PromotionSaveTest, AComboOfOneProductIsRefusedAndKeepsItsEntries) {
    addProduct(QStringLiteral("Soda"), 25, 15);
    const std::optional<bool> answer = inEditor([](PromotionDialog& editor) {
        retype(editor.nameField(), QStringLiteral("Solo soda"));
        choose(editor, QStringLiteral("Combo"));
        retype(editor.valueField(), QStringLiteral("20"));
        addToCombo(editor, QStringLiteral("soda"));
        // The rule is about different products, so raising the quantity of one would not satisfy
        // it.
        EXPECT_EQ(refusalOf(editor), "Un combo lleva al menos dos productos distintos.");
        // The refusal must leave the draft alone, so the user can add the second product and press
        // again.
        EXPECT_EQ(editor.draft().combo.entries().size(), 1);
        EXPECT_EQ(editor.valueField()->text(), "20");
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_P(PromotionSaveTest, AStoredComboOpensWithItsProducts) {
    const qint64 soda = addProduct(QStringLiteral("Soda"), 25, 15);
    const qint64 chips = addProduct(QStringLiteral("Churros"), 20, 12);
    const qint64 gone = addProduct(QStringLiteral("Dulce"), 5, 2);
    const Promotion existing =
        store({.name = QStringLiteral("Merienda"), .kind = Promotion::kCombo, .value = 40},
              {{soda, 2}, {chips, 1}, {gone, 1}});
    // Deleted after the combo was stored, so its entry remains in the contents with no product
    // behind it.
    ProductRepository().remove(gone);
    const std::optional<bool> answer = inEditor(
        [](PromotionDialog& editor) {
            ASSERT_NE(editor.comboSection(), nullptr);
            const QString shown = visibleTexts(editor.comboSection());
            EXPECT_TRUE(shown.contains("Soda")) << shown.toStdString();
            EXPECT_TRUE(shown.contains("Churros"));
            EXPECT_TRUE(shown.contains("Producto borrado"));
            // 2 x 25 + 20 = 70; the deleted product's 5 is not counted.
            EXPECT_EQ(editor.draft().combo.looseTotal(), 70);
            // Saved without any edit: the contents go back as they were loaded, the deleted
            // product included. Dropping it here would change a combo the user only opened.
            QTest::mouseClick(editor.actionButton(), Qt::LeftButton);
        },
        existing);
    EXPECT_EQ(answer, true);
    EXPECT_EQ(PromotionRepository().itemsOf(*existing.id()),
              (ComboSet{{soda, 2}, {chips, 1}, {gone, 1}}))
        << "a deleted product stays in the contents";
}

TEST_P(PromotionSaveTest, ARefusedSaveKeepsEverythingEntered) {
    addProduct(QStringLiteral("Arroz"), 30, 20);
    QString refusal;
    const std::optional<bool> answer = inEditor([&](PromotionDialog& editor) {
        // The name is left empty on purpose; it is the only thing missing.
        retype(editor.valueField(), QStringLiteral("20"));
        tap(editor.dayChips().at(5));
        // Refused beside the field, before any preview is read.
        QTest::mouseClick(editor.actionButton(), Qt::LeftButton);
        // A missing name is reported in the field's own error text and not by a toast, and it is
        // there as soon as the click returns, so no waiting is needed.
        refusal = AppInput::of(editor.nameField())->errorText();
        EXPECT_FALSE(editor.working());
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.valueField()->text(), "20");
        EXPECT_TRUE(editor.dayChips().at(5)->isIncluded());
        EXPECT_TRUE(editor.actionButton()->isEnabled());
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(refusal, "Escribí el nombre.");
    EXPECT_TRUE(stored().isEmpty());
}

TEST_P(PromotionSaveTest, GoingBackFromThePreviewSavesNothing) {
    addProduct(QStringLiteral("Arroz"), 30, 20);
    const std::optional<bool> answer = inEditor([](PromotionDialog& editor) {
        retype(editor.nameField(), QStringLiteral("Arroz barato"));
        retype(editor.valueField(), QStringLiteral("20"));
        // The editor is idle before the preview too, so working() alone could end the wait early;
        // the flag shows that the preview really opened.
        bool previewed = false;
        whenDialogOpens(
            [&previewed](AppModalOverlay* preview) {
                previewed = true;
                // Closing the preview counts as going back: the editor stays open with its fields
                // and nothing is written.
                QTest::mouseClick(static_cast<AppDialog*>(preview)->closeButton(), Qt::LeftButton);
            },
            &editor);
        QTest::mouseClick(editor.actionButton(), Qt::LeftButton);
        // The editor stops working only after the preview has returned, so its state is checked
        // after both have happened.
        EXPECT_TRUE(waitUntil([&] { return previewed && !editor.working(); }));
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.nameField()->text(), "Arroz barato");
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_P(PromotionSaveTest, ASecondPressWhileThePreviewRunsStartsNothing) {
    addProduct(QStringLiteral("Arroz"), 30, 20);
    const std::optional<bool> answer = inEditor([this](PromotionDialog& editor) {
        retype(editor.nameField(), QStringLiteral("Arroz barato"));
        retype(editor.valueField(), QStringLiteral("20"));
        saveThroughPreview(editor);
        // Checked without waiting: the button has to be off as soon as the first press has started
        // the job, or a quick second press could get in.
        EXPECT_FALSE(editor.actionButton()->isEnabled()) << "off while the preview runs";
        QTest::mouseClick(editor.actionButton(), Qt::LeftButton);
        // Calling save() directly goes round the disabled button, so the editor itself must refuse
        // while a save is running. Otherwise a second preview could open and the promotion be
        // stored twice.
        editor.save();
    });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(previewsOpened, 1);
    EXPECT_EQ(stored().size(), 1);
}

TEST_P(PromotionSaveTest, AFailedPreviewKeepsTheEditorAsItWas) {
    addProduct(QStringLiteral("Arroz"), 30, 20);
    QString toast;
    const std::optional<bool> answer = inEditor([&](PromotionDialog& editor) {
        retype(editor.nameField(), QStringLiteral("Arroz barato"));
        retype(editor.valueField(), QStringLiteral("20"));
        tap(editor.dayChips().at(1));
        // The preview reads the products: without their table it fails. The
        // file is changed beside the executors, so both ways see it.
        SqliteDb aside(company.dbPath());
        // Renaming keeps the rows, so the table can be put back as it was.
        aside.rawUpdate(QStringLiteral("ALTER TABLE products RENAME TO products_away"), {});
        QTest::mouseClick(editor.actionButton(), Qt::LeftButton);
        // The failure comes back from the job later, so the test waits for its toast before it
        // restores the table. Restoring it sooner could let the preview succeed.
        EXPECT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
        toast = newestToast();
        aside.rawUpdate(QStringLiteral("ALTER TABLE products_away RENAME TO products"), {});
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.nameField()->text(), "Arroz barato");
        EXPECT_EQ(editor.valueField()->text(), "20");
        EXPECT_TRUE(editor.dayChips().at(1)->isIncluded());
        EXPECT_TRUE(editor.actionButton()->isEnabled());
        // A failure has to end the working state as a success does; if it did not, the editor
        // could not start another save.
        EXPECT_FALSE(editor.working());
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(previewsOpened, 0);
    EXPECT_FALSE(toast.isEmpty());
    EXPECT_FALSE(toast.startsWith("Error")) << toast.toStdString();
    EXPECT_TRUE(stored().isEmpty());
}

TEST_P(PromotionSaveTest, ClosedWhileThePreviewRunsHearsNothing) {
    addProduct(QStringLiteral("Arroz"), 30, 20);
    const std::optional<bool> answer = inEditor([this](PromotionDialog& editor) {
        retype(editor.nameField(), QStringLiteral("Arroz barato"));
        retype(editor.valueField(), QStringLiteral("20"));
        // The job has been started and its result is still to come when the editor is closed on
        // the next line.
        saveThroughPreview(editor);
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(answer, std::nullopt);
    // Keeps the event loop running for a while after the editor has gone. A late result is
    // delivered in this time, and it must neither open a preview nor store anything.
    QTest::qWait(100);
    EXPECT_EQ(previewsOpened, 0);
    EXPECT_TRUE(stored().isEmpty());
}
