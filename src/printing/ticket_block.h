#pragma once

#include "core/enum_names.h"

// The blocks of the sale ticket, declared in the standard printing order.
// Their names are what a stored layout holds.
enum class TicketBlock {
    logo,
    negocio,
    notaSuperior,
    documento,
    fechaYCliente,
    productos,
    totales,
    pago,
    nota,
    credito,
    codigos,
    pie,
};

// Every block with its stored name, in declaration order.
const EnumNames<TicketBlock>& ticketBlocks();
