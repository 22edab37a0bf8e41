#pragma once

#include "ui/reports/report_table_view.h"

struct ReportData;

// The tab "Proveedores": the period's purchases from each supplier and what
// is still owed on them.
class ReportSuppliersView : public ReportTableView {
    Q_OBJECT
public:
    explicit ReportSuppliersView(const ReportData& data, QWidget* parent = nullptr);
};
