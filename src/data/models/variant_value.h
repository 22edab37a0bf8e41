#pragma once

#include "db/row.h"

#include <QString>

// One value an attribute of the variant catalogue can take ("Rojo", "XL").
struct VariantValue {
    qint64 id = 0;
    QString value;

    static VariantValue fromMap(const Row& row);

    bool operator==(const VariantValue& other) const = default;
};
