/*
 * Sets up the shared lines card for quotes, with quantities written by formatQuantity; the add
 * button's caption comes from the caller, since its wording depends on the kind of shop.
 */
#include "ui/quotes/quote_lines_card.h"

#include "core/text_format.h"

QuoteLinesCard::QuoteLinesCard(const QString& addLabel, QWidget* parent)
    : DocumentLinesCard({.name = QStringLiteral("quoteLines"),
                         .title = QStringLiteral("Productos cotizados"),
                         .emptyHint = QStringLiteral("Agregá lo que le vas a cotizar al cliente."),
                         .addLabel = addLabel,
                         .unitHeader = QStringLiteral("Precio unit."),
                         .quantity = formatQuantity,
                         .removeWidth = 44},
                        parent) {}
