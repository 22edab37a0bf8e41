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
class AppModalOverlay;
class PayablesPage;
class QLineEdit;
class QWidget;

// One purchase on credit as the purchases page leaves it.
struct SeedPurchase {
    QString reference = {};
    double total = 1000;
    double paid = 0;
    double daysAgo = 1;
    QString supplier = {};
};

// A temporary company with the payables page shown in a window, on a clock
// stopped at Saturday 19 December 2026, 10:00, the general term 30 days.
class PayablesPageHarness {
protected:
    PayablesPageHarness() = default;
    virtual ~PayablesPageHarness();

    static QDateTime now() { return QDateTime(QDate(2026, 12, 19), QTime(10, 0)); }

    qint64 addPurchase(const SeedPurchase& seed);
    void addCharge(qint64 purchaseId, double amount);

    PayablesPage* showPage(int width = 1366, int height = 768);
    // Waits until the page shows what it read last.
    bool settled() const;
    // The references listed, in order.
    QStringList listed() const;
    AppCell cell(const QString& reference, const QString& header) const;
    QStringList figures() const;
    // Clicks the row action with that tooltip on the row of `reference`.
    void clickAction(const QString& reference, const QString& tooltip);
    // Clicks the action on the row of `reference` and runs `act` in the dialog it opens.
    void inDialog(const QString& reference, const QString& tooltip,
                  const std::function<void(AppModalOverlay*)>& act);
    void inPaymentDialog(const QString& reference,
                         const std::function<void(AccountPaymentDialog*)>& act);
    static void typeText(QLineEdit* field, const QString& text);
    // Waits for a toast that reads `text`.
    static ::testing::AssertionResult toastSays(const QString& text);

    FixedClock clock{now()};
    TempCompany company;
    PayablesPage* page = nullptr;
    QWidget* host = nullptr;
    int purchasesMade = 0;
};

class PayablesPageTest : public ::testing::Test, protected PayablesPageHarness {};
// The same on the company's file and as a LAN register.
class PayablesPageOnBoth : public OnBothExecutors, protected PayablesPageHarness {};
