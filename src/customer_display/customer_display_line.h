#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// One cart line as the customer display shows it.
struct CustomerDisplayLine {
    QString nombre;
    QString detalle;  // the promotion applied, empty when none
    double cantidad = 0;
    double precio = 0;
    double total = 0;

    nlohmann::ordered_json toJson() const;
};
