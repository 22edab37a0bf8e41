#pragma once

#include "data/models/record_columns.h"

#include <QList>
#include <QString>

#include <optional>

// The customer a document names (a quote, a repair): the stored customer
// when it is one, and the name as it was written on the document, which
// stays as it was when the customer is renamed or deleted.
struct NamedCustomer {
    std::optional<qint64> customerId;
    QString customerName;

    // customer_id and customer_name, in that order.
    template <typename Document>
    static QList<RecordColumn<Document>> customerColumns() {
        return {
            {"customer_id", &NamedCustomer::customerId},
            {"customer_name", &NamedCustomer::customerName},
        };
    }
};
