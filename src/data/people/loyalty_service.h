#pragma once

#include "core/loyalty_config.h"

class AppExec;

// Reads and writes the loyalty settings of the open company (or of the
// executor given, such as a sale's transaction).
class LoyaltyService {
public:
    static LoyaltyService& instance();

    LoyaltyConfig get(AppExec* exec = nullptr) const;
    void save(const LoyaltyConfig& config, AppExec* exec = nullptr) const;

private:
    LoyaltyService() = default;
};
