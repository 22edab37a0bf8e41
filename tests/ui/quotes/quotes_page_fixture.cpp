/*
 * Puts the quotes page in a closed setting and drives it with real clicks and keys. The
 * constructor points the shared invoice and WhatsApp services at a temporary folder and at lists
 * in this object, and the destructor undoes that. Tests seed data, call `showPage`, then use the
 * helpers that work on `page`. Helpers that open a dialog register its handler before the click
 * that opens it, and the handlers write to local variables of the helper.
 */
#include "quotes_page_fixture.h"

#include "auth/auth_service.h"
#include "core/whatsapp.h"
#include "data/company/database_task.h"
#include "data/models/app_user.h"
#include "data/models/quote_item.h"
#include "data/sales/quote_repository.h"
#include "db/app_exec.h"
#include "invoice/invoice_service.h"
#include "support/pdf_reader.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/quotes/quote_editor.h"
#include "ui/quotes/quote_recent_card.h"
#include "ui/quotes/quotes_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/inputs/app_option_tile.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

QuotesPageHarness::QuotesPageHarness() {
    InvoiceService::instance().useDocumentsRoot(documents.path());
    // Returning true tells the service that the file was opened, while the path is only noted
    // down. The callback holds `this`, so it must be cleared before the object goes.
    InvoiceService::instance().useLauncher([this](const QString& path) {
        opened << path;
        return true;
    });
    WhatsApp::setOpener([this](const QUrl& link) {
        links << link;
        return true;
    });
}

QuotesPageHarness::~QuotesPageHarness() {
    // The window goes first, while the company and the folder still exist, since members are
    // destroyed only after this body. If no page was shown, `host` is null and the delete does
    // nothing.
    delete host;
    closeAllWindows();
    forgetDialogWaits();
    AuthService::instance().logout();
    // These services are shared by the whole process, so leftover callbacks would write into a
    // destroyed harness during a later test.
    InvoiceService::instance().useDocumentsRoot({});
    InvoiceService::instance().useLauncher({});
    WhatsApp::setOpener({});
}

qint64 QuotesPageHarness::addProduct(const QString& code, const QString& name, double price,
                                     double stock, bool exempt) {
    return company.addProduct(code, name, price, stock, exempt);
}

qint64 QuotesPageHarness::addCustomer(const QString& name, const QString& phone) {
    return company.db().insert(QStringLiteral("customers"),
                               {{QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}});
}

void QuotesPageHarness::signInAdmin() {
    addTestUser(QStringLiteral("Marta"), AppUser::kAdmin, QStringLiteral("731946"));
    AuthService::instance().loginConPin(QStringLiteral("731946"));
}

void QuotesPageHarness::signInCashier(const QStringList& permissions) {
    addTestUser(QStringLiteral("Lucía"), AppUser::kCajero, QStringLiteral("482913"), permissions);
    AuthService::instance().loginConPin(QStringLiteral("482913"));
}

// The product must have been added before, as its id, name and exempt flag are read back by
// `code`. The price is the caller's and may differ from the product's own.
Quote QuotesPageHarness::addQuote(const QString& code, double qty, double price,
                                  std::optional<qint64> customerId, const QString& customerName,
                                  const QString& validUntil) {
    QuoteItem item;
    item.productId = company.productValue(code, QStringLiteral("id")).toLongLong();
    item.code = code;
    item.name = company.productValue(code, QStringLiteral("name")).toString();
    item.qty = qty;
    item.price = price;
    item.exempt = company.productValue(code, QStringLiteral("exempt")).toInt() == 1;
    return QuoteRepository().create(customerId, customerName, {item}, std::nullopt, validUntil);
}

QuotesPage* QuotesPageHarness::showPage(int width, int height) {
    page = new QuotesPage;
    host = showHost(page, width, height);
    // `choose` and `choicesOf` look for a tile without waiting, so loading has to be over before
    // they are called.
    waitUntil([this] { return !page->loading(); });
    settleLayouts();
    return page;
}

