#pragma once

#include "data/models/cash_movement.h"
#include "ui/shared/layout/app_box.h"

#include <QList>

// "Movimientos del día": every cash movement since the open register's
// opening, of every method, newest first. The cash a return handed back is
// named a refund of its sale ("Devolución V-…"), never an expense.
class CajaMovementsCard : public AppBox {
    Q_OBJECT
public:
    explicit CajaMovementsCard(const QList<CashMovement>& movements, QWidget* parent = nullptr);

    // The row's heading: "Devolución" and the sale's number for a refund,
    // else the category, or "Gasto" / "Ingreso" without one.
    static QString titleOf(const CashMovement& movement);

private:
    static QWidget* row(const CashMovement& movement);
};
