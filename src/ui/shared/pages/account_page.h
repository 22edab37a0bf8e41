#pragma once

#include "data/models/account_charge.h"
#include "data/models/account_payment.h"
#include "data/models/applied_payment.h"
#include "ui/shared/dialogs/account_charge_dialog.h"
#include "ui/shared/dialogs/account_payment_dialog.h"
#include "ui/shared/dialogs/account_statement_dialog.h"
#include "ui/shared/lists/account_lines.h"
#include "ui/shared/lists/app_cell.h"
#include "ui/shared/pages/account_document.h"
#include "ui/shared/pages/module_page.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class AppCardGrid;
class AppEmptyState;
class AppLabel;
class AppSegmented;
class QLineEdit;
class QVBoxLayout;

// The words of the four tiles over an account page's list; the tile of what
// is owed in all is titled as the module.
struct AccountTileTexts {
    QString document;     // one document, as the tiles count them: "compra"
    QString nobodyLate;   // under "Vencido" when nothing is late
    QString chargesNote;  // under "Recargos"
    QString partyIcon;
    QString parties;  // the title of how many owe or are owed
};

// The words of an account page's toasts after a payment or a late charge.
struct AccountToastTexts {
    QString paymentStored;  // before " · queda L x"
    QString settled;        // before the reference of a document paid in full
    // Before the sentence of a refused payment; none: the dialog alone says it.
    QString paymentRefused;
    QString chargeStored;   // after "Recargo de L x"
    QString chargeRefused;  // before the sentence of a charge not stored
};

// The words of one account page, each written once: the page shows the same
// word wherever it stands (the document's total in the payment and in the
// statement, what was paid in the list and in the statement, the document and
// its party in the list's headers and in the late charge, the row's payment
// action on the dialog's button). The subtitles of the payment and of the
// statement are made from the document, and the sentence for paying more than
// is owed is the ledger's.
struct AccountWords {
    // The header.
    QString icon;
    QString title;
    QString subtitle;
    // The list's card; its icon is also the statement's.
    QString listIcon;
    QString listTitle;
    QString searchHint;
    QString nothingOwed;  // the title of the list when no document owes anything
    QString nothingOwedDetail;
    AccountTileTexts tiles;
    // One document and its party: "Compra", "Proveedor".
    QString document;
    QString party;
    QString documentDate;   // the statement's line of its date
    QString documentTotal;  // the line of its total
    QString paid;           // what was paid on it: "Pagado"
    QString payments;       // the statement's heading of the payments
    QString noPayments;     // what the statement shows without any
    QString statementTitle;
    // The payment: the row's action, also on the dialog's button before the
    // amount, then the dialog's words.
    QString payAction;
    QString payTitle;
    QString paidBefore;  // the line of what was already paid
    QString owedNow;
    QString rest;         // the line of what would remain
    QString amount;       // the amount field's label
    QString tooMuch;      // the button while the amount is too much
    QStringList methods;  // the first is chosen at the start
    // The late charge: its dialog, and the row's action when it is not the dialog's button.
    QString chargeTitle;
    QString chargeSubtitle;
    QString chargeButton;
    QString reasonHint;
    QString chargeAction = {};
    AccountToastTexts toasts;
};

// What is owed on some documents, and on how many.
struct AccountSum {
    double owed = 0;
    qsizetype documents = 0;
};

// What the tiles add up over all the documents read.
struct AccountTotals {
    AccountSum all;
    AccountSum late = {};
    double charges = 0;
    qsizetype parties = 0;
};

// A page of documents on credit, what the business owes or is owed: the
// header with "Actualizar", the bar while it reads, the tiles, and the card
// with its count, the search, the "Todas" / "Vencidas" / "Al día" filter, the
// list and the total of what it shows. It also takes a payment, adds a late
// charge and shows a document's statement, each stored by what the page
// hands it. `AccountRowsPage` adds the rows; each page its words, columns and
// actions.
class AccountPage : public ModulePage {
    Q_OBJECT
public:
    using Filter = AccountFilter;

