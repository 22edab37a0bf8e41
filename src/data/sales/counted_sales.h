#pragma once

#include <QString>

// Which stored sales the figures count. A voided sale keeps its row, lines and
// payments (its detail and the history still show it as "Anulada"), but no
// total, count or sum of money received includes it: what was sold, the cash
// a register expects, its cuts and the day's close all leave it out alike.
class CountedSales {
public:
    // The condition on `sales`, its columns under `alias` ("s") or bare when empty.
    static QString sale(const QString& alias = {});
    // The condition on rows of `sale_payments` (not aliased): their sale was not voided.
    static QString payment();
};
