#pragma once

#include "scale/scale_config.h"

// Reads and writes the scale-label setup in the open company's settings.
class AppExec;

class ScaleService {
public:
    static ScaleService& instance();

    // The stored setup; a missing or unreadable value takes its default.
    ScaleConfig getConfig() const;
    // Stores every field as given, without checking.
    void saveConfig(const ScaleConfig& config) const;
    // The same, within the caller's transaction.
    void saveConfig(AppExec& exec, const ScaleConfig& config) const;

private:
    ScaleService() = default;
};
