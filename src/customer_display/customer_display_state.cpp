/*
 * Builds the JSON sent to the display, with the cart lines as a nested array and the keys in the
 * order they are set.
 */
#include "customer_display/customer_display_state.h"

nlohmann::ordered_json CustomerDisplayState::toJson() const {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const CustomerDisplayLine& line : items)
        lines.push_back(line.toJson());
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    state["negocio"] = negocio.toStdString();
    state["titulo"] = titulo.toStdString();
    state["mensaje"] = mensaje.toStdString();
    state["cliente"] = cliente.toStdString();
    state["items"] = std::move(lines);
    state["subtotal"] = subtotal;
    state["descuento"] = descuento;
    state["impuesto"] = impuesto;
    state["total"] = total;
    state["venta"] = venta;
    return state;
}

std::string CustomerDisplayState::toJsonText() const {
    // The -1 gives compact text without line breaks. With `replace`, invalid UTF-8 becomes U+FFFD
    // instead of making `dump` throw.
    return toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
