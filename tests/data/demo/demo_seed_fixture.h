#pragma once

#include "data/demo/demo_data_service.h"
#include "support/fixed_clock.h"
#include "support/temp_company.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// A fresh company, the program's clock stopped at the load's moment, and a
// demo load run as the data page runs it: on a worker thread, through a
// connection of its own.
class DemoSeedFixture {
public:
    static QDateTime moment();

    DemoSeedFixture();

    TempCompany& company() { return company_; }
    AppDb& db() { return company_.db(); }

    // `seed` on a worker with a sibling of the company's database; an error
    // of the load rises here. The steps it reported are kept in `steps`.
    DemoResult seed(DemoDataService& service, const DemoRubro& rubro);
    void wipe();

    // Every row of the tables as text, sorted within each table: equal dumps
    // mean equal contents.
    QStringList dump(const QStringList& tables);
    // The names of every table of the company.
    QStringList tables();
    QString meta(const QString& key);
    QStringList column(const QString& sql, const QVariantList& args = {});

    QList<int> steps;

private:
    FixedClock clock_;
    TempCompany company_;
};

// What every whole load must leave, whatever the draws: each stock-tracked
// product's stock is the sum of its moves and not below 0, each sale's lines,
// payments and balance add up to its total, the open register is today's, and
// a sale rung up afterwards goes through with the next number.
void expectWholeLoadHolds(DemoSeedFixture& f);

// A sample made in the test: `rows` rows named after `key`, the first
// `fractions` sold by weight.
DemoRubro handMadeRubro(const QString& key, const QString& kind, int rows, int fractions = 0);
