/*
 * Signs a user in, puts a shipped transfer into the company's database and runs test code inside
 * the receive dialog opened on it. ship() has to come first: inDialog and the transfer readers
 * work on the transfer it leaves in incoming. The readers query the database on each call, so they
 * show what was really stored.
 */
#include "receive_fixture.h"

#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "data/stock/transfer_document.h"
#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"
#include "db/row.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/transfers/receive_dialog.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

ReceiveFixture::ReceiveFixture() {
    // A constructor cannot use ASSERT_TRUE, which returns a value-less failure from the function,
    // so a failed sign-in is only recorded.
    EXPECT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
}

ReceiveFixture::~ReceiveFixture() {
    delete host;
    closeAllWindows();
    AuthService::instance().logout();
}

void ReceiveFixture::ship(const QList<ShippedLine>& shipped, const QString& reference) {
    TransferRow sent;
    sent.reference = reference;
    sent.date = QDateTime(QDate(2026, 12, 17), QTime(8, 15));
    sent.otherCompany = QStringLiteral("Sucursal Centro");
    sent.userName = QStringLiteral("Marta");
    QList<TransferLine> sentLines;
    for (const ShippedLine& line : shipped) {
        TransferLine out;
        out.code = line.code;
        out.name = line.name;
        out.category = QStringLiteral("General");
        out.unit = QStringLiteral("Unidad");
        out.cost = line.cost;
        out.price = line.cost * 2;
        out.qty = line.qty;
        sentLines << out;
    }
    const TransferRepository repository;
    // The transfer enters through the document import, as one sent by another branch would,
    // instead of being inserted row by row.
    incoming = repository.importDocument(TransferDocument::shipment(sent, sentLines, kOrigin));
    lines = repository.itemsOf(incoming.id);
}

bool ReceiveFixture::inDialog(const std::function<void(ReceiveDialog&)>& act, int width,
                              int height) {
    if (!host)
        host = showHost(nullptr, width, height);
    // A host kept from an earlier call still takes the size asked for now.
    host->resize(width, height);
    whenDialogOpens(
        [&act](AppModalOverlay* overlay) { act(*static_cast<ReceiveDialog*>(overlay)); });
    // The goods are read anew on every opening, and the call returns once the dialog has closed.
    const bool confirmed =
        ReceiveDialog::receive(host, incoming, IncomingGoods::read(company.db(), incoming.id));
    forgetDialogWaits();
    return confirmed;
}

void ReceiveFixture::retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    // Clears the field with a key press, so an empty text leaves it empty.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

double ReceiveFixture::stockOf(const QString& code) {
    const QList<Row> rows =
        company.db().rawQuery(QStringLiteral("SELECT stock FROM products WHERE code = ?"), {code});
    // A product that does not exist yet counts as 0 in stock.
    return rows.isEmpty() ? 0 : rows.first().toDouble(QStringLiteral("stock"));
}

QString ReceiveFixture::statusOfTransfer() {
    return TransferRepository().byId(incoming.id)->status;
}

QString ReceiveFixture::receivedBy() {
    return TransferRepository().byId(incoming.id)->receivedBy;
}
