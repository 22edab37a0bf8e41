#pragma once

#include "data/models/company.h"
#include "data/models/transfer_line.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class AppComboBox;
class AppLabel;
class AppPrimaryButton;
class AppRowAction;
class AppSearchField;
class DatabaseTaskLine;
class NewTransferLineRow;
class QLineEdit;
class QVBoxLayout;
struct TransferRow;

// Puts a shipment together and dispatches it: where it goes (a registered
// company, or a branch typed by name that gets the file), what leaves and
// how much. Shown over the transfers page.
class NewTransferPage : public QWidget {
    Q_OBJECT
public:
    explicit NewTransferPage(const QList<Company>& destinations, QWidget* parent = nullptr);

    // The listed lines with a quantity above 0, in list order.
    QList<TransferLine> chosen() const;
    // What the chosen lines are worth at cost.
    double total() const;
    // The company chosen, or the typed branch name trimmed.
    QString destinationName() const;
    // True until the first list arrives.
    bool loading() const { return loading_; }
    bool sending() const { return sending_; }
    // Nothing out: no list being read or waiting for its rows, no dispatch running.
    bool settled() const;

    AppComboBox* destinationBox() const { return destinationBox_; }
    // Where a branch without a company here is named.
    QLineEdit* branchField() const { return branchField_; }
    QLineEdit* noteField() const { return noteField_; }
    AppSearchField* searchField() const { return search_; }
    AppPrimaryButton* sendButton() const { return send_; }
    AppRowAction* backButton() const { return back_; }
    // The row of a listed product; none when it is not listed.
    NewTransferLineRow* rowOf(const QString& code) const;

Q_SIGNALS:
    // "Volver" (false), or a transfer was dispatched (true).
    void closed(bool dispatched);

private:
    // What a dispatch left to do on this side once it ran on its worker.
    struct Dispatch;

    QWidget* heading();
    QWidget* destinationCard();
    QWidget* linesCard();
    QWidget* bottomBar();
    void chooseDestination(int entry);
    void load();
    void showLines(const QList<TransferLine>& lines);
    void growRows();
    void placeLines(const QList<TransferLine>& lines);
    void showTotals();
    void send();
    void dispatch(const QList<TransferLine>& lines, const QString& branch);
    void finishDispatch(const Dispatch& done);
    void saveShipment(const TransferRow& sent, const QString& document);
    void setSending(bool sending);

    QList<Company> destinations_;
    std::optional<Company> destination_;
    DatabaseTaskLine* loads_;
    AppRowAction* back_ = nullptr;
    AppComboBox* destinationBox_ = nullptr;
    QWidget* branchInput_ = nullptr;
    QLineEdit* branchField_ = nullptr;
    QLineEdit* noteField_ = nullptr;
    AppSearchField* search_ = nullptr;
    AppLabel* cardCount_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* rowsArea_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    AppLabel* summary_ = nullptr;
    AppPrimaryButton* send_ = nullptr;
    // The rows made so far, the first `shown_` showing the listed products
    // in list order; and those by code.
    QList<NewTransferLineRow*> rows_;
    qsizetype shown_ = 0;
    // A list that waits for more rows to be made, and whether they are.
    std::optional<QList<TransferLine>> pending_;
    bool growing_ = false;
    QHash<QString, NewTransferLineRow*> rowByCode_;
    bool loading_ = true;
    bool sending_ = false;
};
