#pragma once

#include "net/lan_codec.h"

#include <cstddef>
#include <string_view>

// Reads a register's request body. A first pass over the text, which builds
// nothing, refuses bodies nested deeper or holding more values than any
// request of the protocol needs; only then is the object built. A body crafted
// to exhaust the stack or the memory of the principal is answered with an
// error like any other bad request.
class RequestParser {
public:
    // A request object sits at depth 1, a batch member at 3, a row at 4, a
    // byte value at 5; the codec refuses values nested deeper than 16 levels.
    static constexpr int kMaxDepth = 32;
    // Arrays, objects and scalars together. About a hundred bytes each once
    // built: the largest body a register may send stays near 100 MB.
    static constexpr std::size_t kMaxValues = 1'000'000;

    // Throws UserError with the sentence for the error reply.
    static LanCodec::Json parse(std::string_view body);
};
