#pragma once

#include "ui/reports/report_table_view.h"

struct ReportData;

// The tab "Por ubicación": the stock kept at each location, at cost, with
// the products nobody placed.
class ReportLocationView : public ReportTableView {
    Q_OBJECT
public:
    static const QString kUnplaced;

    explicit ReportLocationView(const ReportData& data, QWidget* parent = nullptr);
};
