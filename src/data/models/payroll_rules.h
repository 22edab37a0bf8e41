#pragma once

// The company's rules for the two payroll deductions. IHSS is charged on the
// monthly base up to the ceiling (0: no ceiling); RAP, when `rapOverCeiling`,
// only on the part above it.
struct PayrollRules {
    static constexpr double kDefaultIhssPercent = 2.5;
    static constexpr double kDefaultIhssCeiling = 11675.46;
    static constexpr double kDefaultRapPercent = 1.5;

    double ihssPercent = kDefaultIhssPercent;
    double ihssCeiling = kDefaultIhssCeiling;
    double rapPercent = kDefaultRapPercent;
    bool rapOverCeiling = true;

    // The monthly deductions of a monthly base, to the cent.
    double ihssFor(double monthlyBase) const;
    double rapFor(double monthlyBase) const;
};
