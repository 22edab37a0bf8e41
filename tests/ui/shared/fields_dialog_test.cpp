/*
 * Checks how a dialog of fields starts and ends: which field has the focus, whether its text is
 * selected, and whether run() returns an answer. run() waits until the dialog closes, so each test
 * hands its checks and clicks to whenDialogOpens() before calling it.
 */
#include "ui/shared/dialogs/fields_dialog.h"

#include "kit_fixture.h"
#include "ui/shared/buttons/app_primary_button.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Two fields; the second is the one to type in, over its text or after it.
class TwoFieldsDialog : public FieldsDialog {
public:
    TwoFieldsDialog(QWidget* context, bool select)
        : FieldsDialog(context, QStringLiteral("edit"), QStringLiteral("Dos campos"), {}, 480) {
        column()->addWidget(first);
        column()->addWidget(second);
        setAnswerAction(QStringLiteral("Listo"), QStringLiteral("save"));
        focusOnShow(second, select);
    }

    // Member initialisers run after the base constructor and before the constructor's body, so
    // both fields exist by the time column() takes them in.
    QLineEdit* first = new QLineEdit(QStringLiteral("uno"));
    QLineEdit* second = new QLineEdit(QStringLiteral("200.00"));
};

class FieldsDialogTest : public KitTest {};

TEST_F(FieldsDialogTest, TheNamedFieldHasTheFocusOnceTheDialogShows) {
    struct Case {
        const char* label;
        bool select;
        QString selected;
    };
    const Case cases[] = {
        {"to type after its text", false, QString()},
        {"to type over its text", true, QStringLiteral("200.00")},
    };
    QWidget* page = showHost(new QWidget, 1200, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TwoFieldsDialog dialog(page, c.select);
        whenDialogOpens([&](AppModalOverlay*) {
            // One short turn of the event loop lets work queued while the dialog was showing
            // finish before the focus is read.
            QTest::qWait(1);
            EXPECT_TRUE(dialog.second->hasFocus());
            EXPECT_EQ(dialog.second->selectedText(), c.selected);
            QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        });
        // The click on the action button, made inside the callback, is what lets run() return here
        // with an answer.
        EXPECT_TRUE(dialog.run().has_value());
    }
}

TEST_F(FieldsDialogTest, CancelarClosesWithoutAnAnswer) {
    QWidget* page = showHost(new QWidget, 1200, 800);
    TwoFieldsDialog dialog(page, false);
    EXPECT_EQ(dialog.closeButton()->text(), QStringLiteral("Cancelar"));
    whenDialogOpens(
        [&](AppModalOverlay*) { QTest::mouseClick(dialog.closeButton(), Qt::LeftButton); });
    EXPECT_FALSE(dialog.run().has_value());
}

}  // namespace
