#pragma once

#include "db/row.h"

#include <optional>
#include <string>

// Reads a successful reply that carries rows as arrays
// ({"ok":true,"result":{"columns":[...],"rows":[[...],...]}}) straight into
// rows as the text streams by, without first building the whole reply as a
// JSON tree: a catalogue of many thousand rows arrives in a fraction of the
// time and memory. Any other reply (an error, rows as objects, names given
// twice, a value of another shape) answers none, for the general reading of
// LanCodec to take.
class LanRowsReader {
public:
    static std::optional<Rows> read(const std::string& reply);
};
