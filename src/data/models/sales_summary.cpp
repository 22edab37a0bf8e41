/*
 * Derives the gross profit, rounding once after the subtractions.
 */
#include "data/models/sales_summary.h"

#include "core/money.h"

double SalesSummary::grossProfit() const {
    return Money::roundCents(gross - returns - tax - cost);
}
