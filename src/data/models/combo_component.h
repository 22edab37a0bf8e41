#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// One row of `combo_items`: a component of a combo or an ingredient of a
// recipe, in base units per unit of the combo.
struct ComboComponent {
    std::optional<qint64> productId;  // none: the component is found by code
    QString code;
    QString name;
    double qty = 1;

    static ComboComponent fromMap(const Row& row);

    bool operator==(const ComboComponent& other) const = default;
};
