#pragma once

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/shared/lists/app_cell.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class QWidget;
class RestockPage;

// One product as the catalogue stores it.
struct SeedProduct {
    QString name;
    double stock = 0;
    double cost = 0;
    double minStock = 0;
    QString code = {};  // the name when empty
    QString category = QStringLiteral("Abarrotes");
    QString type = QStringLiteral("product");
};

// A temporary company with the restock page shown in a window, on a clock
// stopped at Saturday 19 December 2026, 10:00. A suite puts it after its
// gtest base, so the company is reached the suite's way.
class RestockPageHarness {
protected:
    virtual ~RestockPageHarness();

    static QDateTime now() { return QDateTime(QDate(2026, 12, 19), QTime(10, 0)); }

    qint64 addProduct(const SeedProduct& product);
    // A sale of `qty` of the product `daysAgo` days before now, one line.
    qint64 sell(qint64 productId, double qty, double daysAgo, bool voided = false);

    // Shows the page with `idleView` chosen before it is on screen (when
    // true), as a reload finds it.
    RestockPage* showPage(int width = 1366, int height = 768, bool idleView = false);
    // Waits until the page has read both lists.
    bool loaded() const;

    // The cell the buy list (or the idle list) shows for the product named
    // `name` under `header`.
    AppCell buyCell(const QString& name, const QString& header) const;
    AppCell idleCell(const QString& name, const QString& header) const;
    QStringList buyNames() const;
    QStringList idleNames() const;
    // Each tile as "label, caption: value".
    QStringList figures() const;
    void clickView(int segment);

    FixedClock clock{now()};
    int salesMade = 0;
    TempCompany company;
    RestockPage* page = nullptr;
    QWidget* host = nullptr;
};

class RestockPageTest : public ::testing::Test, protected RestockPageHarness {};
// The same on the company's file and as a LAN register.
class RestockPageOnBoth : public OnBothExecutors, protected RestockPageHarness {};
