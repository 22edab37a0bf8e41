#include "ui/quotes/quote_document.h"

#include "core/money.h"

#include <QDate>

InvoiceData QuoteDocument::data(const Quote& quote, const QList<QuoteItem>& items,
                                const Business& business, const QString& cashier) {
    InvoiceData data;
    data.businessName = business.name;
    data.businessRtn = business.rtn;
    data.businessAddress = business.address;
    data.businessPhone = business.phone;
    data.currencySymbol = business.currencySymbol;
    data.isFiscal = false;
    data.title = QStringLiteral("COTIZACIÓN");
    const QString validity = validityText(quote.validUntil);
    if (!validity.isEmpty())
        data.subtitle = QStringLiteral("Válida hasta: ") + validity;
    data.partyLabel = QStringLiteral("Cliente");
    data.number = quote.reference;
    data.date = quote.date;
    data.partyName = quote.customerName;
    data.cashier = cashier;
    double taxableGross = 0;
    double exempt = 0;
    for (const QuoteItem& item : items) {
        (item.exempt ? exempt : taxableGross) += item.qty * item.price;
        InvoiceLine line;
        line.description = item.name;
        line.qty = item.qty;
        line.unitPrice = item.price;
        line.exempt = item.exempt;
        data.lines.append(line);
    }
    const double rate = business.taxRate;
    // Quoted prices include the ISV.
    data.tax = rate > 0 ? taxableGross * rate / (100 + rate) : 0;
    data.taxable = taxableGross - data.tax;
    data.exempt = exempt;
    data.taxRate = rate;
    data.total = quote.total;
    data.note = quote.note;
    return data;
}

QString QuoteDocument::message(const Quote& quote, const QString& businessName) {
    return QStringLiteral("Hola ") + quote.customerName +
           QStringLiteral(", le compartimos la cotización ") + quote.reference +
           QStringLiteral(" de ") + businessName + QStringLiteral(" por ") +
           Money::format(quote.total) + u'.';
}

QString QuoteDocument::validityText(const QString& validUntil) {
    const QDate day = QDate::fromString(validUntil, Qt::ISODate);
    return day.isValid() ? day.toString(kDateFormat) : QString();
}
