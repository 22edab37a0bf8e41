#pragma once

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/shared/lists/app_cell.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

class AccountPaymentDialog;
class QLineEdit;
class QWidget;
class ReceivablesPage;

// One sale on credit as the sales engine leaves it.
struct SeedCredit {
    QString reference;
    double total = 1000;
    double paid = 0;
    double daysAgo = 1;
    std::optional<qint64> customerId = std::nullopt;
    QString cai = {};
};

// A temporary company with the receivables page shown in a window, on a
// clock stopped at Saturday 19 December 2026, 10:00, the general term 30
// days. A suite puts it after its gtest base.
class ReceivablesPageHarness {
protected:
    ReceivablesPageHarness();
    virtual ~ReceivablesPageHarness();

    static QDateTime now() { return QDateTime(QDate(2026, 12, 19), QTime(10, 0)); }

    qint64 addCustomer(const QString& name, const QString& phone = {}, int creditDays = 0);
    qint64 addCredit(const SeedCredit& credit);
    void addCharge(qint64 saleId, double amount);

    ReceivablesPage* showPage(int width = 1366, int height = 768);
    // Waits until the page shows what it read last.
    bool settled() const;
    // The references listed, in order.
    QStringList listed() const;
    AppCell cell(const QString& reference, const QString& header) const;
    QStringList figures() const;
    // The tooltips of the row's actions, in order.
    QStringList actionTips(const QString& reference) const;
    // Clicks the row action with that tooltip on the row of `reference`.
    void clickAction(const QString& reference, const QString& tooltip);
    // Opens the payment dialog of `reference` and runs `act` in it.
    void inPaymentDialog(const QString& reference,
                         const std::function<void(AccountPaymentDialog*)>& act);
    static void typeText(QLineEdit* field, const QString& text);
    // Waits for a toast that reads `text`.
    static ::testing::AssertionResult toastSays(const QString& text);

    FixedClock clock{now()};
    TempCompany company;
    ReceivablesPage* page = nullptr;
    QWidget* host = nullptr;
    int salesMade = 0;
};

class ReceivablesPageTest : public ::testing::Test, protected ReceivablesPageHarness {};
// The same on the company's file and as a LAN register.
class ReceivablesPageOnBoth : public OnBothExecutors, protected ReceivablesPageHarness {};
