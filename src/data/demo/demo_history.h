#pragma once

#include "data/models/customer.h"
#include "data/models/product.h"
#include "data/models/supplier.h"

#include <QDateTime>
#include <QList>
#include <QString>

class AppExec;
class DemoRandom;

// The past a demo load gives a sample business: purchases 58 and 25 days
// back, the sales of the last 60 days laid over their days and hours, two
// months of expenses, batches and the cash registers of the last week.
// Each step records through the repositories at the moment of the load and
// then re-dates its rows directly.
class DemoHistory {
public:
    DemoHistory(AppExec& exec, DemoRandom& random, const QDateTime& moment);

    // `products` as created, with the sample's catalogue costs.
    int recordPurchases(const QList<Product>& products, const QList<Supplier>& suppliers);
    int recordSales(const QList<Product>& products, const QList<Customer>& customers);
    void spreadSales();
    void recordExpenses();
    int createBatches(const QList<Product>& products);
    // The closed registers written (today's open one is not counted).
    int seedRegisters();

private:
    // The moment of the load less n days of 24 hours, at that hour and minute.
    QDateTime daysBack(int n, int hour, int minute) const;
    bool recordPurchase(int age, const QList<Product>& lines, const Supplier& supplier,
                        bool onCredit);
    void backdatePurchase(qint64 id, const QString& reference, int age);
    QDateTime spreadTime(qsizetype position, qsizetype count);
    double cashTaken(const QDateTime& from, const QDateTime& to) const;

    AppExec& exec_;
    DemoRandom& random_;
    QDateTime moment_;
};
