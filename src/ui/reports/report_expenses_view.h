#pragma once

#include "ui/reports/report_view.h"

struct ReportData;

// The tab "Gastos": the period's expenses per category, each measured
// against the largest category.
class ReportExpensesView : public ReportView {
    Q_OBJECT
public:
    explicit ReportExpensesView(const ReportData& data, QWidget* parent = nullptr);
};
