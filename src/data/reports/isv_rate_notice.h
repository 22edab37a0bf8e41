#pragma once

#include <QDate>
#include <QString>

class AppExec;
struct IsvDeclaration;

// A business starts at an ISV rate of 0, and a new owner may sell for days
// without knowing the program has been declaring no ISV. While the rate is 0
// and the period sold something, the ISV tab, the declaration's file, the
// dashboard and the first-day guide tell it in one sentence that leads to the
// settings.
class IsvRateNotice {
public:
    static bool applies(double ratePercent, double sold);
    // Sold = the period's taxed and exempt sales of the declaration.
    static bool applies(const IsvDeclaration& declaration);
    // For the month of `today` so far, read from `exec` (the current company
    // when none): the one the dashboard and the first-day guide tell about.
    static bool appliesToMonth(const QDate& today, AppExec* exec = nullptr);
    static QString sentence();
    // The module where the rate is set.
    static QString settingsModule();
};
