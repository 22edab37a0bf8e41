/*
 * Applies a bulk price change from its preview and checks the stored prices, the activity log, the
 * toast and the state of the dialog, with each case run on both executors. A test adds products,
 * calculates the preview in the dialog and presses the action button, after which the work goes on
 * asynchronously and has to be waited for. The values written are those of the preview, and a
 * failure must leave prices and log as they were.
 */
#include "bulk_price_fixture.h"

#include "core/module_notifiers.h"
#include "core/signed_in_user.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/products/bulk_price_preview.h"
#include "ui/products/products_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_combo_box.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class BulkPriceApplyTest : public OnBothExecutors, public BulkPriceFixture {
protected:
    BulkPriceApplyTest() {
        // The signed-in name is shared by the whole process, so it is kept here and put back by
        // the destructor; otherwise "Ana" would leak into later tests.
        previousUser_ = kSignedInUserName().value();
        kSignedInUserName().set(QStringLiteral("Ana"));
    }
    ~BulkPriceApplyTest() override { kSignedInUserName().set(previousUser_); }

    // The highest id is the newest entry. The log must hold at least one row, because first() is
    // called on the result without a check.
    Row lastLogEntry() {
        return company.db()
            .rawQuery(QStringLiteral(
                "SELECT description, kind, user_name FROM activity_log ORDER BY id DESC LIMIT 1"))
            .first();
    }

private:
    QString previousUser_;
};
INSTANTIATE_ON_BOTH_EXECUTORS(BulkPriceApplyTest);

}  // namespace

TEST_P(BulkPriceApplyTest, AppliedFromTheProductsPageLogsAndReloadsIt) {
    add({.name = "Leche", .price = 25, .category = "Lácteos"});
    add({.name = "Queso", .price = 80, .category = "Lácteos"});
    add({.name = "Café", .price = 40, .category = "Bebidas"});
    auto* page = new ProductsPage;
    showHost(page, 1366, 768);
    ASSERT_TRUE(waitUntil([page] { return !page->loading(); }));
    ASSERT_TRUE(page->bulkPriceButton()->isVisible());
    // Each visit to the page reads it again and keeps the one button it shows.
    QPushButton* shown = page->bulkPriceButton();
    for (int visit = 0; visit < 2; ++visit) {
        // Clearing the active module first makes the next assignment a real change, so that it
        // counts as a new visit to the page.
        kActiveModule().set(QString());
        kActiveModule().set(ProductsPage::kModuleLabel);
        ASSERT_TRUE(waitUntil([page] { return !page->loading(); }));
    }
    EXPECT_EQ(page->bulkPriceButton(), shown);
    // Counted just before the change, so that entries from the set-up do not matter.
    const qint64 entries = logEntries();

    bool pressed = false;
    whenDialogOpens([&pressed](AppModalOverlay* overlay) {
        auto& dialog = *static_cast<BulkPriceDialog*>(overlay);
        // Limits the change to two of the three products; the coffee has to keep its 40.
        choose(dialog.categoryBox(), "Lácteos");
        calculate(dialog);
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        pressed = true;
        // Checked straight after the press, while the work is still running: the button is busy
        // and the dialog cannot be closed.
        EXPECT_TRUE(dialog.applying());
        EXPECT_TRUE(dialog.actionButton()->busy());
        EXPECT_FALSE(dialog.closeButton()->isEnabled());
        // Neither a second press nor Escape starts or stops anything.
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        dialog.applyChange();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
    });
    QTest::mouseClick(page->bulkPriceButton(), Qt::LeftButton);
    forgetDialogWaits();
    ASSERT_TRUE(pressed);

    EXPECT_EQ(newestToast(), "Se cambiaron 2 producto(s).");
    EXPECT_EQ(priceOf("Leche"), 27.5);
    EXPECT_EQ(priceOf("Queso"), 88);
    EXPECT_EQ(priceOf("Café"), 40);
    // Exactly one new entry proves that the second press and the direct call to applyChange() were
    // ignored while the first one was running.
    EXPECT_EQ(logEntries(), entries + 1);
    const Row entry = lastLogEntry();
    EXPECT_EQ(entry.toText("description"),
              "Cambió precio de venta a 2 producto(s) (Subir 10% precio de venta en la "
              "categoría Lácteos)");
    EXPECT_EQ(entry.toText("kind"), "price");
    EXPECT_EQ(entry.toText("user_name"), "Ana");
    // The page reloads on its own time, so the test waits until it has settled and shows the new
    // 27.5 (25 plus 10 %).
    ASSERT_TRUE(waitUntil([page] {
        const QList<Product> shown = page->visibleProducts();
        return page->settled() && !shown.isEmpty() &&
               std::any_of(shown.begin(), shown.end(),
                           [](const Product& p) { return p.name == "Leche" && p.price == 27.5; });
    }));
}

TEST_P(BulkPriceApplyTest, WritesThePreviewedValuesEvenIfAProductChangedMeanwhile) {
    add({.name = "Leche", .price = 25});
    const std::optional<bool> answer = inDialog([this](BulkPriceDialog& dialog) {
        calculate(dialog);
        // Changes the price behind the preview. Raising the new 31 by 10 % would give 34.1, but
        // the cashier accepted 27.5, so that is what must be stored.
        company.db().execute("UPDATE products SET price = 31 WHERE name = 'Leche'");
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&dialog] { return !dialog.isVisible(); }));
    });
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_EQ(priceOf("Leche"), 27.5);
}

TEST_P(BulkPriceApplyTest, FailedApplyChangesNoPriceAndLeavesTheDialogUsable) {
    addNumbered(12, 20);
    // Refuses the update of a single product out of twelve, so the others have to be undone or
    // left untouched for the change to count as all or nothing.
    company.db().execute(
        "CREATE TRIGGER refuse_one BEFORE UPDATE OF price ON products "
        "WHEN NEW.name = 'Producto 11' BEGIN SELECT RAISE(ABORT, 'precio bloqueado'); END");
    const qint64 entries = logEntries();
    QString toast;
    bool usable = false;
    const std::optional<bool> answer = inDialog([&](BulkPriceDialog& dialog) {
        calculate(dialog);
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        // Waits for the end of the work and not for the dialog to close, because after a failure
        // it stays open.
        ASSERT_TRUE(waitUntil([&dialog] { return !dialog.applying(); }));
        // Taken now, since the successful attempt further down shows a toast of its own.
        toast = newestToast();
        usable = dialog.isVisible() && dialog.previewed() && dialog.rows().size() == 12 &&
                 dialog.actionButton()->isEnabled() && !dialog.actionButton()->busy() &&
                 dialog.closeButton()->isEnabled() && dialog.previewTable() != nullptr;
        // The number is padded to two digits, giving names from "Producto 01" to "Producto 12".
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(priceOf(QStringLiteral("Producto %1").arg(i, 2, 10, QChar(u'0'))), 20) << i;
        EXPECT_EQ(logEntries(), entries);

        // Once the cause is gone, the same preview applies.
        company.db().execute("DROP TRIGGER refuse_one");
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&dialog] { return !dialog.isVisible(); }));
    });
    EXPECT_TRUE(toast.contains("precio bloqueado")) << toast.toStdString();
    EXPECT_TRUE(usable);
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_EQ(priceOf("Producto 11"), 22);
    // Only the second attempt is logged; the failed one leaves no entry.
    EXPECT_EQ(logEntries(), entries + 1);
}
