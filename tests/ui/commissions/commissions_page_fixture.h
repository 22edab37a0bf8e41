#pragma once

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/seller_sales.h"
#include "support/temp_company.h"
#include "ui/shared/lists/app_cell.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class CommissionsPage;
class QWidget;

// A temporary company with the commissions page shown in a window, on a
// clock stopped at Friday 31 May 2024, 10:00, and a folder to save into. A
// suite puts it after its gtest base, so the company is reached the suite's way.
class CommissionsPageHarness : protected SellerSales {
protected:
    static QDateTime now() { return QDateTime(QDate(2024, 5, 31), QTime(10, 0)); }

    virtual ~CommissionsPageHarness();

    CommissionsPage* showPage(int width = 1366, int height = 768);
    // Waits until no settlement is out and the content shows.
    void settle() const;
    // Picks the range in the page's range picker, with taps as a user makes them.
    void pickRange(const QDate& from, const QDate& to);
    // Presses "Guardar" and answers the save dialog with `chosen` inside the folder.
    void saveAs(const QString& chosen);
    QByteArray saved(const QString& name) const;

    // The sellers listed, in order.
    QStringList listed() const;
    // The cell the row of the seller named `name` shows under `header`.
    AppCell cell(const QString& name, const QString& header) const;
    // Each tile as "label, caption: value".
    QStringList figures() const;
    // Keeps every worker of the database jobs busy until released, so the
    // page's next settlement waits.
    void holdWorkers();
    void releaseWorkers();

    FixedClock clock{now()};
    TempCompany company;
    QTemporaryDir folder;
    QString askedTitle;
    QSemaphore workersGo;
    int workersHeld = 0;
    CommissionsPage* page = nullptr;
    QWidget* host = nullptr;
};

class CommissionsPageTest : public ::testing::Test, protected CommissionsPageHarness {};
// The same on the company's file and as a LAN register.
class CommissionsPageOnBoth : public OnBothExecutors, protected CommissionsPageHarness {};
