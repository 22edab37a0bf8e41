#pragma once

#include "data/models/purchase_order.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

class AppModalOverlay;
class PurchaseOrdersPage;
class QWidget;

// A temporary company with the orders page shown in a window, on a clock
// stopped at Saturday 19 December 2026, 10:00. Written PDFs go to a
// temporary folder and are not opened; WhatsApp links are captured.
class PurchaseOrdersPageHarness {
protected:
    PurchaseOrdersPageHarness();
    virtual ~PurchaseOrdersPageHarness();

    static QDateTime now() { return QDateTime(QDate(2026, 12, 19), QTime(10, 0)); }

    qint64 addProduct(const QString& code, const QString& name, double cost, double stock = 0);
    qint64 addSupplier(const QString& name, const QString& phone = {});
    void signIn();
    // An order of one line of `code`, stored as the repository stores it.
    PurchaseOrder addOrder(const QString& code, double qty, double cost,
                           std::optional<qint64> supplierId = std::nullopt,
                           const QString& supplierName = {}, const QString& expected = {});
    PurchaseOrdersPage* showPage(int width = 1366, int height = 768);
    void addLine(const QString& code, double qty, double cost);
    // Taps the tile of `reference` and, in its actions, the choice titled
    // `choice`; `next` answers the dialog the choice opens, if any.
    void choose(const QString& reference, const QString& choice,
                const std::function<void(AppModalOverlay*)>& next = {});
    // The titles of the actions of `reference`.
    QStringList choicesOf(const QString& reference);
    static void pressButton(AppModalOverlay* overlay, const QString& text);
    // Waits for a toast that reads `text`.
    static ::testing::AssertionResult toastSays(const QString& text);
    QString pdfText() const;

    FixedClock clock{now()};
    TempCompany company;
    QTemporaryDir documents;
    QStringList opened;
    QList<QUrl> links;
    PurchaseOrdersPage* page = nullptr;
    QWidget* host = nullptr;
};

class PurchaseOrdersPageTest : public ::testing::Test, protected PurchaseOrdersPageHarness {};
// The same on the company's file and as a LAN register.
class PurchaseOrdersPageOnBoth : public OnBothExecutors, protected PurchaseOrdersPageHarness {};
