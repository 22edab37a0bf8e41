#include "data/demo/demo_random.h"

DemoRandom::DemoRandom(std::uint64_t seed) : state_(seed) {}

// splitmix64: every seed gives a full-period sequence of well-mixed words.
std::uint64_t DemoRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int DemoRandom::below(int n) {
    if (n <= 1)
        return 0;
    // Draws past the last whole multiple of n are thrown back, so no number
    // is likelier than another.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t word = next();
    while (word >= limit)
        word = next();
    return static_cast<int>(word % range);
}

bool DemoRandom::coin() {
    return below(2) == 1;
}
