#pragma once

#include <QWidget>

struct ReportData;

// The tab "Gastos": the period's expenses per category, each measured
// against the largest category.
class ReportExpensesView : public QWidget {
    Q_OBJECT
public:
    explicit ReportExpensesView(const ReportData& data, QWidget* parent = nullptr);
};
