#pragma once

#include <QWidget>

struct ReportData;
class ReportPaintedTable;

// The tab "Proveedores": the period's purchases from each supplier and what
// is still owed on them.
class ReportSuppliersView : public QWidget {
    Q_OBJECT
public:
    // A balance up to here reads as settled: what rounding leaves behind.
    static constexpr double kSettled = 0.009;

    explicit ReportSuppliersView(const ReportData& data, QWidget* parent = nullptr);

    ReportPaintedTable* table() const { return table_; }

private:
    ReportPaintedTable* table_ = nullptr;
};
