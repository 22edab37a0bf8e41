/*
 * Describes the items table's columns by stored name, heading, alignment and relative width, and
 * turns an invoice line into the text of one cell.
 */
#include "invoice/invoice_column.h"

#include "core/money.h"
#include "core/text_format.h"

const EnumNames<InvoiceColumn>& invoiceColumns() {
    static const EnumNames<InvoiceColumn> names(
        {QStringLiteral("codigo"), QStringLiteral("descripcion"), QStringLiteral("cantidad"),
         QStringLiteral("precio"), QStringLiteral("descuento"), QStringLiteral("importe")});
    return names;
}

bool isMandatoryColumn(InvoiceColumn column) {
    return column == InvoiceColumn::descripcion || column == InvoiceColumn::importe;
}

// The column's enum value is the index into the list, so the specs must stay in declaration order,
// one for each enumerator; a column added to the enum without a spec would index past the end.
const InvoiceColumnSpec& invoiceColumnSpec(InvoiceColumn column) {
    static const QList<InvoiceColumnSpec> specs = {
        {QStringLiteral("Código"), Qt::AlignLeft, 1.6},
        {QStringLiteral("Descripción"), Qt::AlignLeft, 5},
        {QStringLiteral("Cant."), Qt::AlignHCenter, 1.2},
        {QStringLiteral("P. Unit"), Qt::AlignRight, 2},
        {QStringLiteral("Desc."), Qt::AlignRight, 1.8},
        {QStringLiteral("Importe"), Qt::AlignRight, 2},
    };
    return specs.at(static_cast<int>(column));
}

QString invoiceCellText(InvoiceColumn column, const InvoiceLine& line,
                        const CurrencyFormat& money) {
    switch (column) {
        case InvoiceColumn::codigo:
            return line.code;
        case InvoiceColumn::descripcion:
            return line.exempt ? line.description + QStringLiteral("  (exento)") : line.description;
        case InvoiceColumn::cantidad:
            return documentQuantity(line.qty);
        case InvoiceColumn::precio:
            return money.format(line.unitPrice);
        case InvoiceColumn::descuento:
            // A zero discount leaves the cell blank rather than printing a zero amount.
            return line.discount == 0 ? QString() : money.format(line.discount);
        case InvoiceColumn::importe:
            return money.format(line.amount());
    }
    // Reached only by a value outside the enum, which gives an empty cell.
    return {};
}
