#pragma once

#include "data/models/customer.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/shared/lists/app_cell.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

class CustomerForm;
class CustomersPage;
class QLineEdit;
class QWidget;

// A temporary company (its default customer included) with the customers page
// shown in a window, an administrator signed in. A suite puts it after its
// gtest base.
class CustomersPageHarness {
protected:
    CustomersPageHarness();
    ~CustomersPageHarness();

    qint64 addCustomer(Customer customer);
    qint64 addCustomer(const QString& name);
    // A sale on credit of `total` of which `paid` is paid.
    qint64 addCredit(std::optional<qint64> customerId, double total, double paid);
    std::optional<Customer> storedCustomer(qint64 id) const;
    qsizetype storedCount() const;
    void signInCashier();

    CustomersPage* showPage(int width = 1366, int height = 768);
    // Waits until the page's newest read is back.
    void settle() const;
    // The names listed, in order.
    QStringList listed() const;
    // The cell the row of `name` shows under `header`.
    AppCell cell(const QString& name, const QString& header) const;
    // Each figure tile as "label, caption: value".
    QStringList figures() const;
    void typeSearch(const QString& text);
    void chooseFilter(const QString& label);
    // Runs `act` on the form "Nuevo cliente" opens (or the row's "Editar",
    // when `name` is given) and waits for the page to settle.
    void withForm(const std::function<void(CustomerForm*)>& act, const QString& name = {});
    // Clicks the row's "Eliminar"; `confirm` answers the question if one comes.
    void deleteRow(const QString& name, bool confirm = true);

    static void typeInto(QLineEdit* field, const QString& text);
    static void chooseSegment(QWidget* segmented, const QString& label);
    // Waits for a toast that reads `text`.
    static ::testing::AssertionResult toastSays(const QString& text);

    TempCompany company;
    CustomersPage* page = nullptr;
    QWidget* host = nullptr;
    int sales_ = 0;
};

class CustomersPageTest : public ::testing::Test, protected CustomersPageHarness {};
// The same on the company's file and as a LAN register.
class CustomersPageOnBoth : public OnBothExecutors, protected CustomersPageHarness {};
