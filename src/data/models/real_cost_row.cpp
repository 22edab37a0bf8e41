/*
 * Works out what a product really earns once freight and lost units are counted. The margins share
 * one net price and one formula and differ only in the unit cost they take, so their difference is
 * the effect of freight and losses.
 */
#include "data/models/real_cost_row.h"

namespace {

// A real unit profit below minus half a cent loses money; rounding noise does not.
constexpr double kLosingBelow = -0.005;
constexpr double kThinMargin = 5;

double marginOn(double net, double unitCost) {
    return net > 0 ? (net - unitCost) / net * 100 : 0;
}

}  // namespace

// At 15 percent a taxed price of 115 gives 100.
double RealCostRow::netPrice(double rate) const {
    return !exempt && rate > 0 ? price / (1 + rate / 100) : price;
}

// Landed 1000 for 100 units with 20 lost gives 1000 / 80 = 12.5 each.
double RealCostRow::realUnitCost() const {
    if (boughtUnits <= 0)
        return 0;
    const double left = boughtUnits - lostUnits;
    return landedTotal / (left > 0 ? left : boughtUnits);
}

double RealCostRow::realProfit(double rate) const {
    return netPrice(rate) - realUnitCost();
}

double RealCostRow::realMargin(double rate) const {
    return marginOn(netPrice(rate), realUnitCost());
}

double RealCostRow::apparentMargin(double rate) const {
    return marginOn(netPrice(rate), boughtUnits > 0 ? invoiceTotal / boughtUnits : 0);
}

double RealCostRow::illusionAt(double rate) const {
    return apparentMargin(rate) - realMargin(rate);
}

bool RealCostRow::losingMoney(double rate) const {
    return boughtUnits > 0 && realProfit(rate) < kLosingBelow;
}

// Excludes losing products, so a row is never both losing and thin.
bool RealCostRow::thin(double rate) const {
    return boughtUnits > 0 && !losingMoney(rate) && realMargin(rate) < kThinMargin;
}
