/*
 * Drives the promotion editor through key presses and mouse clicks over a host window, and fills
 * the temporary company through the repositories. Showing a dialog does not return until it is
 * answered, so a step that opens one first registers with whenDialogOpens what to do inside it and
 * clicks afterwards. What the preview showed is kept in the fixture's own fields, where a test can
 * read it once the dialog is gone.
 */
#include "promotion_editor_fixture.h"

#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/promotion_repository.h"
#include "data/models/product.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/promotions/promotion_combo_section.h"
#include "ui/promotions/promotion_dialog.h"
#include "ui/promotions/promotion_editor_field_button.h"
#include "ui/promotions/promotion_product_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

void typeText(QWidget* field, const QString& text) {
    // QTest::keyClicks refuses text beyond Latin-1 letters one by one.
    for (const QChar character : text) {
        // With key code 0 the character travels in the event's text, which is what a line edit
        // inserts. sendEvent delivers before returning, so the event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
    }
}

QLineEdit* searchLine(PromotionProductDialog* picker) {
    return picker->search()->findChild<QLineEdit*>();
}

void pickFirstMatch(AppModalOverlay* overlay, const QString& terms) {
    auto* picker = qobject_cast<PromotionProductDialog*>(overlay);
    // ASSERT_ leaves just this function; the test that led here goes on with the failure recorded.
    ASSERT_NE(picker, nullptr);
    QLineEdit* line = searchLine(picker);
    ASSERT_NE(line, nullptr);
    line->setFocus();
    typeText(line, terms);
    // Matches arrive some time after the typing, and first() needs a list that is not empty, so
    // the click waits for a row.
    ASSERT_TRUE(waitUntil([picker] { return !picker->matchRows().isEmpty(); }));
    QTest::mouseClick(picker->matchRows().first(), Qt::LeftButton);
}

}  // namespace

PromotionEditorFixture::PromotionEditorFixture() = default;

// Pending waits go first, so none of them reacts while the windows close. The host may be null if
// no editor was opened, and deleting null does nothing. Members are destroyed after this body, so
// the company is still there while the windows go.
PromotionEditorFixture::~PromotionEditorFixture() {
    forgetDialogWaits();
    delete host;
    closeAllWindows();
}

qint64 PromotionEditorFixture::addProduct(const QString& name, double price, double cost,
                                          const QString& category) {
    Product product;
    // The code takes the first 12 characters of the name: "Coca-Cola 600 ml" gives "P-Coca-Cola
    // 60". Names that start with the same 12 get the same code.
    product.code = QStringLiteral("P-") + name.left(12);
    product.name = name;
    product.category = category;
    product.price = price;
    product.cost = cost;
    return ProductRepository().create(product);
}

void PromotionEditorFixture::addCategory(const QString& name) {
    CategoryRepository().create(name);
}

Promotion PromotionEditorFixture::store(const Promotion::Fields& fields, const ComboSet& items) {
    return PromotionRepository().save(Promotion(fields), items);
}

std::optional<bool> PromotionEditorFixture::inEditor(
    const std::function<void(PromotionDialog&)>& act, const std::optional<Promotion>& existing,
    int width, int height) {
    // The host is created on first use and kept for later calls; the resize below gives each call
    // its own size.
    if (!host)
        host = showHost(nullptr, width, height);
    host->resize(width, height);
    whenDialogOpens([&act](AppModalOverlay* overlay) {
        // The cast is unchecked, so the first dialog to open has to be the editor itself.
        auto& editor = *static_cast<PromotionDialog*>(overlay);
        EXPECT_TRUE(waitUntil([&editor] { return !editor.working(); }));
        act(editor);
    });
    const std::optional<bool> answer = showPromotionDialog(host, existing);
    // Drops waits that no dialog used up, so they cannot act on one opened later.
    forgetDialogWaits();
    return answer;
}

void PromotionEditorFixture::retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    // Backspace over the selection empties the field, which is why an empty text works as a clear.
    QTest::keyClick(field, Qt::Key_Backspace);
    typeText(field, text);
}

void PromotionEditorFixture::tap(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, button->height() / 2));
}

// Looks through the kind segments before the scope ones and clicks the first whose text matches
// exactly. Without a match the test fails but continues.
void PromotionEditorFixture::choose(PromotionDialog& editor, const QString& label) {
    for (AppSegmented* choice : {editor.kindChoice(), editor.scopeChoice()}) {
        for (QAbstractButton* segment : choice->segments()) {
            if (segment->text() == label) {
                QTest::mouseClick(segment, Qt::LeftButton);
                settleLayouts();
                return;
            }
        }
    }
    ADD_FAILURE() << "no segment " << label.toStdString();
}

void PromotionEditorFixture::pickHour(PromotionDialog& editor, bool start, const QTime& time) {
    whenDialogOpens(
        [time](AppModalOverlay* picker) {
            // Sets the time on the widget directly, then confirms with the picker's main button.
            picker->findChild<QTimeEdit*>()->setTime(time);
            QTest::mouseClick(static_cast<AppDialog*>(picker)->actionButton(), Qt::LeftButton);
        },
        &editor);
    tap(editor.timeButton(start));
}

void PromotionEditorFixture::saveThroughPreview(PromotionDialog& editor) {
    whenDialogOpens(
        [this](AppModalOverlay* preview) {
            ++previewsOpened;
            // Read before the click, since the click answers the preview.
            previewShown = visibleTexts(preview);
            QTest::mouseClick(static_cast<AppDialog*>(preview)->actionButton(), Qt::LeftButton);
        },
        &editor);
    QTest::mouseClick(editor.actionButton(), Qt::LeftButton);
}

void PromotionEditorFixture::addToCombo(PromotionDialog& editor, const QString& terms) {
    whenDialogOpens([terms](AppModalOverlay* picker) { pickFirstMatch(picker, terms); }, &editor);
    QTest::mouseClick(
        buttonWithText(editor.comboSection(), QStringLiteral("Agregar producto al combo")),
        Qt::LeftButton);
}

void PromotionEditorFixture::pickProduct(PromotionDialog& editor, const QString& terms) {
    whenDialogOpens([terms](AppModalOverlay* picker) { pickFirstMatch(picker, terms); }, &editor);
    tap(editor.productButton());
}

QList<Promotion> PromotionEditorFixture::stored() const {
    return PromotionRepository().all();
}
