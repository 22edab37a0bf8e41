#pragma once

#include "data/models/variant_value.h"
#include "db/row.h"

#include <QList>
#include <QString>

// An attribute of the variant catalogue (size, colour, flavour) with its
// values in the attribute's order.
struct VariantAttribute {
    qint64 id = 0;
    QString name;
    QList<VariantValue> values;

    // The attribute without its values, which come from their own table.
    static VariantAttribute fromMap(const Row& row);

    bool operator==(const VariantAttribute& other) const = default;
};
