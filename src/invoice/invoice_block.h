#pragma once

#include <QList>
#include <QString>

#include <optional>

// The blocks of a page-sized document, declared in the standard order. Their
// names are what a stored layout holds.
enum class InvoiceBlock {
    encabezado,
    datosFiscales,
    cliente,
    productos,
    totales,
    pago,
    pie,
};

// Every block in declaration order.
const QList<InvoiceBlock>& allInvoiceBlocks();
QString invoiceBlockName(InvoiceBlock block);
// The block whose name equals the text exactly.
std::optional<InvoiceBlock> invoiceBlockNamed(const QString& name);
// Blocks a document cannot do without: they can move but never hide.
bool isMandatoryBlock(InvoiceBlock block);
