#pragma once

#include "net/lan_codec.h"
#include "selling/sale_request.h"

// The JSON form in which a register sends a whole sale to its principal PC:
// written by the register, read and checked member by member by the principal,
// which trusts none of it beyond its shape (the recorder works the totals out
// again and refuses what makes no sale).
class LanSaleRequest {
public:
    static constexpr qsizetype kMaxLines = 2000;
    static constexpr qsizetype kMaxPayments = 20;
    static constexpr qsizetype kMaxText = 500;
    static constexpr qsizetype kMaxNote = 4000;

    // The request object with its op.
    static LanCodec::Json toJson(const QString& op, const SaleRequest& request);
    // Throws UserError naming the first member of the wrong kind or size.
    static SaleRequest fromJson(const LanCodec::Json& request);
};
