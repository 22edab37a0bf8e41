#pragma once

#include "core/promotion.h"
#include "data/demo/demo_rubro.h"

#include <QDate>
#include <QList>
#include <QString>

// The promotions a sample business starts with: the week's offer on its
// largest category, one by weekday for its kind of business and, when it
// has more than one category, a 2x1 on its smallest.
class DemoExtrasPromotions {
public:
    // In the order they are stored; dates count from `today`.
    static QList<Promotion> of(const DemoRubro& rubro, const QDate& today);
    // The name of the week's offer for a business kind.
    static QString seasonName(const QString& kind);
};
