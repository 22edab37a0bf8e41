/*
 * Works out the two payroll deductions from a monthly base; a percentage not above 0 turns its
 * deduction off.
 */
#include "data/models/payroll_rules.h"

#include "core/money.h"

double PayrollRules::ihssFor(double monthlyBase) const {
    if (ihssPercent <= 0)
        return 0;
    // With the default rules a base of 20000 is cut to 11675.46 and pays 291.89.
    const double base = ihssCeiling > 0 && monthlyBase > ihssCeiling ? ihssCeiling : monthlyBase;
    return Money::roundCents(base * ihssPercent / 100);
}

double PayrollRules::rapFor(double monthlyBase) const {
    if (rapPercent <= 0)
        return 0;
    double base = monthlyBase;
    // The same 20000 leaves 8324.54 above the ceiling and pays 124.87; with a ceiling of 0 the
    // whole base counts.
    if (rapOverCeiling)
        base = monthlyBase > ihssCeiling ? monthlyBase - ihssCeiling : 0;
    return Money::roundCents(base * rapPercent / 100);
}
