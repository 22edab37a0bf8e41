#pragma once

#include "data/models/batch.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/shared/lists/app_cell.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class BatchesPage;
class QWidget;

// A temporary company with the batches page shown in a window, on a fixed
// day: Saturday 19 December 2026 at 10:00. A suite puts it after its gtest base.
class BatchesPageHarness {
protected:
    static QDate today() { return QDate(2026, 12, 19); }

    ~BatchesPageHarness();

    qint64 addProduct(const QString& code, const QString& name, double cost, double stock = 0);
    // A batch of `qty` of the product of `code` (of no product when none has
    // it), expiring `days` from today.
    qint64 addBatch(const QString& code, const QString& name, double qty, qint64 days);
    double stockOf(const QString& code);

    BatchesPage* showPage(int width = 1366, int height = 768);
    // Waits until the page's read is back.
    void settle() const;
    // The cell the row of the batch named `name` shows under `header`.
    AppCell cell(const QString& name, const QString& header) const;
    // The names of the batches listed, in order.
    QStringList listed() const;
    // Clicks action `action` (0 "Cambiar cantidad", 1 "Eliminar lote") of the row.
    void clickAction(const QString& name, int action);
    // Each figure tile as "label, caption: value".
    QStringList figures() const;

    FixedClock clock{QDateTime(today(), QTime(10, 0))};
    TempCompany company;
    BatchesPage* page = nullptr;
    QWidget* host = nullptr;
};

class BatchesPageTest : public ::testing::Test, protected BatchesPageHarness {};
// The same on the company's file and as a LAN register.
class BatchesPageOnBoth : public OnBothExecutors, protected BatchesPageHarness {};
