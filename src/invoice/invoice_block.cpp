/*
 * Ties each block to its stored name and singles out the three that cannot be hidden.
 */
#include "invoice/invoice_block.h"

const EnumNames<InvoiceBlock>& invoiceBlocks() {
    // Names go by position, so this list must keep the enum's declaration order.
    static const EnumNames<InvoiceBlock> names(
        {QStringLiteral("encabezado"), QStringLiteral("datosFiscales"), QStringLiteral("cliente"),
         QStringLiteral("productos"), QStringLiteral("totales"), QStringLiteral("pago"),
         QStringLiteral("pie")});
    return names;
}

bool isMandatoryBlock(InvoiceBlock block) {
    return block == InvoiceBlock::encabezado || block == InvoiceBlock::productos ||
           block == InvoiceBlock::totales;
}
