/*
 * Turns a quote into the page that is printed and the text that is sent. data() starts from the
 * plain document of the business and adds the customer, the lines, the tax figures and the note;
 * message() needs no items, just the quote and the name of the business.
 */
#include "ui/quotes/quote_document.h"

#include "core/money.h"
#include "data/sales/document_stamp.h"
#include "ui/shared/pages/plain_document.h"

InvoiceData QuoteDocument::data(const Quote& quote, const QList<QuoteItem>& items,
                                const Business& business, const QString& cashier) {
    InvoiceData data = PlainDocument::of(business, QStringLiteral("COTIZACIÓN"), quote.reference,
                                         quote.date, cashier);
    const QString validity = validityText(quote.validUntil);
    // Without a readable date the subtitle stays as PlainDocument left it.
    if (!validity.isEmpty())
        data.subtitle = QStringLiteral("Válida hasta: ") + validity;
    data.partyLabel = QStringLiteral("Cliente");
    data.partyName = quote.customerName;
    QList<SaleItem> sold;
    for (const QuoteItem& item : items) {
        // Each item goes two ways: as a SaleItem for the tax breakdown and as an InvoiceLine for
        // the page.
        sold << item.toSaleItem();
        InvoiceLine line;
        line.description = item.name;
        line.qty = item.qty;
        line.unitPrice = item.price;
        line.exempt = item.exempt;
        data.lines.append(line);
    }
    // Quoted prices include the ISV; the page shows what the sale of them will.
    DocumentStamp::figures(SaleBreakdown::ofLines(sold, business.taxRate), business.taxRate, data);
    // Set after figures(), so the page shows the total saved with the quote, the same one
    // message() states.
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
    return PlainDocument::dayText(validUntil);
}
