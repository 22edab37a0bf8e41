#pragma once

#include <QList>
#include <QString>

#include <optional>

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

// Every block in declaration order.
const QList<TicketBlock>& allTicketBlocks();
QString ticketBlockName(TicketBlock block);
// The block whose name equals the text exactly.
std::optional<TicketBlock> ticketBlockNamed(const QString& name);
