#pragma once

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

class ActivityPage;
class AppChip;
class QWidget;

// A temporary company with the activity page shown in a window, on Monday
// 16 March 2026 at 10:00. A suite puts it after its gtest base.
class ActivityPageHarness {
protected:
    static QDate today() { return QDate(2026, 3, 16); }
    ~ActivityPageHarness();
    void addEntry(const QDateTime& when, const QString& kind, const QString& text,
                  const QString& user = QStringLiteral("Ana"), const QString& reference = {});
    // `count` entries of today, numbered from 0 (the oldest).
    void addEntries(int count, const QString& user = QStringLiteral("Ana"));
    ActivityPage* showPage(int width = 1366, int height = 768);
    void settle() const;
    void click(AppChip* chip) const;
    QString countLine() const;

    FixedClock clock{QDateTime(today(), QTime(10, 0))};
    TempCompany company;
    ActivityPage* page = nullptr;
    QWidget* host = nullptr;
};

class ActivityPageTest : public ::testing::Test, protected ActivityPageHarness {};
// The same on the company's file and as a LAN register.
class ActivityPageOnBoth : public OnBothExecutors, protected ActivityPageHarness {};
