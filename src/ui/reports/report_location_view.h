#pragma once

#include <QWidget>

struct ReportData;
class ReportPaintedTable;

// The tab "Por ubicación": the stock kept at each location, at cost, with
// the products nobody placed.
class ReportLocationView : public QWidget {
    Q_OBJECT
public:
    static const QString kUnplaced;

    explicit ReportLocationView(const ReportData& data, QWidget* parent = nullptr);

    ReportPaintedTable* table() const { return table_; }

private:
    ReportPaintedTable* table_ = nullptr;
};
