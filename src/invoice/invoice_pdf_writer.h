#pragma once

#include "invoice/invoice_data.h"
#include "invoice/invoice_layout.h"

#include <QByteArray>

// Paints a page-sized document into PDF bytes. Where the content is longer
// than the paper, the items table goes on over further pages with its header
// row repeated, and the footer closes the last page.
class InvoicePdfWriter {
public:
    static QByteArray render(const InvoiceData& data, const InvoiceLayout& layout, bool halfLetter);
};
