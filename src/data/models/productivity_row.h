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
    double netSales = 0;  // line totals without tax, minus returns
    double commission = 0;
    std::optional<double> salesPerHour;  // none without paid hours
    std::optional<double> commissionPerHour;
};
