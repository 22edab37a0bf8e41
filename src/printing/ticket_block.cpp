/*
 * Builds the name table once, on the first call; the names follow the enum's order, so a new block
 * goes at the same place in both.
 */
#include "printing/ticket_block.h"

const EnumNames<TicketBlock>& ticketBlocks() {
    static const EnumNames<TicketBlock> names(
        {QStringLiteral("logo"), QStringLiteral("negocio"), QStringLiteral("notaSuperior"),
         QStringLiteral("documento"), QStringLiteral("fechaYCliente"), QStringLiteral("productos"),
         QStringLiteral("totales"), QStringLiteral("pago"), QStringLiteral("nota"),
         QStringLiteral("credito"), QStringLiteral("codigos"), QStringLiteral("pie")});
    return names;
}
