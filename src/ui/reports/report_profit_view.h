#pragma once

#include "ui/reports/report_table_view.h"

struct ReportData;

// The tab "Utilidad x producto": what each product sold in the period left
// once its ISV and its cost are out, the largest first.
class ReportProfitView : public ReportTableView {
    Q_OBJECT
public:
    static constexpr int kShownRows = 100;
    static constexpr double kHealthyMargin = 15;

    explicit ReportProfitView(const ReportData& data, QWidget* parent = nullptr);
};
