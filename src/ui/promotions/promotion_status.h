#pragma once

#include "core/promotion.h"
#include "ui/shared/theme/status_look.h"

#include <QDateTime>
#include <QString>

// What a promotion is doing at one moment, as the promotions page shows it:
// switched off, past its last day, not started yet, being charged, or within
// its dates but outside its days or hours.
class PromotionStatus {
public:
    enum class Kind { off, expired, scheduled, running, waiting };

    static Kind of(const Promotion& promotion, const QDateTime& now);
    // Its words and colour; a promotion's status shows no icon.
    static StatusLook look(Kind kind);
    static QString text(Kind kind) { return look(kind).text; }
    static AppInk ink(Kind kind) { return look(kind).ink; }
};
