#pragma once

#include "data/models/customer.h"
#include "data/models/product.h"
#include "data/models/sale_item.h"

#include <QList>
#include <QString>

#include <optional>

class DemoRandom;

// What the demo generator chooses for one sale of the history: its lines,
// whether it is on credit, who buys and how the payment is made, drawn in
// that order.
class DemoHistorySaleDraw {
public:
    struct Choice {
        QList<SaleItem> items;
        double amount = 0;  // the lines' quantity × unit price, to the cent
        bool credit = false;
        std::optional<qint64> customerId;
        QString method;
        // What is paid at the counter: 30 % of a credit sale, the whole amount otherwise.
        double paid() const;
    };

    // `products` must not be empty.
    DemoHistorySaleDraw(DemoRandom& random, const QList<Product>& products,
                        const QList<Customer>& customers);

    Choice next();

private:
    void pick(QList<SaleItem>& items);
    double quantityOf(const Product& product);
    std::optional<qint64> customerFor(bool credit);
    QString methodFor(bool credit);

    DemoRandom& random_;
    const QList<Product>& products_;
    const QList<Customer>& customers_;
    QList<qint64> onCreditTerms_;
};
