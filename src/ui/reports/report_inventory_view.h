#pragma once

#include "ui/reports/report_table_view.h"

struct ReportData;

// The tab "Inventario": what the stock is worth at cost and at price, and
// the products that hold the most of it.
class ReportInventoryView : public ReportTableView {
    Q_OBJECT
public:
    static constexpr int kShownRows = 100;

    explicit ReportInventoryView(const ReportData& data, QWidget* parent = nullptr);
};
