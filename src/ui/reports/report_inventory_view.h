#pragma once

#include <QWidget>

struct ReportData;
class ReportPaintedTable;

// The tab "Inventario": what the stock is worth at cost and at price, and
// the products that hold the most of it.
class ReportInventoryView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownRows = 100;

    explicit ReportInventoryView(const ReportData& data, QWidget* parent = nullptr);

    // None while the inventory is empty.
    ReportPaintedTable* table() const { return table_; }

private:
    ReportPaintedTable* table_ = nullptr;
};
