/*
 * Carries out the steps the purchase line tests are written in: storing products, showing the
 * card, ticking products in the picker and answering the dialogs of a line. Everything works on
 * one shared company, entry and card, and showCard must come before whatever touches a line.
 * Helpers that meet a dialog register their answer first and click afterwards. Parts are looked up
 * by object name at each call and not kept, so a lookup reflects the lines as they are at that
 * moment.
 */
#include "purchase_lines_fixture.h"

#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/purchases/purchase_items_card.h"
#include "ui/purchases/purchase_line_number_dialog.h"
#include "ui/purchases/purchase_line_view.h"
#include "ui/purchases/purchase_unit_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

// Pending waits go first, since their callbacks refer to locals of a test body that has ended and
// closing windows must not trigger them. Both steps run before the members are destroyed, so the
// card is closed while the entry and the company it works on still exist.
PurchaseLinesHarness::~PurchaseLinesHarness() {
    forgetDialogWaits();
    closeAllWindows();
}

// Returns the id of the new row, which addUnit takes as its productId.
qint64 PurchaseLinesHarness::addProduct(const QString& code, const QString& name, double price,
                                        double cost, const QString& category, bool serials) {
    return company.db().insert(QStringLiteral("products"),
                               {{QStringLiteral("code"), code},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("category"), category},
                                {QStringLiteral("price"), price},
                                {QStringLiteral("cost"), cost},
                                {QStringLiteral("has_serials"), serials ? 1 : 0}});
}

// A cost of 0, the default, makes the card work out the cost as unit cost times factor; any other
// value is used as it stands.
void PurchaseLinesHarness::addUnit(qint64 productId, const QString& name, double factor,
                                   double cost) {
    company.db().insert(QStringLiteral("product_units"), {{QStringLiteral("product_id"), productId},
                                                          {QStringLiteral("name"), name},
                                                          {QStringLiteral("factor"), factor},
                                                          {QStringLiteral("cost"), cost}});
}

PurchaseItemsCard* PurchaseLinesHarness::showCard(int width, int height) {
    card = new PurchaseItemsCard(entry);
    host = showHost(card, width, height);
    settleLayouts();
    return card;
}

// Works only with codes the picker still offers: one already in the purchase has no row and ends
// the callback at the ASSERT. The tail then fails as well, because answered was never set.
void PurchaseLinesHarness::pickProducts(const QStringList& codes,
                                        const QHash<QString, QString>& costs,
                                        QStringList* offered) {
    bool answered = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* picker = qobject_cast<MultiItemPicker*>(overlay);
        ASSERT_NE(picker, nullptr);
        // Taken before the first tick, so it holds the rows as the picker opened with them.
        if (offered)
            *offered = picker->shownCodes();
        for (const QString& code : codes) {
            QWidget* row = picker->rowFor(code);
            ASSERT_NE(row, nullptr) << code.toStdString();
            // A fixed point near the row's top is clicked, because mouseClick would otherwise aim
            // at the centre.
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(120, 12));
            QTest::qWait(5);
            if (costs.contains(code)) {
                // The row is looked up again after the tick, so the field is found even if the
                // tick rebuilt the row.
                auto* price = picker->rowFor(code)->findChild<QLineEdit*>(QStringLiteral("price"));
                price->selectAll();
                QTest::keyClicks(price, costs.value(code));
            }
        }
        QTest::mouseClick(picker->actionButton(), Qt::LeftButton);
        answered = true;
    });
    card->addProducts();
    // The click on the action button does not mean the lines exist yet; the card is done when its
    // busy bar is hidden.
    EXPECT_TRUE(waitUntil([&] { return answered && !card->busyBar()->isVisible(); }));
    settleLayouts();
}

// Null for a line past the end or a name the line lacks, which lets tests check that a part is
// absent.
QWidget* PurchaseLinesHarness::part(int line, const QString& name) const {
    if (line >= card->lineViews().size())
        return nullptr;
    return card->lineViews().at(line)->findChild<QWidget*>(name);
}

