#pragma once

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

const QList<InvoiceColumn>& allInvoiceColumns();
QString invoiceColumnName(InvoiceColumn column);
std::optional<InvoiceColumn> invoiceColumnNamed(const QString& name);
bool isMandatoryColumn(InvoiceColumn column);
const InvoiceColumnSpec& invoiceColumnSpec(InvoiceColumn column);
// The text of a line's cell in a column, money in `money`.
QString invoiceCellText(InvoiceColumn column, const InvoiceLine& line, const CurrencyFormat& money);
