#include "data/demo/demo_history.h"

DemoHistory::DemoHistory(AppExec& exec, DemoRandom& random, const QDateTime& moment)
    : exec_(exec), random_(random), moment_(moment) {}

int DemoHistory::recordPurchases(const QList<Product>&, const QList<Supplier>&) {
    return 0;
}

int DemoHistory::recordSales(const QList<Product>&, const QList<Customer>&) {
    return 0;
}

void DemoHistory::spreadSales() {}

void DemoHistory::recordExpenses() {}

int DemoHistory::createBatches(const QList<Product>&) {
    return 0;
}

int DemoHistory::seedRegisters() {
    return 0;
}
