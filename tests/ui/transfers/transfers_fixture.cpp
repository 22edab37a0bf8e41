/*
 * Builds the setting for the transfer tests: a temporary company registered as kHere, a clock held
 * at kNow, a signed-in user and a TransfersPage in a host window. Seeding goes in layers: lineOf
 * turns a SeedLine into a TransferLine, sentOut and sentIn record transfers through
 * TransferRepository, and receivedOut, receivedIn and cancelledOut take them one step further.
 * Products must exist before lines name them. The helpers that click or read the page use the page
 * member, so showPage has to run before them.
 */
#include "transfers_fixture.h"

#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "core/signed_in_user.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "data/settings/business_repository.h"
#include "data/stock/transfer_document.h"
#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"
#include "db/row.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/transfers/receive_document_dialog.h"
#include "ui/transfers/transfer_detail_dialog.h"
#include "ui/transfers/transfers_page.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

void TransfersTest::SetUp() {
    // The clock is fixed first, so that whatever the rest of the set-up dates by it falls on kNow.
    clock.emplace(kNow);
    // Unloading drops what an earlier test left in the registry before it is read again.
    CompanyRegistry::unload();
    CompanyRegistry::load();
    // The registry finds this test's company file as the first of the PC.
    CompanyRegistry::rename(CompanyRegistry::current(), kHere);
    // here() looks the company up again after the rename, so the entry made current carries the
    // new name.
    CompanyRegistry::setCurrent(here());
    // The whole record is read, changed and written back, so the other business fields keep their
    // values.
    Business business = BusinessRepository().get();
    business.name = kHere;
    BusinessRepository().update(business);
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
}

void TransfersTest::TearDown() {
    // Windows go first, while the session and the registry that they may still use are in place.
    delete host;
    host = nullptr;
    closeAllWindows();
    AuthService::instance().logout();
    CompanyRegistry::unload();
}

// Matched by database path, which a rename does not change here. Without a match the current
// company is returned.
Company TransfersTest::here() const {
    for (const Company& known : CompanyRegistry::all())
        if (known.dbPath == company.dbPath())
            return known;
    return CompanyRegistry::current();
}

// Written straight into the table. The price follows from the cost: a cost of 10 gives a price of
// 15.
void TransfersTest::addProduct(const QString& code, const QString& name, double stock,
                               double cost) {
    company.db().insert(QStringLiteral("products"),
                        {{QStringLiteral("code"), code},
                         {QStringLiteral("name"), name},
                         {QStringLiteral("stock"), stock},
                         {QStringLiteral("cost"), cost},
                         {QStringLiteral("price"), cost * 1.5},
                         {QStringLiteral("unit"), QStringLiteral("Unidad")},
                         {QStringLiteral("category"), QStringLiteral("General")}});
}

double TransfersTest::stockOf(const QString& code) {
    const Rows rows = company.db().rawQuery(
        QStringLiteral("SELECT stock FROM products WHERE code = ? LIMIT 1"), {code});
    // -1 stands for a product that does not exist, so it cannot be mistaken for a stock of zero.
    return rows.isEmpty() ? -1 : rows.first().toDouble(QStringLiteral("stock"));
}

TransferLine TransfersTest::lineOf(const SeedLine& seed) {
    const Rows rows = company.db().rawQuery(
        QStringLiteral("SELECT * FROM products WHERE code = ? LIMIT 1"), {seed.code});
    if (rows.isEmpty()) {
        // The failure is noted but does not stop the test, so the caller goes on with an empty
        // line.
        ADD_FAILURE() << "no product " << seed.code.toStdString();
        return {};
    }
    TransferLine line = TransferLine::fromProduct(rows.first());
    line.qty = seed.qty;
    return line;
}

// A line without a received count arrived in full: 3 sent with 2 received gives 2, and 3 sent with
// no count gives 3. If a code is repeated, the last line wins.
QHash<QString, double> TransfersTest::received(const QList<SeedLine>& lines) const {
    QHash<QString, double> found;
    for (const SeedLine& line : lines)
        found.insert(line.code, line.received.value_or(line.qty));
    return found;
}

QHash<QString, double> TransfersTest::damaged(const QList<SeedLine>& lines) const {
    QHash<QString, double> found;
    for (const SeedLine& line : lines)
        found.insert(line.code, line.damaged);
    return found;
}

// Runs act with the clock set back and then returns it to kNow, so steps taken later on the same
// transfer are dated today.
TransferRow TransfersTest::sentAt(int daysAgo, const std::function<TransferRow()>& act) {
    clock->set(kNow.addDays(-daysAgo));
    const TransferRow made = act();
    clock->set(kNow);
    return made;
}

