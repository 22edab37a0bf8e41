#pragma once

#include "net/lan_codec.h"
#include "selling/sale_outcome.h"
#include "selling/sale_request.h"

#include <QString>

class AppDb;
class LanServer;

// The "sale" op of the LAN protocol, both ends. A register sends the whole
// sale in one request; the principal records it with SaleRecorder on its own
// connection and answers the saved sale ({"sale": row}) or why it was not
// saved ({"refused": sentence, "fiscal": bool}). The same request asked
// again, with the same key, gets the first sale back. A register that asks
// for them ("counterReads") gets beside the sale what its counter reads
// afterwards ({"counter": {"products", "customer"}}), and a sale refused for
// the stock it guards comes back with the cart's stock as it stands
// ({"outOfStock": ...}), so that a sale is one request and its answer.
class LanSaleOperation {
public:
    static inline const QString kOp = QStringLiteral("sale");

    // Offers the op on the principal's server.
    static void offerOn(LanServer& server);

    static LanCodec::Json requestOf(const SaleRequest& request);
    // The principal's side. A request that cannot be read throws UserError,
    // which becomes an error reply; so does a failure of the database. Either
    // way nothing was recorded.
    static LanCodec::Json serve(AppDb& db, const LanCodec::Json& request);
    // The register's side: saved (with the counter's reads when the principal
    // sent them), refused or out of stock. Throws UserError for an answer of
    // another shape.
    static SaleOutcome readAnswer(const LanCodec::Json& answer);
};
