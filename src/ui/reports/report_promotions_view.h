#pragma once

#include "data/models/promotion_result.h"

#include <QList>
#include "ui/reports/report_view.h"

// The tab "Promociones": what each promotion sold in the period and what it
// gave away.
class ReportPromotionsView : public ReportView {
    Q_OBJECT
public:
    explicit ReportPromotionsView(const QList<PromotionResult>& rows, QWidget* parent = nullptr);
};
