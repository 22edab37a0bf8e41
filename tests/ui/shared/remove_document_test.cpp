/*
 * Runs removeDocument through its three outcomes: confirmed and done, confirmed but refused by a
 * UserError, and cancelled. It returns true only in the first, and the removal callback runs only
 * after a confirmation.
 */
#include "ui/shared/actions/remove_document.h"

#include "core/user_error.h"
#include "kit_fixture.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class RemoveDocumentTest : public KitTest {};

TEST_F(RemoveDocumentTest, OnlyAConfirmedRemovalThatWorksCountsAndAFailureIsSaid) {
    struct Case {
        const char* label;
        bool confirm;
        bool fails;
        bool removed;
        bool ran;
        QString toast;
    };
    const Case cases[] = {
        {"confirmed", true, false, true, true, QString()},
        {"confirmed but refused", true, true, false, true,
         QStringLiteral("No se pudo eliminar: borrado bloqueado")},
        {"cancelled", false, false, false, false, QString()},
    };
    QWidget* page = showHost(new QWidget, 1200, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QString asked;
        // Must be set up before removeDocument is called, since that call returns only after the
        // dialog has been answered, and this handler is what answers it.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            asked = visibleTexts(overlay);
            if (c.confirm)
                QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
            else
                overlay->reject();
        });
        bool ran = false;
        const bool removed = removeDocument(page, QStringLiteral("COT-0007"), [&] {
            ran = true;
            // The thrown text comes back in the toast behind a fixed opening: "borrado bloqueado"
            // is shown as "No se pudo eliminar: borrado bloqueado", and the error does not escape
            // removeDocument.
            if (c.fails)
                throw UserError(QStringLiteral("borrado bloqueado"));
        });
        EXPECT_TRUE(asked.contains(QStringLiteral("¿Eliminar COT-0007?"))) << asked.toStdString();
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(ran, c.ran);
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(newestToast(), c.toast);
        }
    }
}

}  // namespace
