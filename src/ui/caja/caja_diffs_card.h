#pragma once

#include "data/models/cashier_diff.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/lists/app_cell.h"
#include "ui/shared/lists/app_data_list.h"

// Shortages and surpluses added up per cashier, for administrators: who is
// short again and again, not who was short once.
class CajaDiffsCard : public AppBox {
    Q_OBJECT
public:
    explicit CajaDiffsCard(const QList<CashierDiff>& diffs, QWidget* parent = nullptr);

    AppDataList<CashierDiff>* list() const { return list_; }
    // Whether anybody is short beyond the tolerance: the heading turns red.
    bool anyShort() const { return anyShort_; }

    // "3  ·  1 exactos"
    static QString closesText(const CashierDiff& diff);
    // The amount and "en N cierre(s)" beyond the tolerance, else "—".
    static AppCell amountCell(double amount, int closes, AppInk ink);
    // "Cuadra" within the tolerance, else the sign and the unsigned amount.
    static AppCell netCell(double net);

private:
    AppDataList<CashierDiff>* list_;
    bool anyShort_ = false;
};
