#pragma once

#include "data/models/business.h"
#include "data/models/quote.h"
#include "data/models/quote_item.h"
#include "invoice/invoice_data.h"

#include <QList>
#include <QString>

// What a quote prints and says: a page-sized "COTIZACIÓN" without fiscal
// data, its ISV taken out of the tax-inclusive prices, and the WhatsApp text
// that goes with it.
class QuoteDocument {
public:
    // `cashier` is whoever prints it now, not who wrote it.
    static InvoiceData data(const Quote& quote, const QList<QuoteItem>& items,
                            const Business& business, const QString& cashier);
    static QString message(const Quote& quote, const QString& businessName);
    // "dd/MM/yyyy" of a stored "yyyy-MM-dd", empty when it is not a date.
    static QString validityText(const QString& validUntil);
};