TransferRow TransfersTest::sentOut(const QList<SeedLine>& lines, int daysAgo, const QString& branch,
                                   const QString& note) {
    // The lines are read from the catalog, and the sender is the signed-in user, so both must be
    // in place before this is called.
    QList<TransferLine> sending;
    for (const SeedLine& seed : lines)
        sending << lineOf(seed);
    return sentAt(daysAgo, [&] {
        return TransferRepository().send(branch, sending, note,
                                         {kHere, kSignedInUserName().value()});
    });
}

QString TransfersTest::receiptText(const TransferRow& sent, const QList<SeedLine>& lines) {
    // Written from the branch's side of the transfer.
    TransferRow there = sent;
    // The same transfer seen from the other end: what went out here came in there, and it was
    // received at kNow.
    there.direction = TransferRow::kIn;
    there.status = TransferRow::kReceived;
    there.receivedAt = kNow.toString(Qt::ISODate);
    there.receivedBy = QStringLiteral("Marta");
    QList<TransferLine> arrived = TransferRepository().itemsOf(sent.id);
    // Starts from the stored lines and matches the seeds by code. A stored line with no seed keeps
    // the quantities it was loaded with, and a seed for a product that was never sent is ignored.
    for (TransferLine& line : arrived) {
        for (const SeedLine& seed : lines) {
            if (seed.code == line.code) {
                line.receivedQty = seed.received.value_or(seed.qty);
                line.damagedQty = seed.damaged;
            }
        }
    }
    return TransferDocument::receipt(there, arrived, false);
}

// The same lines serve as shipment and receipt. The sending is dated daysAgo, while the import
// runs with the clock back at kNow.
TransferRow TransfersTest::receivedOut(const QList<SeedLine>& lines, int daysAgo) {
    const TransferRow sent = sentOut(lines, daysAgo);
    return TransferRepository().importReceipt(receiptText(sent, lines));
}

// Just the sending is set back in time; the cancellation happens at kNow.
TransferRow TransfersTest::cancelledOut(const QList<SeedLine>& lines, const QString& reason,
                                        int daysAgo) {
    const TransferRow sent = sentOut(lines, daysAgo);
    return TransferRepository().cancel(sent.id, reason, kSignedInUserName().value());
}

// Fills the row by hand and records nothing, so the text can be imported here as if another branch
// had written it. Its products still have to exist in this company, because lineOf reads them.
QString TransfersTest::shipmentText(const QString& reference, const QList<SeedLine>& lines,
                                    const QString& branch, int daysAgo) {
    TransferRow row;
    row.reference = reference;
    row.date = kNow.addDays(-daysAgo);
    // Written from the sender's side: outgoing there, with this company as the other one.
    row.direction = TransferRow::kOut;
    row.otherCompany = kHere;
    row.status = TransferRow::kSent;
    row.userName = QStringLiteral("Marta");
    QList<TransferLine> sending;
    for (const SeedLine& seed : lines) {
        sending << lineOf(seed);
        // Totals are built up line by line: 3 at a cost of 10 and 2 at a cost of 20 make 2 items,
        // 5 units and a value of 70.
        row.items += 1;
        row.units += seed.qty;
        row.value += sending.last().qty * sending.last().cost;
    }
    return TransferDocument::shipment(row, sending, branch);
}

// The import runs under the same daysAgo as the date in the document, so both fall on one day.
TransferRow TransfersTest::sentIn(const QString& reference, const QList<SeedLine>& lines,
                                  int daysAgo, const QString& branch) {
    const QString text = shipmentText(reference, lines, branch, daysAgo);
    return sentAt(daysAgo, [&] { return TransferRepository().importDocument(text); });
}

// Recorded daysAgo but confirmed at kNow, with counts taken from the same seeds as the shipment.
TransferRow TransfersTest::receivedIn(const QString& reference, const QList<SeedLine>& lines,
                                      int daysAgo) {
    const TransferRow recorded = sentIn(reference, lines, daysAgo);
    return TransferRepository().confirmReceipt(recorded.id, received(lines), damaged(lines), {},
                                               kSignedInUserName().value());
}

// Changes the column alone, past the repository, so no stock moves and nothing else in the
// transfer follows.
void TransfersTest::setStatus(qint64 transferId, const QString& status) {
    company.db().rawUpdate(QStringLiteral("UPDATE transfers SET status = ? WHERE id = ?"),
                           {status, transferId});
}

// The branch's database is open for the delete alone, as the temporary handle is destroyed at the
// end of that statement.
Company TransfersTest::registerBranch(const QString& name) {
    const Company branch = CompanyRegistry::create(name);
    // A new company file starts with sample products: the branch starts empty.
    openBranch(branch)->execute(QStringLiteral("DELETE FROM products"));
    return branch;
}

