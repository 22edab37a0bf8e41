#include "invoice/invoice_block.h"

namespace {

const QStringList kNames = {
    QStringLiteral("encabezado"), QStringLiteral("datosFiscales"), QStringLiteral("cliente"),
    QStringLiteral("productos"),  QStringLiteral("totales"),       QStringLiteral("pago"),
    QStringLiteral("pie"),
};

}  // namespace

const QList<InvoiceBlock>& allInvoiceBlocks() {
    static const QList<InvoiceBlock> blocks = {
        InvoiceBlock::encabezado, InvoiceBlock::datosFiscales, InvoiceBlock::cliente,
        InvoiceBlock::productos,  InvoiceBlock::totales,       InvoiceBlock::pago,
        InvoiceBlock::pie,
    };
    return blocks;
}

QString invoiceBlockName(InvoiceBlock block) {
    return kNames.at(static_cast<int>(block));
}

std::optional<InvoiceBlock> invoiceBlockNamed(const QString& name) {
    const qsizetype index = kNames.indexOf(name);
    if (index < 0)
        return std::nullopt;
    return static_cast<InvoiceBlock>(index);
}

bool isMandatoryBlock(InvoiceBlock block) {
    return block == InvoiceBlock::encabezado || block == InvoiceBlock::productos ||
           block == InvoiceBlock::totales;
}
