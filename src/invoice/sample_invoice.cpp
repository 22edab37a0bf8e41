/*
 * Builds a made-up invoice around the given business header, so that a layout can be shown without
 * a stored sale. The buyer, lines and payment are fixed, while the tax figures are worked out from
 * the lines at the given rate.
 */
#include "invoice/sample_invoice.h"

#include "core/clock.h"

InvoiceData sampleInvoice(const SampleBusiness& business) {
    InvoiceData data;
    data.businessName = business.name.isEmpty() ? QStringLiteral("Mi Negocio") : business.name;
    data.currencySymbol =
        business.currencySymbol.isEmpty() ? QStringLiteral("L") : business.currencySymbol;
    data.businessRtn = business.rtn;
    data.businessAddress = business.address;
    data.businessPhone = business.phone;
    data.cai = business.cai;
    data.rangeFrom = business.rangeFrom;
    data.rangeTo = business.rangeTo;
    data.limitDate = business.limitDate;
    data.sarLegend = business.legend;
    data.isFiscal = business.isFiscal;
    data.partyLabel = QStringLiteral("Cliente");
    data.number = QStringLiteral("000-001-01-00001234");
    data.date = Clock::now();
    data.partyName = QStringLiteral("Ferretería El Progreso S. de R.L.");
    data.partyRtn = QStringLiteral("08019012345678");
    data.cashier = QStringLiteral("María José");
    data.lines = {
        {QStringLiteral("Cemento gris 50 lb"), 4, 250, false, QStringLiteral("00101"), 0},
        {QStringLiteral("Varilla 3/8 x 6 m"), 12, 185, false, QStringLiteral("00102"), 60},
        {QStringLiteral("Arena lavada (m³)"), 2, 950, false, QStringLiteral("00103"), 0},
        {QStringLiteral("Pan molde grande"), 3, 48, true, QStringLiteral("00104"), 0},
    };
    double taxed = 0;
    double exempt = 0;
    // The conditional picks the sum to add to, so each line counts as either exempt or taxed.
    for (const InvoiceLine& line : data.lines)
        (line.exempt ? exempt : taxed) += line.amount();
    data.taxRate = business.taxRate;
    // Line prices include tax, so it is taken out by division: at 15 percent, 115 gives 100
    // taxable and 15 tax. Taking the tax as the remainder keeps both parts adding up to the taxed
    // sum.
    data.taxable = taxed / (1 + business.taxRate / 100);
    data.tax = taxed - data.taxable;
    data.exempt = exempt;
    // Repeats the single line discount above, 60; change both together.
    data.discount = 60;
    data.total = taxed + exempt;
    data.balance = 0;
    data.payments = {{2000, QStringLiteral("Efectivo")}};
    return data;
}
