#pragma once

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/reports/reports_page_state.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class AppChip;
class AppExec;
class QWidget;
class ReportsPage;

// Each statement line within, its texts joined by " | ".
QStringList statementLines(QWidget* within);

// A product "Producto <code>" with 100 in stock at that price and cost.
qint64 addProduct(AppExec& db, const QString& code, double price, double cost);

// A temporary company at ISV 15 with the reports page shown in a window, on
// Tuesday 10 March 2026 at 18:00. A suite puts it after its gtest base.
class ReportsPageHarness {
protected:
    static QDate today() { return QDate(2026, 3, 10); }
    static QDateTime at(const QDate& day, int hour) { return QDateTime(day, QTime(hour, 0)); }
    ReportsPageHarness();
    ~ReportsPageHarness();

    // The day of the report queries' own checks: A (taxed, cost 50), B
    // (exempt, cost 10), C (cost 5, sold in packs of 12); a cash sale with a
    // discount, one on credit, one voided, one with a tip and one B returned:
    // gross 723.50, returns 22.50, ISV 88.50, cost 240.
    void seedDay();
    // A purchase the same day: A for 115 (ISV 15 inside), B exempt for 50 and
    // a line of 23 linked to no product, counted as taxed.
    void seedPurchase(double taxedTotal = 115);
    // Shelves for the products of `seedDay`: A and B on "Pasillo 1", C in
    // "Bodega" under its minimum, X nowhere; and a service, which is no stock.
    void placeProducts();
    // Ten X bought the same day at 20 that landed at 24 with the freight,
    // one of them lost since: a product that leaves less than it seems.
    void seedLandedPurchase();
    void addExpense(const QDate& day, double amount, const QString& category);
    void setShortagesModule(bool on);
    // A dish of 0.25 lb of flour (cost 12 a pound) and one of cheese without
    // unit, both sold today, so the period used ingredients.
    void seedRecipeSale();
    // Two promotions on the lines of seedDay's first sale.
    void seedPromotions();
    // To "Sucursal Centro": 10 sent at 5, 8 arrived, 1 broken; from it, 4
    // received whole; and one to "Sucursal Norte" still travelling.
    void seedTransfers();

    ReportsPage* showPage(int width = 1366, int height = 768);
    void settle() const;
    void click(QWidget* button) const;
    void clickChip(ReportRange range) const;
    void clickTab(const QString& key) const;
    // "label, caption: value" of each figure card of the tab shown.
    QStringList figures() const;
    QString figureOf(const QString& label) const;
    QString periodText() const;

    FixedClock clock{at(today(), 18)};
    TempCompany company;
    ReportsPage* page = nullptr;
    // The modules the page asked the shell to show, in order.
    QStringList moduleCalls;
    QWidget* host = nullptr;
};

class ReportsPageTest : public ::testing::Test, protected ReportsPageHarness {};
// The same on the company's file and as a LAN register.
class ReportsPageOnBoth : public OnBothExecutors, protected ReportsPageHarness {};
