#pragma once

#include "invoice/invoice_data.h"
#include "invoice/invoice_layout.h"

#include <QByteArray>

// The PDF of a page-sized document, painted by InvoicePainter on letter or
// half-letter pages.
class InvoicePdfWriter {
public:
    static QByteArray render(const InvoiceData& data, const InvoiceLayout& layout, bool halfLetter);
};
