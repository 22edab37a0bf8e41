#pragma once

#include "scale/scale_config.h"
#include "scale/scale_scan.h"

#include <optional>

// Reads a 13-digit label of a label scale: prefix, five-digit item code, the
// value digits and a check digit that is neither read nor verified.
class ScaleDecoder {
public:
    static std::optional<ScaleScan> decode(const QString& scanned, const ScaleConfig& config);
};
