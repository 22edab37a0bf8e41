#pragma once

#include <cstddef>
#include <string_view>

// A first pass over a JSON text that builds nothing: a text nested deeper
// or holding more values than the reader allows is turned away before a
// parse that would build it could exhaust the stack or the memory.
class JsonLimits {
public:
    enum class Verdict { fine, tooDeep, tooMany, malformed };

    JsonLimits(int maxDepth, std::size_t maxValues) : maxDepth_(maxDepth), maxValues_(maxValues) {}

    // Arrays, objects and scalars together count as values.
    Verdict check(std::string_view text) const;

private:
    int maxDepth_;
    std::size_t maxValues_;
};
