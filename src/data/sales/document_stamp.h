#pragma once

#include "data/models/business.h"
#include "data/sales/sale_breakdown.h"

// What every printed document takes from the business and from a sale's
// figures. Tickets, invoices and slips each keep these fields in their own
// data under the same names, so one stamp fills any of them.
namespace DocumentStamp {

// Who issues it: the business's name, RTN, address, phone and currency.
template <typename Document>
void business(const Business& issuer, Document& document) {
    document.businessName = issuer.name;
    document.businessRtn = issuer.rtn;
    document.businessAddress = issuer.address;
    document.businessPhone = issuer.phone;
    document.currencySymbol = issuer.currencySymbol;
}

// Under which SAR authorisation: the CAI, its range, its limit date and legend.
template <typename Document>
void fiscalRange(const Business& issuer, Document& document) {
    document.cai = issuer.cai;
    document.rangeFrom = issuer.caiFrom;
    document.rangeTo = issuer.caiTo;
    document.limitDate = issuer.caiLimitDate;
    document.sarLegend = issuer.sarLegend;
}

// The sale's figures to the cent, as they were recorded.
template <typename Document>
void figures(const SaleBreakdown& figures, double taxRate, Document& document) {
    document.exempt = figures.exempt;
    document.taxable = figures.taxed;
    document.tax = figures.isv;
    document.taxRate = taxRate;
    document.discount = figures.discount;
    document.tip = figures.tip;
    document.total = figures.total;
}

}  // namespace DocumentStamp
