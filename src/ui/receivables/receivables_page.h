#pragma once

#include "data/models/business.h"
#include "data/models/receivable_row.h"
#include "ui/shared/pages/account_rows_page.h"

#include <QList>
#include <QString>

// A sale on credit as the page lists it.
using ReceivableLine = AccountLine<ReceivableRow>;

// The module "Por cobrar": who owes the business, how much and since when.
// From an invoice on credit the user takes a payment on account (with its
// receipt), adds or removes a late charge, and sends the customer a WhatsApp
// reminder or the statement of all the invoices still open. Any signed-in
// user may do all of it.
class ReceivablesPage : public AccountRowsPage<ReceivableRow> {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Por cobrar");

    explicit ReceivablesPage(QWidget* parent = nullptr);

    void load() override;

    // The invoice's statement, with its payments and charges.
    void showDetail(const ReceivableRow& row);
    void pay(const ReceivableRow& row);
    void addCharge(const ReceivableRow& row);
    void remind(const ReceivableRow& row);
    void sendStatement(const QString& customer);

    // The row's actions: the WhatsApp reminder (for a phone WhatsApp takes),
    // the late charge and the payment.
    QList<AppListAction> actionsOf(const ReceivableRow& row);

    int creditDays() const { return termDays(); }
    const QList<ReceivableRow>& rows() const { return rows_; }

protected:
    QList<AppListAction> actionsOfLine(const ReceivableLine& line) override;
    void tapped(const ReceivableLine& line) override;

private:
    QList<ReceivableRow> rows_;  // the sales listed, as the reminders take them
    Business business_;
};
