/*
 * Sets up and drives the orders page for the tests. The constructor points the process-wide
 * invoice and WhatsApp hooks at this object and the destructor clears them again. The data helpers
 * write to the temporary company, showPage() loads the page from it, and the tile helpers need
 * that page to exist. Dialogs are answered by handlers registered before the click that opens
 * them, and the results are read from the toast, `opened`, `links` or the PDF.
 */
#include "purchase_orders_page_fixture.h"

#include "auth/auth_service.h"
#include "core/whatsapp.h"
#include "data/finance/purchase_order_repository.h"
#include "data/models/app_user.h"
#include "db/app_exec.h"
#include "invoice/invoice_service.h"
#include "support/pdf_reader.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/purchase_orders/purchase_order_tiles_card.h"
#include "ui/purchase_orders/purchase_orders_page.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_option_tile.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

PurchaseOrdersPageHarness::PurchaseOrdersPageHarness() {
    // The members are already built when this body runs, so the temporary folder has its path. The
    // hooks below capture `this` and are held outside this object, so the destructor has to remove
    // them.
    InvoiceService::instance().useDocumentsRoot(documents.path());
    InvoiceService::instance().useLauncher([this](const QString& path) {
        opened << path;
        return true;
    });
    WhatsApp::setOpener([this](const QUrl& link) {
        links << link;
        return true;
    });
}

PurchaseOrdersPageHarness::~PurchaseOrdersPageHarness() {
    // The window goes first, while the company and the other members still exist, as they are
    // destroyed only after this body. Deleting null is fine for a test that showed no page. Waits
    // that no dialog used are dropped so they cannot answer one in the next test.
    delete host;
    closeAllWindows();
    forgetDialogWaits();
    AuthService::instance().logout();
    InvoiceService::instance().useDocumentsRoot({});
    InvoiceService::instance().useLauncher({});
    WhatsApp::setOpener({});
}

qint64 PurchaseOrdersPageHarness::addProduct(const QString& code, const QString& name, double cost,
                                             double stock) {
    // The price is derived as twice the cost, so a product of cost 10 sells at 20.
    return company.db().insert(QStringLiteral("products"), {{QStringLiteral("code"), code},
                                                            {QStringLiteral("name"), name},
                                                            {QStringLiteral("price"), cost * 2},
                                                            {QStringLiteral("cost"), cost},
                                                            {QStringLiteral("stock"), stock}});
}

qint64 PurchaseOrdersPageHarness::addSupplier(const QString& name, const QString& phone) {
    return company.db().insert(QStringLiteral("suppliers"),
                               {{QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}});
}

void PurchaseOrdersPageHarness::signIn() {
    // The user has to exist before the PIN can log anyone in.
    addTestUser(QStringLiteral("Marta"), AppUser::kAdmin, QStringLiteral("731946"));
    AuthService::instance().loginConPin(QStringLiteral("731946"));
}

PurchaseOrder PurchaseOrdersPageHarness::addOrder(const QString& code, double qty, double cost,
                                                  std::optional<qint64> supplierId,
                                                  const QString& supplierName,
                                                  const QString& expected) {
    // The order line needs the product's id, so the product must have been added first. The code
    // also serves as the line's name here, whereas addLine() looks up the real name.
    const qint64 productId = company.productValue(code, QStringLiteral("id")).toLongLong();
    return PurchaseOrderRepository().create(expected, {{productId, code, code, qty, cost}},
                                            supplierId, supplierName, std::nullopt);
}

PurchaseOrdersPage* PurchaseOrdersPageHarness::showPage(int width, int height) {
    // Each call builds a new page and overwrites both pointers. A test that shows several must
    // delete `host` in between, as the destructor deletes just the last one.
    page = new PurchaseOrdersPage;
    host = showHost(page, width, height);
    // The page reads its data in the background. Without this wait the tiles might not be there
    // yet, and the layout pass after it gives them their places before a test clicks.
    EXPECT_TRUE(waitUntil([this] { return !page->loading(); }));
    settleLayouts();
    return page;
}

void PurchaseOrdersPageHarness::addLine(const QString& code, double qty, double cost) {
    const qint64 productId = company.productValue(code, QStringLiteral("id")).toLongLong();
    const QString name = company.productValue(code, QStringLiteral("name")).toString();
    // Puts the line straight into the page's form without the picker. Nothing is stored until the
    // order is saved.
    page->appendItems({{productId, code, name, qty, cost}});
    settleLayouts();
}

void PurchaseOrdersPageHarness::choose(const QString& reference, const QString& choice,
                                       const std::function<void(AppModalOverlay*)>& next) {
    QWidget* tile = page->tilesCard()->tileOf(reference);
    // A fatal check leaves only this helper; the calling test goes on.
    ASSERT_NE(tile, nullptr) << reference.toStdString();
    bool found = false;
    // The wait is set before the click below, which opens the dialog, and `found` is read as soon
    // as that click returns.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        // The wait for the follow-up dialog has to stand before the option is clicked. The dialog
        // already open is passed along with it.
        if (next)
            whenDialogOpens(next, overlay);
        for (AppOptionTile* option : overlay->findChildren<AppOptionTile*>()) {
            if (option->text() == choice) {
                found = true;
                QTest::mouseClick(option, Qt::LeftButton);
                return;
            }
        }
        // Without a matching option no second dialog will come, so its wait is dropped lest it
        // answer a later one. The dialog is then closed, and `found` stays false for the check at
        // the end.
        forgetDialogWaits();
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    EXPECT_TRUE(found) << choice.toStdString();
}

QStringList PurchaseOrdersPageHarness::choicesOf(const QString& reference) {
    QStringList titles;
    QWidget* tile = page->tilesCard()->tileOf(reference);
    if (!tile) {
        // The fatal gtest macros cannot be used in a function that returns a value, so the failure
        // is recorded and an empty list returned.
        ADD_FAILURE() << "no tile " << reference.toStdString();
        return titles;
    }
    whenDialogOpens([&](AppModalOverlay* overlay) {
        for (AppOptionTile* option : overlay->findChildren<AppOptionTile*>())
            titles << option->text();
        // Closing without a choice leaves the order as it was.
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    return titles;
}

void PurchaseOrdersPageHarness::pressButton(AppModalOverlay* overlay, const QString& text) {
    QPushButton* button = buttonWithText(overlay, text);
    ASSERT_NE(button, nullptr) << text.toStdString();
    button->click();
}

::testing::AssertionResult PurchaseOrdersPageHarness::toastSays(const QString& text) {
    // The whole text must match. Returning an AssertionResult lets the caller pick ASSERT_TRUE or
    // EXPECT_TRUE and still see the toast that was shown instead.
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}

QString PurchaseOrdersPageHarness::pdfText() const {
    // Reads the latest PDF handed to the launcher. With none, or with a file that cannot be read,
    // the text is empty, so a check that something is absent needs one beside it that something is
    // present.
    if (opened.isEmpty())
        return {};
    QFile file(opened.last());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PdfReader::text(file.readAll());
}
