#pragma once

#include "data/models/dining_table.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

// One table on the floor view: free, or its open order's figures.
struct TableState {
    DiningTable table;
    std::optional<qint64> orderId;  // none while the table is free
    double total = 0;               // Σ qty × price − discount of the order's lines
    int pendientes = 0;             // lines not yet sent to the kitchen
    std::optional<QDateTime> createdAt;
    QString userName;

    // Zero without a time.
    std::chrono::milliseconds elapsed() const;
};
