/*
 * Drives SavingFormDialog through the callbacks its caller hands over: ready decides whether the
 * button is enabled, actionLabel gives its text, and save does the work and calls stored once the
 * document is kept. The call to saved() runs the dialog and returns whether something was stored,
 * so each test plants its clicks with whenDialogOpens beforehand.
 */
#include "ui/shared/dialogs/saving_form_dialog.h"

#include "core/user_error.h"
#include "kit_fixture.h"
#include "ui/shared/buttons/app_primary_button.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class SavingFormDialogTest : public KitTest {};

// The button follows the form; a save the form refuses keeps the dialog and
// what was typed, and only a stored document closes it and is announced.
TEST_F(SavingFormDialogTest, SavesOnlyAReadyFormAndClosesOnceItIsStored) {
    QWidget* page = showHost(new QWidget, 1200, 800);
    // The dialog's callbacks hold references to these locals, so they are declared before the
    // dialog and outlive it.
    bool ready = false;
    int tries = 0;
    QStringList announced;
    auto* form = new QWidget;
    std::optional<bool> saved;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<SavingFormDialog*>(overlay);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Elegí algo"));
        ready = true;
        // The flag is plain data the dialog cannot watch, so formChanged is what makes it ask
        // ready and actionLabel again.
        dialog->formChanged();
        EXPECT_TRUE(dialog->actionButton()->isEnabled());
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Guardar"));

        // First try: save throws before it reaches stored, so the dialog stays open, the error's
        // text goes to a toast and nothing is announced.
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        EXPECT_EQ(tries, 1);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(newestToast().contains(QStringLiteral("Sin disco")));
        EXPECT_TRUE(announced.isEmpty());
        // Second try: tries is now 2, save calls stored, and the dialog closes, which lets saved()
        // below return.
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    SavingFormDialog dialog(
        page, QStringLiteral("save"), QStringLiteral("Nuevo"), QStringLiteral("Un documento."),
        form, 520, QStringLiteral("Guardar"), QStringLiteral("save"),
        {.ready = [&ready] { return ready; },
         .save =
             [&tries](std::function<void()> stored) {
                 if (++tries == 1)
                     throw UserError(QStringLiteral("Sin disco"));
                 stored();
             },
         .actionLabel =
             [&ready] {
                 return ready ? QStringLiteral("Guardar") : QStringLiteral("Elegí algo");
             }});
    saved = dialog.saved([&announced, page](QWidget* over) {
        // The announcement receives the page the dialog was opened over, not the dialog itself.
        EXPECT_EQ(over, page);
        announced << QStringLiteral("guardado");
    });
    EXPECT_EQ(saved, true);
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(announced, QStringList{QStringLiteral("guardado")});
}

TEST_F(SavingFormDialogTest, CancelSavesNothingAndAnnouncesNothing) {
    QWidget* page = showHost(new QWidget, 1200, 800);
    bool savedOnce = false;
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(qobject_cast<AppDialog*>(overlay)->closeButton(), Qt::LeftButton);
    });
    SavingFormDialog dialog(page, QStringLiteral("save"), QStringLiteral("Nuevo"), {}, new QWidget,
                            520, QStringLiteral("Guardar"), QStringLiteral("save"),
                            {.ready = [] { return true; },
                             .save = [&savedOnce](std::function<void()>) { savedOnce = true; }});
    EXPECT_EQ(dialog.closeButton()->text(), QStringLiteral("Cancelar"));
    EXPECT_FALSE(dialog.saved([](QWidget*) { ADD_FAILURE() << "announced a cancelled form"; }));
    EXPECT_FALSE(savedOnce);
}

}  // namespace
