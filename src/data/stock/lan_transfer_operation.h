#pragma once

#include "data/models/transfer_line.h"
#include "net/lan_codec.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

class LanServer;
class RemoteDb;
struct TransferActor;

// The transfer ops of the LAN protocol, both ends: dispatching, cancelling
// and confirming a transfer move the stock of every line, and from a
// register statement by statement they would hold the principal's write
// lock for about a second per 300 lines while every other register waits to
// sell. The register sends the whole work; the principal does it on its own
// connection through the same repository and answers the transfer's id
// ({"transferId": n}). A refusal there is the same refusal here.
class LanTransferOperation {
public:
    static inline const QString kSend = QStringLiteral("transferSend");
    static inline const QString kCancel = QStringLiteral("transferCancel");
    static inline const QString kConfirm = QStringLiteral("transferConfirm");
    // A confirmation that brings serial numbers: a principal of a version
    // that would drop them does not offer it, and the register then
    // confirms statement by statement.
    static inline const QString kConfirmWithSerials = QStringLiteral("transferConfirmSerials");

    // Offers the ops on the principal's server.
    static void offerOn(LanServer& server);

    // The principal's side; a refusal throws UserError, which becomes the
    // error reply.
    static LanCodec::Json serveSend(AppDb& db, const LanCodec::Json& request);
    static LanCodec::Json serveCancel(AppDb& db, const LanCodec::Json& request);
    static LanCodec::Json serveConfirm(AppDb& db, const LanCodec::Json& request);

    // The register's side: the transfer's id, or none from a principal that
    // does not offer the op.
    static std::optional<qint64> askSend(RemoteDb& principal, const QString& branch,
                                         const QList<TransferLine>& lines, const QString& note,
                                         const TransferActor& actor);
    static std::optional<qint64> askCancel(RemoteDb& principal, qint64 transferId,
                                           const QString& reason, const QString& userName);
    static std::optional<qint64> askConfirm(RemoteDb& principal, qint64 transferId,
                                            const QHash<QString, double>& received,
                                            const QHash<QString, double>& damaged,
                                            const QString& note, const QString& userName,
                                            const QHash<QString, QStringList>& serials);
};
