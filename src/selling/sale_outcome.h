#pragma once

#include "data/models/sale.h"

#include <QString>

// How a sale handed over to be recorded ended, as the counter must tell it.
struct SaleOutcome {
    enum class Kind {
        saved,    // `sale` is stored
        refused,  // nothing was stored: `message` says why
        unknown,  // a request went out and no answer came: the sale may be stored
    };

    static SaleOutcome savedAs(const Sale& sale) { return {Kind::saved, sale, {}, false, false}; }
    static SaleOutcome refusedFor(const QString& message, bool fiscal = false) {
        return {Kind::refused, {}, message, fiscal, false};
    }
    static SaleOutcome registerClosedBy(const QString& message) {
        return {Kind::refused, {}, message, false, false, true};
    }
    static SaleOutcome unknownAfter(const QString& message, bool askable) {
        return {Kind::unknown, {}, message, false, askable};
    }

    Kind kind = Kind::refused;
    Sale sale;
    QString message;
    // Refused for want of a fiscal number.
    bool fiscal = false;
    // Unknown, and the principal can be asked again under the sale's key.
    bool askable = false;
    // Refused because no register was open any more.
    bool registerClosed = false;
};
