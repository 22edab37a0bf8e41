#pragma once

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

class DashboardKpiCard;
class DashboardPage;
class QWidget;

// A temporary company with the dashboard shown in a window, on Tuesday
// 10 March 2026 at 18:00. A suite puts it after its gtest base.
class DashboardPageHarness {
protected:
    static QDate today() { return QDate(2026, 3, 10); }
    static QDateTime at(const QDate& day, int hour) { return QDateTime(day, QTime(hour, 0)); }
    DashboardPageHarness();
    ~DashboardPageHarness();

    qint64 addProduct(const QString& name, double stock, double minStock = 0);
    // One cash sale of `amount` at that time; returns its id.
    qint64 sell(const QDateTime& when, double amount, qint64 productId = 0);
    void holdOrder(double amount);
    void addBatch(const QString& code, const QDate& expiry);
    // A busy day: sales over the week, a register open, low stock, batches.
    void seedBusy();

    DashboardPage* showPage(int width = 1366, int height = 900, bool wait = true);
    void settle() const;
    DashboardKpiCard* card(const QString& title) const;
    QStringList moduleCalls;
    QString textOf(const QString& objectName) const;
    QStringList textsOf(const QString& objectName) const;

    FixedClock clock{at(today(), 18)};
    TempCompany company;
    DashboardPage* page = nullptr;
    QWidget* host = nullptr;
};

class DashboardPageTest : public ::testing::Test, protected DashboardPageHarness {};
// The same on the company's file and as a LAN register.
class DashboardPageOnBoth : public OnBothExecutors, protected DashboardPageHarness {};
