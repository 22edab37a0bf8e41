#pragma once

#include "net/lan_codec.h"

#include <optional>

class RemoteDb;

// A register's call of work the principal offers to do whole on its own
// connection, so that its write lock is held for the principal's own time
// rather than for one round trip per statement.
class OfferedOp {
public:
    // The answer; none from a principal that does not offer the op. The
    // principal's refusal of the work (a sentence without a database code)
    // is thrown as the UserError it was there; a failure of its database or
    // of the connection stays what it was.
    static std::optional<LanCodec::Json> ask(RemoteDb& principal, const LanCodec::Json& request);
    // The whole number under `key` of an answer; UserError when the answer
    // has no such number.
    static qint64 integerIn(const LanCodec::Json& answer, const char* key);
};
