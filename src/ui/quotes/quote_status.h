#pragma once

#include "data/models/quote.h"
#include "ui/shared/theme/status_look.h"

#include <QDateTime>
#include <QString>

// What a saved quote shows: sold once converted; expired from the first
// moment after its last valid day; pending otherwise (also without expiry).
class QuoteStatus {
public:
    enum class Kind { sold, expired, pending };

    static Kind of(const Quote& quote, const QDateTime& now);
    static StatusLook look(Kind kind);
    static QString text(Kind kind) { return look(kind).text; }
    static AppInk ink(Kind kind) { return look(kind).ink; }
    static QString icon(Kind kind) { return look(kind).icon; }
};
