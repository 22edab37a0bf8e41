#pragma once

#include <QString>

// One product bought in a period: what it cost on the invoice, landed with
// its freight, and really, once the units lost before they could be sold
// carry their share. Margins are on the price without ISV at `rate` percent.
struct RealCostRow {
    QString code;
    QString name;
    double price = 0;  // first price level, ISV included when taxed
    bool exempt = false;
    double boughtUnits = 0;  // base units
    double invoiceTotal = 0;
    double landedTotal = 0;
    double lostUnits = 0;  // between 0 and 99 % of boughtUnits

    // The landed total over the units left to sell (all bought when none are left).
    double realUnitCost() const;
    double realProfit(double rate) const;
    double realMargin(double rate) const;
    // The margin the invoice cost alone suggests.
    double apparentMargin(double rate) const;
    // The points of margin that freight and losses eat.
    double illusionAt(double rate) const;
    bool losingMoney(double rate) const;
    bool thin(double rate) const;

private:
    double netPrice(double rate) const;
};
