/*
 * Builds the refusal text from a fixed heading and the cart's shortage list.
 */
#include "selling/stock_short_error.h"

#include "selling/cart.h"

StockShortError::StockShortError(const QList<Shortage>& shortages)
    : UserError(QStringLiteral("No se puede cobrar, no hay existencia:\n") +
                Cart::shortageList(shortages)) {}
