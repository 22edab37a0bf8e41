#pragma once

#include <QWidget>

struct ReportData;
class ReportPaintedTable;

// The tab "Utilidad x producto": what each product sold in the period left
// once its ISV and its cost are out, the largest first.
class ReportProfitView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownRows = 100;
    static constexpr double kHealthyMargin = 15;

    explicit ReportProfitView(const ReportData& data, QWidget* parent = nullptr);

    ReportPaintedTable* table() const { return table_; }

private:
    ReportPaintedTable* table_ = nullptr;
};
