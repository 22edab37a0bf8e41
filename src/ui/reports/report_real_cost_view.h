#pragma once

#include "data/models/real_cost_row.h"
#include "ui/shared/lists/app_cell.h"

#include <QList>
#include <QWidget>

class ReportPaintedTable;

// What the period's purchases add up to across every product bought.
struct RealCostFigures {
    int losing = 0;
    double freight = 0;    // Σ (landed − invoice)
    double lostValue = 0;  // the lost units at their landed unit cost
};

// The tab "Costo real": what each product bought in the period really
// costs once freight and losses are spread over the units left to sell,
// and what it leaves at its price. What loses money comes first.
class ReportRealCostView : public QWidget {
    Q_OBJECT
public:
    ReportRealCostView(const QList<RealCostRow>& rows, double taxRate, QWidget* parent = nullptr);

    // Losing money, then thin, then the rest; each by real margin, worst first.
    static QList<RealCostRow> ordered(QList<RealCostRow> rows, double rate);
    static RealCostFigures figures(const QList<RealCostRow>& rows, double rate);
    // The cells of one product, in the table's column order.
    static QList<AppCell> cells(const RealCostRow& row, double rate);

    // None when nothing was bought.
    ReportPaintedTable* rows() const { return rows_; }

private:
    static QWidget* alert(int losing);
    static QWidget* cards(const RealCostFigures& figures);
    QWidget* table(const QList<RealCostRow>& sorted, double rate);

    ReportPaintedTable* rows_ = nullptr;
};
