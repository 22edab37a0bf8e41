#pragma once

#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

class PurchasesPage;
class QWidget;

// A temporary company with the purchases page shown in a window and a user
// signed in. A suite puts it after its gtest base.
class PurchasesPageHarness {
protected:
    ~PurchasesPageHarness();

    qint64 addProduct(const QString& code, const QString& name, double price, double cost,
                      bool serials = false);
    qint64 addSupplier(const QString& name);
    // Signs in "Marta", an administrator; her id.
    qint64 signIn();

    PurchasesPage* showPage(int width = 1366, int height = 768);
    // Puts a line on the purchase as the product picker does: the product of
    // `code`, `qty` units at `cost` each, what the catalogue says about it
    // remembered.
    void addLine(const QString& code, double qty, double cost);

    void click(QWidget* widget);
    void typeInto(QWidget* field, const QString& text);
    void chooseCredit(bool credit);
    QString registerText() const;
    bool registerEnabled() const;
    // Presses the register button and waits until the registration is over.
    void pressRegister();
    // Waits for a toast whose message is `text`.
    static ::testing::AssertionResult toastSays(const QString& text);

    qint64 count(const QString& table);
    QVariant purchaseValue(const QString& column);

    TempCompany company;
    PurchasesPage* page = nullptr;
    QWidget* host = nullptr;
    QSet<qint64> serialIds;
};

class PurchasesPageTest : public ::testing::Test, protected PurchasesPageHarness {};
// The same on the company's file and as a LAN register.
class PurchasesPageOnBoth : public OnBothExecutors, protected PurchasesPageHarness {};
