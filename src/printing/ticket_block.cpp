#include "printing/ticket_block.h"

#include <array>

namespace {

constexpr std::array<const char*, 12> kNames = {
    "logo",    "negocio", "notaSuperior", "documento", "fechaYCliente", "productos",
    "totales", "pago",    "nota",         "credito",   "codigos",       "pie"};

}  // namespace

const QList<TicketBlock>& allTicketBlocks() {
    static const QList<TicketBlock> blocks = [] {
        QList<TicketBlock> list;
        for (std::size_t i = 0; i < kNames.size(); ++i)
            list << static_cast<TicketBlock>(i);
        return list;
    }();
    return blocks;
}

QString ticketBlockName(TicketBlock block) {
    return QString::fromLatin1(kNames.at(static_cast<std::size_t>(block)));
}

std::optional<TicketBlock> ticketBlockNamed(const QString& name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == QLatin1String(kNames[i]))
            return static_cast<TicketBlock>(i);
    }
    return std::nullopt;
}
