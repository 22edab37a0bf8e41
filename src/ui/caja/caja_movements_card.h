#pragma once

#include "data/models/cash_movement.h"
#include "ui/shared/layout/app_box.h"

#include <QList>

// "Movimientos del día": every cash movement since the open register's
// opening, of every method, newest first.
class CajaMovementsCard : public AppBox {
    Q_OBJECT
public:
    explicit CajaMovementsCard(const QList<CashMovement>& movements, QWidget* parent = nullptr);

private:
    static QWidget* row(const CashMovement& movement);
};
