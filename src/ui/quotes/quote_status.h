#pragma once

#include "data/models/quote.h"
#include "ui/shared/theme/app_ink.h"

#include <QDateTime>
#include <QString>

// What a saved quote shows: sold once converted; expired from the first
// moment after its last valid day; pending otherwise (also without expiry).
class QuoteStatus {
public:
    enum class Kind { sold, expired, pending };

    static Kind of(const Quote& quote, const QDateTime& now);
    static QString text(Kind kind);
    static AppInk ink(Kind kind);
    static QString icon(Kind kind);
};
