#pragma once

#include "core/enum_names.h"
#include "invoice/invoice_data.h"

#include <QList>
#include <QString>
#include <Qt>

#include <optional>

class CurrencyFormat;

// The possible columns of the items table, in their fixed order.
enum class InvoiceColumn {
    codigo,
    descripcion,
    cantidad,
    precio,
    descuento,
    importe,
};

// How a column is drawn, the same on the PDF and on the preview.
struct InvoiceColumnSpec {
    QString header;
    Qt::Alignment alignment;
    // Flex factor: the table's width is shared out in proportion.
    double width;
};

// Every column with its stored name, in declaration order.
const EnumNames<InvoiceColumn>& invoiceColumns();
bool isMandatoryColumn(InvoiceColumn column);
const InvoiceColumnSpec& invoiceColumnSpec(InvoiceColumn column);
// The text of a line's cell in a column, money in `money`.
QString invoiceCellText(InvoiceColumn column, const InvoiceLine& line, const CurrencyFormat& money);
