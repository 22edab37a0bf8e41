#pragma once

#include "core/promotion.h"
#include "ui/shared/theme/app_ink.h"

#include <QDateTime>
#include <QString>

// What a promotion is doing at one moment, as the promotions page shows it:
// switched off, past its last day, not started yet, being charged, or within
// its dates but outside its days or hours.
class PromotionStatus {
public:
    enum class Kind { off, expired, scheduled, running, waiting };

    static Kind of(const Promotion& promotion, const QDateTime& now);
    static QString text(Kind kind);
    static AppInk ink(Kind kind);
};