    // Reads the documents again off the UI thread; the rows shown stay until
    // the new ones arrive.
    void load() override = 0;
    void setFilter(Filter filter);

    bool failed() const { return failed_; }
    // The general term in days, as read last.
    int termDays() const { return termDays_; }
    AppCardGrid* tiles() const { return tiles_; }
    QLineEdit* searchField() const { return search_; }
    AppSegmented* filterSwitch() const { return filterSwitch_; }
    AppLabel* shownCount() const { return shownCount_; }
    AppLabel* shownTotal() const { return shownTotal_; }
    QWidget* totalBar() const { return totalBar_; }
    AppEmptyState* nothingOwed() const { return nothingOwed_; }

    static QString dayOf(const QDateTime& moment);
    // The due date, with how late the document is or how long it has left.
    static AppCell dueCell(const QDateTime& due, qint64 daysLate, bool overdue);

protected:
    struct Payment {
        AccountPaymentResult paid;
        AppliedPayment applied;
    };

    AccountPage(const QString& moduleLabel, AccountWords words, QWidget* parent);

    // Puts the list in the card, between "nothing owed" and the total.
    void placeList(QWidget* list);
    virtual void showRows() = 0;
    Filter filter() const { return filter_; }

    // Runs `read` on the UI thread's company before a load; false, and the
    // page failed, when it throws (its toast says why).
    bool readBeforeLoad(const std::function<void()>& read);
    // Shows what was read, due `termDays` after each document was made.
    void showRead(int termDays, const AccountTotals& totals);
    void loadFailed(const QString& sentence);
    // The count and the total of the rows shown; "nothing owed" without any document.
    void showFigures(qsizetype shown, double owed, bool anyDocument);

    const AccountWords& words() const { return words_; }
    // The figures of a document whose row owes `owed` with `charges` added.
    static AccountFigures figuresOf(const AccountDocument& document, double charges, double owed);

    // A document's statement: `read` fills its payments and charges; a charge
    // removed there with `removeCharge` (after asking) closes it, and the page
    // reloads. `extra` builds an action under the lists from what closes the
    // statement with an answer. The answer, or none when a charge went or the
    // page is gone.
    std::optional<QVariant> showStatement(
        const AccountDocument& document, const AccountStatementFigures& figures,
        const std::function<void(QList<AccountPayment>&, QList<AccountCharge>&)>& read,
        const std::function<void(qint64)>& removeCharge,
        const std::function<QWidget*(std::function<void(const QVariant&)>)>& extra);
    // Pays all or part of a document with `store`. More than is owed is
    // refused in the dialog, and so is what `store` throws (the store's
    // sentence under the amount, and in a toast when the page words one).
    // Stored, a toast says what is left, or that the document is paid in
    // full. None when nothing was stored or the page is gone; the caller
    // reloads.
    // `overpaid` is the store's sentence for more than is owed, %1 for the amount.
    std::optional<Payment> takePayment(
        const AccountDocument& document, const AccountFigures& figures, const QString& overpaid,
        const std::function<AppliedPayment(const AccountPaymentResult&)>& store);
    // Asks for a late charge on a document, stores it with `store` and reloads.
    void addChargeTo(const AccountDocument& document, double owed, qint64 daysLate,
                     const std::function<void(double amount, const QString& reason)>& store);

private:
    QWidget* buildListCard();
    void showTiles(const AccountTotals& totals);

    AccountWords words_;
    int termDays_ = 30;
    bool failed_ = false;
    Filter filter_ = Filter::all;

    QWidget* content_ = nullptr;
    AppCardGrid* tiles_ = nullptr;
    QVBoxLayout* card_ = nullptr;
    QLineEdit* search_ = nullptr;
    AppSegmented* filterSwitch_ = nullptr;
    AppLabel* shownCount_ = nullptr;
    QWidget* totalBar_ = nullptr;
    AppLabel* shownTotal_ = nullptr;
    AppEmptyState* nothingOwed_ = nullptr;
};
