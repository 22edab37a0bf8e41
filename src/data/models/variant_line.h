#pragma once

#include "data/models/item_line.h"

#include <optional>

// A line that may name one of its product's variants, whose stock it moves.
struct VariantLine : ItemLine {
    std::optional<qint64> variantId;  // none for a plain product line

    // The line's own columns and variant_id.
    void readVariantLine(const Row& row, RowFields::Take take);
};
