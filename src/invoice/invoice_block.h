#pragma once

#include "core/enum_names.h"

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

// The stored name of each block, in declaration order.
const EnumNames<InvoiceBlock>& invoiceBlocks();
// Blocks a document cannot do without: they can move but never hide.
bool isMandatoryBlock(InvoiceBlock block);
