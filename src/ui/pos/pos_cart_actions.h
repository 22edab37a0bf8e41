#pragma once

#include "ui/pos/cart_line_row.h"

#include <QString>

#include <functional>

// What the cart panel and the action bar ask of the selling page. A control
// whose action is empty stays disabled.
struct PosCartActions {
    std::function<void()> whatsApp;
    // "Limpiar": empties the order at once.
    std::function<void()> clear;
    // "Anular": asks first, then empties the order.
    std::function<void()> confirmClear;
    // Parks the order, or updates the held order being edited.
    std::function<void()> hold;
    std::function<void()> openHeld;
    std::function<void()> pickCustomer;
    // With the payment method: "Efectivo", "Tarjeta", "Transferencia" or "Otro".
    std::function<void(const QString& method)> checkout;
    std::function<void()> toggleKeyboard;
    std::function<void()> chooseFiscal;
    // The actions of the cart line at that index.
    std::function<CartLineRow::Actions(int index)> lineActions;
};
