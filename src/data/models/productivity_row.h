#pragma once

#include <QString>

#include <optional>

// One person's paid hours in a period against the sales they made in it.
struct ProductivityRow {
    std::optional<qint64> userId;
    QString name;
    int shifts = 0;
    double hours = 0;
    bool hasOpen = false;
    // What the sales history sums for the person in the period: the totals of
    // their sales that are not voided.
    double sold = 0;
    double commission = 0;
    std::optional<double> salesPerHour;  // none without paid hours
    std::optional<double> commissionPerHour;
};