// Tries the part itself as a label, then a pill inside it, then whatever text is visible. A
// missing part gives an empty string, the same as a part without text.
QString PurchaseLinesHarness::partText(int line, const QString& name) const {
    QWidget* widget = part(line, name);
    if (!widget)
        return {};
    if (auto* label = qobject_cast<AppLabel*>(widget))
        return label->fullText();
    if (auto* pill = widget->findChild<AppPill*>())
        return pill->text();
    return visibleTexts(widget);
}

void PurchaseLinesHarness::clickPart(int line, const QString& name) {
    QWidget* widget = part(line, name);
    ASSERT_NE(widget, nullptr) << name.toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
    settleLayouts();
}

// Unlike part(), this does not check the index, so the line must exist.
void PurchaseLinesHarness::clickAction(int line, const QString& tooltip) {
    QAbstractButton* button = rowActionWithTip(card->lineViews().at(line), tooltip);
    ASSERT_NE(button, nullptr) << tooltip.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    settleLayouts();
}

namespace {

// Types `text` over what the line's dialog holds and presses Enter.
void answerWith(AppModalOverlay* overlay, const QString& text) {
    auto* dialog = qobject_cast<PurchaseLineNumberDialog*>(overlay);
    ASSERT_NE(dialog, nullptr);
    QTest::qWait(5);
    // Clearing first makes the text replace the prefilled figure. With an empty text the field
    // simply stays empty when Enter is pressed.
    dialog->field()->clear();
    QTest::keyClicks(dialog->field(), text);
    QTest::keyClick(dialog->field(), Qt::Key_Return);
}

}  // namespace

void PurchaseLinesHarness::typeInDialogOf(int line, const QString& name, const QString& text) {
    bool typed = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        answerWith(overlay, text);
        typed = true;
    });
    clickPart(line, name);
    // There is no wait here: the dialog must have opened and been answered by the time clickPart
    // returns.
    EXPECT_TRUE(typed);
}

QString PurchaseLinesHarness::refusalInDialogOf(int line, const QString& name,
                                                const QString& text) {
    QString refusal;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        answerWith(overlay, text);
        // A dialog that has gone after Enter accepted the text, so the refusal stays empty.
        // Otherwise the sentence is read before the dialog is closed, which leaves the line as it
        // was.
        if (!overlay->isVisible())
            return;
        auto* dialog = qobject_cast<PurchaseLineNumberDialog*>(overlay);
        refusal = AppInput::of(dialog->field())->errorText();
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    clickPart(line, name);
    return refusal;
}

// Choice 0 is the single unit, so the first presentation added with addUnit is choice 1.
void PurchaseLinesHarness::chooseUnit(int line, std::optional<int> choice) {
    bool chosen = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<PurchaseUnitDialog*>(overlay);
        ASSERT_NE(dialog, nullptr);
        if (choice)
            QTest::mouseClick(dialog->choiceWidgets().at(*choice), Qt::LeftButton);
        else
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        chosen = true;
    });
    clickPart(line, QStringLiteral("unitChip"));
    EXPECT_TRUE(chosen);
}

AppLabel* PurchaseLinesHarness::tag(int line) const {
    return qobject_cast<AppLabel*>(part(line, QStringLiteral("marginTag")));
}

// Looks for the colour in the widget's own style sheet and not in what is painted; a null label
// counts as not drawn.
bool PurchaseLinesHarness::drawnIn(const QWidget* label, AppColorRole role) {
    return label && label->styleSheet().contains(AppTheme::css(AppTheme::textColor(role)));
}

bool PurchaseLinesHarness::paints(QWidget* widget, AppColorRole role) {
    if (!widget)
        return false;
    const QColor wanted = AppTheme::textColor(role);
    const QImage picture = widget->grab().toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor seen = picture.pixelColor(x, y);
            // The differences of the three channels are added up and must stay below 12: being off
            // by 3, 4 and 4 gives 11 and matches, by 4, 4 and 4 does not. A single matching pixel
            // is enough.
            if (std::abs(seen.red() - wanted.red()) + std::abs(seen.green() - wanted.green()) +
                    std::abs(seen.blue() - wanted.blue()) <
                12)
                return true;
        }
    return false;
}

// Counts the lines drawn by the card, not those of the entry, so the two can differ until the card
// is refreshed.
int PurchaseLinesHarness::lineCount() const {
    return static_cast<int>(card->lineViews().size());
}