// The caller owns the handle, and the current company stays the one LocalDb works on.
std::unique_ptr<AppDb> TransfersTest::openBranch(const Company& branch) {
    return LocalDb::openSecondary(branch);
}

// Signing in comes last, after the database and the registry point to the other company. The
// session is reset first, since it belonged to the company being left.
void TransfersTest::switchTo(const Company& other) {
    LocalDb::instance().switchTo(other.dbPath, false);
    CompanyRegistry::setCurrent(other);
    AuthService::instance().resetForTesting();
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
}

// Returns once loading is over and the layout is at rest. A timeout is noted as a failure, but the
// page is still returned.
TransfersPage* TransfersTest::showPage(int width, int height) {
    page = new TransfersPage;
    host = showHost(page, width, height);
    EXPECT_TRUE(waitUntil([this] { return !page->loading(); }));
    EXPECT_TRUE(settle());
    return page;
}

// Layouts are settled even when the wait ran out; the result speaks for the wait alone.
bool TransfersTest::settle() const {
    const bool settled = waitUntil([this] { return page->settled(); });
    settleLayouts();
    return settled;
}

void TransfersTest::clickRow(const QString& reference) {
    const QList<TransferRow>& rows = page->list()->rows();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).reference != reference)
            continue;
        // The row's place in the list is used as its row in the table, so both must be in the same
        // order. visualRect is in viewport coordinates, which is why the click goes to the
        // viewport.
        QTableView* table = page->list()->table();
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        return;
    }
    ADD_FAILURE() << "no row " << reference.toStdString();
}

// Returns whether the detail opened, not whether act got what it wanted, as ran is set before act
// is called. The handler is registered before the click so that it cannot miss the dialog.
bool TransfersTest::inDetail(const QString& reference,
                             const std::function<void(TransferDetailDialog*)>& act) {
    bool ran = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* detail = qobject_cast<TransferDetailDialog*>(overlay);
        if (!detail) {
            // Closed so that it does not block the page; ran stays false and the call returns
            // false after the wait.
            ADD_FAILURE() << "another dialog opened instead of the detail";
            overlay->close();
            return;
        }
        ran = true;
        act(detail);
    });
    clickRow(reference);
    const bool opened = waitUntil([&] { return ran; });
    // A handler still waiting refers to locals of this call, so it has to be dropped before
    // returning.
    if (!opened)
        forgetDialogWaits();
    return opened;
}

QString TransfersTest::cellText(const QString& reference, const QString& header) const {
    const QAbstractItemModel* model = page->list()->table()->model();
    const QList<TransferRow>& rows = page->list()->rows();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString() != header)
            continue;
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row).reference == reference)
                return model->index(row, column).data().toString();
    }
    return QStringLiteral("<none>");
}

// A missing button is noted as a failure and nothing is clicked, but the caller carries on.
void TransfersTest::press(QWidget* within, const QString& text) {
    QPushButton* button = buttonWithText(within, text);
    if (!button) {
        ADD_FAILURE() << "no button " << text.toStdString();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

// Keeps the order of actionButtons(), so a comparison with a list checks the order too.
QStringList TransfersTest::buttonTexts(const TransferDetailDialog* detail) {
    QStringList texts;
    for (const QPushButton* button : detail->actionButtons())
        texts << button->text();
    return texts;
}

void TransfersTest::receiveDocument(const QString& content, const QString& path,
                                    std::function<void(AppModalOverlay*)> then) {
    bool asked = false;
    // The path is copied because this callback stays in place after the call, until another answer
    // replaces it.
    FileChooser::answerForTesting([path](const QString&) { return path; });
    whenDialogOpens([&](AppModalOverlay* dialog) {
        asked = true;
        EXPECT_TRUE(qobject_cast<ReceiveDocumentDialog*>(dialog));
        // Registered over this dialog before a button is pressed, since that press may open the
        // next one.
        if (then)
            whenDialogOpens(then, dialog);
        // With a path the file is browsed for and content goes unused; without one the content is
        // pasted.
        if (!path.isEmpty()) {
            press(dialog, QStringLiteral("Buscar el archivo"));
            return;
        }
        static_cast<ReceiveDocumentDialog*>(dialog)->pasteField()->setPlainText(content);
        press(dialog, QStringLiteral("Usar lo pegado"));
    });
    press(page, QStringLiteral("Recibir archivo"));
    // Confirms that the receive dialog opened. What its document led to is left to the caller to
    // wait for.
    ASSERT_TRUE(waitUntil([&] { return asked; }));
}
