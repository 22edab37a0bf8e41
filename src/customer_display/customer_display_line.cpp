/*
 * Turns one cart line into a JSON object whose keys keep the order they are set in.
 */
#include "customer_display/customer_display_line.h"

nlohmann::ordered_json CustomerDisplayLine::toJson() const {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["nombre"] = nombre.toStdString();
    line["detalle"] = detalle.toStdString();
    line["cantidad"] = cantidad;
    line["precio"] = precio;
    line["total"] = total;
    return line;
}
