#pragma once

#include <cstdint>

// The demo loader's draws: a small generator of our own, so a seed gives the
// same choices with every compiler and standard library.
class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed = 7);

    // A whole number from 0 to n - 1, each equally likely; 0 when n <= 1.
    int below(int n);
    bool coin();

private:
    std::uint64_t next();

    std::uint64_t state_;
};
