#pragma once

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class AppModalOverlay;
class AppSegmented;
class StockHistoryPage;

class QWidget;

// Types as a keyboard does, accents included (QTest's keys stop at ASCII).
void typeText(QWidget* field, const QString& text);

struct StockSeed {
    QString code;
    QString name;
    double stock = 0;
    QString category = QStringLiteral("Herramientas");
    QString type = QStringLiteral("product");
    QString brand = {};
    QString location = {};
    double cost = 0;
    double minStock = 0;
};

// A company with an administrator signed in, a clock stopped on a
// Wednesday afternoon and the history page shown over it; `Base` is the
// GoogleTest fixture (OnBothExecutors to reach the company both ways).
template <typename Base>
class StockHistoryFixtureOn : public Base {
protected:
    static inline const QDateTime kNow{QDate(2026, 3, 18), QTime(15, 30)};

    void SetUp() override;
    void TearDown() override;

    qint64 addProduct(const StockSeed& seed);
    // `count` moves of one kind, one a minute back from `newest`.
    void addMoves(qint64 productId, int count, const QString& kind, double qty,
                  const QDateTime& newest);
    void signInCashier(const QStringList& permissions);

    StockHistoryPage* showPage(int width = 1366, int height = 768);
    // Picks the product through the search dialog as a user does: types the
    // text, taps the first row.
    void choose(const QString& search);
    void tapSegment(AppSegmented* selector, const QString& label);
    // Opens the adjustment, types both fields and applies it; the sentences
    // said under the fields when the dialog refused them (it is then closed).
    QStringList adjustTo(const QString& counted, const QString& reason);
    void waitSettled();

    double storedStock(qint64 productId);
    int manualMoves(qint64 productId);

    FixedClock clock_{kNow};
    TempCompany company_;
    StockHistoryPage* page_ = nullptr;
};

using StockHistoryFixture = StockHistoryFixtureOn<::testing::Test>;
using StockHistoryOnBothFixture = StockHistoryFixtureOn<OnBothExecutors>;
