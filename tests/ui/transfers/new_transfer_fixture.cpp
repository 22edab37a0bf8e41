/*
 * Shows a NewTransferPage in a host window and works it with key and mouse events, so that the
 * page's own handlers run as they would for a clerk. showNewTransfer comes first, since it sets
 * the newPage that the other helpers use. Lists and dispatches finish through the event loop, so a
 * helper that changes the list waits with settleNew before it returns.
 */
#include "new_transfer_fixture.h"

#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/transfers/new_transfer_line_row.h"
#include "ui/transfers/new_transfer_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

void NewTransferTest::TearDown() {
    // The canned answer is static and may refer to locals of the finished test, so it is dropped
    // before anything else.
    FileChooser::answerForTesting({});
    TransfersTest::TearDown();
}

NewTransferPage* NewTransferTest::showNewTransfer(const QList<Company>& destinations, int width,
                                                  int height) {
    newPage = new NewTransferPage(destinations);
    // closedWith stays empty while the page is open, then says whether a dispatch was made. It is
    // not cleared here: a test that shows a second page resets it first.
    QObject::connect(newPage, &NewTransferPage::closed, [this](bool dispatched) {
        closedWith = dispatched;
    });
    host = showHost(newPage, width, height);
    EXPECT_TRUE(waitUntil([this] { return !newPage->loading(); }));
    EXPECT_TRUE(settleNew());
    return newPage;
}

bool NewTransferTest::settleNew() const {
    const bool settled = waitUntil([this] { return newPage->settled(); });
    settleLayouts();
    return settled;
}

void NewTransferTest::type(QWidget* field, const QString& text) {
    field->setFocus();
    for (const QChar c : text) {
        // The key code is 0 and the character travels as text, so letters without a plain key,
        // such as the "ú" of "azúcar", reach the field too.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

void NewTransferTest::search(const QString& text) {
    // An empty `text` types nothing more: the Backspace alone brings the full list back.
    newPage->searchField()->selectAll();
    QTest::keyClick(newPage->searchField(), Qt::Key_Backspace);
    type(newPage->searchField(), text);
    EXPECT_TRUE(settleNew());
}

NewTransferLineRow* NewTransferTest::row(const QString& code) const {
    NewTransferLineRow* found = newPage->rowOf(code);
    // A missing row fails the test but does not stop it, so the caller still gets null and has to
    // check.
    if (!found)
        ADD_FAILURE() << "no row " << code.toStdString();
    return found;
}

void NewTransferTest::typeQuantity(const QString& code, const QString& text) {
    NewTransferLineRow* listed = row(code);
    if (!listed)
        return;
    QLineEdit* field = listed->quantityField();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    type(field, text);
}

void NewTransferTest::chooseDestination(const QString& text) {
    AppComboBox* box = newPage->destinationBox();
    const int entry = box->findText(text);
    // findText gives -1 for an unknown entry. The assert leaves here, because the loop below would
    // press Up forever waiting for -1.
    ASSERT_GE(entry, 0) << text.toStdString();
    box->setFocus();
    // The keyboard walks the list one entry at a time, as a user does.
    while (box->currentIndex() != entry)
        QTest::keyClick(box, box->currentIndex() < entry ? Qt::Key_Down : Qt::Key_Up);
}

QString NewTransferTest::pressSend(bool confirm) {
    QString question;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        question = visibleTexts(overlay);
        auto* dialog = static_cast<AppDialog*>(overlay);
        QTest::mouseClick(confirm ? dialog->actionButton() : dialog->closeButton(),
                          Qt::LeftButton);
    });
    QTest::mouseClick(newPage->sendButton(), Qt::LeftButton);
    // No dialog came up, so the waiting answer is withdrawn; otherwise it would answer some later
    // dialog.
    if (question.isEmpty())
        forgetDialogWaits();
    return question;
}

QStringList NewTransferTest::destinationEntries() const {
    QStringList entries;
    for (int i = 0; i < newPage->destinationBox()->count(); ++i)
        entries << newPage->destinationBox()->itemText(i);
    return entries;
}