void QuotesPageHarness::pickLines(const QList<PickedLine>& lines) {
    bool seen = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        seen = true;
        auto* picker = static_cast<MultiItemPicker*>(overlay);
        // The picker can open before its products are listed, and looking up a row too early would
        // find none.
        waitUntil([&] { return !picker->shownCodes().isEmpty(); });
        for (const PickedLine& line : lines) {
            QWidget* row = picker->rowFor(line.code);
            if (!row) {
                ADD_FAILURE() << "no row " << line.code.toStdString();
                continue;
            }
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(120, 12));
            QTest::qWait(5);
            // The row is looked up again once the tap's events have run, so the fields come from
            // the row as it is now and not from an older pointer.
            row = picker->rowFor(line.code);
            auto* qty = row->findChild<QLineEdit*>(QStringLiteral("qty"));
            auto* price = row->findChild<QLineEdit*>(QStringLiteral("price"));
            // Selecting first makes the typed text replace the old: over a "1", typing "3" gives
            // "3" and not "13".
            qty->selectAll();
            QTest::keyClicks(qty, line.qty);
            price->selectAll();
            QTest::keyClicks(price, line.price);
        }
        QTest::mouseClick(picker->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(buttonWithText(page, QStringLiteral("Agregar productos")), Qt::LeftButton);
    // Idle jobs alone prove nothing, as the editor is also idle before the picker opens; `seen`
    // shows that the handler ran.
    EXPECT_TRUE(waitUntil([&] { return seen && !page->editor()->jobs().busy(); }));
    settleLayouts();
}

QStringList QuotesPageHarness::codesInPicker(qsizetype atLeast) {
    QStringList shown;
    bool seen = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        seen = true;
        const auto* picker = static_cast<MultiItemPicker*>(overlay);
        // With `atLeast` 0 this is true at once, even for a list still being filled. Sorting
        // afterwards frees callers from the display order.
        waitUntil([&] { return picker->shownCodes().size() >= atLeast; });
        shown = picker->shownCodes();
        shown.sort();
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    QTest::mouseClick(buttonWithText(page, QStringLiteral("Agregar productos")), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return seen; }));
    return shown;
}

void QuotesPageHarness::choose(const QString& reference, const QString& choice,
                               const std::function<void(AppModalOverlay*)>& next) {
    QWidget* tile = page->recentCard()->tileOf(reference);
    ASSERT_NE(tile, nullptr) << reference.toStdString();
    bool found = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        // The wait for the second dialog is set before the option is clicked, because that click
        // may open it.
        if (next)
            whenDialogOpens(next, overlay);
        for (AppOptionTile* option : overlay->findChildren<AppOptionTile*>()) {
            if (option->text() == choice) {
                found = true;
                QTest::mouseClick(option, Qt::LeftButton);
                return;
            }
        }
        // No option matched, so the wait set for `next` is dropped; otherwise it could answer some
        // later dialog. `found` stays false and fails the test below.
        forgetDialogWaits();
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    EXPECT_TRUE(found) << choice.toStdString();
}

QStringList QuotesPageHarness::choicesOf(const QString& reference) {
    QStringList titles;
    QWidget* tile = page->recentCard()->tileOf(reference);
    if (!tile) {
        // `ASSERT_` macros need a function returning void, so the failure is added by hand and an
        // empty list returned.
        ADD_FAILURE() << "no tile " << reference.toStdString();
        return titles;
    }
    whenDialogOpens([&](AppModalOverlay* overlay) {
        for (AppOptionTile* option : overlay->findChildren<AppOptionTile*>())
            titles << option->text();
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    return titles;
}

// `click()` does nothing on a disabled button, so a press without effect may mean that the button
// was disabled.
void QuotesPageHarness::pressButton(AppModalOverlay* overlay, const QString& text) {
    QPushButton* button = buttonWithText(overlay, text);
    ASSERT_NE(button, nullptr) << text.toStdString();
    button->click();
}

::testing::AssertionResult QuotesPageHarness::toastSays(const QString& text) {
    // Only the newest toast counts and the whole text must match. An equal toast from an earlier
    // step passes at once.
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}

qint64 QuotesPageHarness::count(const QString& table) {
    // A table name can't be a bound value, so it is joined into the SQL and must be a plain name.
    // `COUNT` gives one row even for an empty table, which `first()` relies on.
    return company.db()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table, {})
        .first()
        .value(QStringLiteral("n"))
        .toLongLong();
}

// Reads the PDF opened last. The text is empty if none was opened or the file can't be read, so a
// check that something is absent would pass then too.
QString QuotesPageHarness::pdfText() const {
    if (opened.isEmpty())
        return {};
    QFile file(opened.last());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PdfReader::text(file.readAll());
}
