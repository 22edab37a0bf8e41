#pragma once

#include "data/finance/receivable_repository.h"
#include "data/models/business.h"
#include "data/models/receivable_row.h"
#include "ui/shared/pages/account_rows_page.h"

#include <QString>

// A sale on credit as the page lists it.
using ReceivableLine = AccountLine<ReceivableRow>;

// The module "Por cobrar": who owes the business, how much and since when.
// From an invoice on credit the user takes a payment on account (with its
// receipt), adds or removes a late charge, and sends the customer a WhatsApp
// reminder or the statement of all the invoices still open. Any signed-in
// user may do all of it.
class ReceivablesPage : public AccountRowsPage<ReceivableRow, ReceivableRepository> {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Por cobrar");

    explicit ReceivablesPage(QWidget* parent = nullptr);

protected:
    // The WhatsApp reminder first, for a phone WhatsApp takes.
    QList<AppListAction> leadingActions(const ReceivableRow& row) override;
    // The statement of all the customer's open invoices, when more than one.
    QWidget* statementExtra(const ReceivableRow& row,
                            const std::function<void(const QVariant&)>& answerWith) override;
    void statementAnswered(const ReceivableRow& row, const QVariant& answer) override;
    // Prints the receipt.
    void paid(const ReceivableRow& row, const Payment& payment) override;
    std::function<void()> readBesides() override;

private:
    void remind(const ReceivableRow& row);
    void sendStatement(const QString& customer);

    Business business_;
};
