#pragma once

#include "data/models/promotion_result.h"

#include <QList>
#include <QWidget>

// The tab "Promociones": what each promotion sold in the period and what it
// gave away.
class ReportPromotionsView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPromotionsView(const QList<PromotionResult>& rows, QWidget* parent = nullptr);
};
