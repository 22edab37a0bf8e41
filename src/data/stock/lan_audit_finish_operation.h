#pragma once

#include "net/lan_codec.h"

#include <optional>

class AppDb;
class LanServer;
class RemoteDb;

// The "auditFinish" op of the LAN protocol, both ends. Finishing a count
// moves the stock of every line that differs: done from a register statement
// by statement, it would hold the principal's write lock for seconds while
// every other register waits to sell. The register sends the count's id and
// the user's name; the principal finishes it on its own connection and
// answers the lines applied ({"applied": n}).
class LanAuditFinishOperation {
public:
    static inline const QString kOp = QStringLiteral("auditFinish");

    // Offers the op on the principal's server.
    static void offerOn(LanServer& server);

    // The principal's side. A count that is gone or already finished throws
    // UserError, which becomes the error reply; nothing was applied.
    static LanCodec::Json serve(AppDb& db, const LanCodec::Json& request);
    // The register's side: the lines applied, or none from a principal that
    // does not offer the op.
    static std::optional<int> ask(RemoteDb& principal, qint64 auditId, const QString& userName);
};
