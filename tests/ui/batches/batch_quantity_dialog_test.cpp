/*
 * Types each quantity into a new dialog, presses Return, and compares both the value the dialog
 * gives back and the refusal it showed.
 */
#include "ui/batches/batch_quantity_dialog.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// What is typed for a batch's quantity: kept when a stock could hold it,
// refused under the field with its sentence otherwise.
TEST(BatchQuantityDialogTest, TakesWhatAStockHoldsAndRefusesTheRest) {
    // A row has either a saved value or a refusal. "1e308" does parse as a number, so it is
    // refused for its size and not as text. The limit itself, 99,999,999, is accepted, and so is
    // 0.
    const struct {
        QString typed;
        std::optional<double> saved;
        QString refusal;
    } cases[] = {
        {QStringLiteral("abc"), std::nullopt, QStringLiteral("La cantidad no es un número")},
        {QString(), std::nullopt, QStringLiteral("La cantidad no es un número")},
        {QStringLiteral("-5"), std::nullopt, QStringLiteral("La cantidad no puede ser negativa.")},
        {QStringLiteral("1e308"), std::nullopt,
         QStringLiteral("La cantidad no puede pasar de 99,999,999.")},
        {QStringLiteral("123456789012345678901234567890"), std::nullopt,
         QStringLiteral("La cantidad no puede pasar de 99,999,999.")},
        {QStringLiteral("99999999"), 99'999'999, {}},
        {QStringLiteral("0"), 0, {}},
    };
    Batch batch;
    batch.name = QStringLiteral("Leche");
    batch.qty = 2;
    QWidget* window = showHost(new QWidget, 900, 700);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString refusal;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = static_cast<BatchQuantityDialog*>(overlay);
            retypeField(dialog->quantityField(), c.typed);
            QTest::keyClick(dialog->quantityField(), Qt::Key_Return);
            // Read while the dialog still exists. An accepted value closes the dialog by itself; a
            // refused one leaves it open, and it must be rejected or ask() would not return.
            refusal = dialog->refusal();
            if (dialog->isVisible())
                overlay->reject();
        });
        EXPECT_EQ(BatchQuantityDialog::ask(window, batch), c.saved);
        EXPECT_EQ(refusal, c.refusal);
    }
    delete window;
}
