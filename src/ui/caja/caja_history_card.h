#pragma once

#include "data/models/cash_register.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/lists/app_cell.h"
#include "ui/shared/lists/app_data_list.h"

// The latest closed registers; a tap on one issues its Z cut again. In blind
// mode the expected cash and the difference are left out.
class CajaHistoryCard : public AppBox {
    Q_OBJECT
public:
    // Blind, the expected cash and the difference are left out.
    CajaHistoryCard(const QList<CashRegister>& closed, bool blind, QWidget* parent = nullptr);

    // None while no register was ever closed.
    AppDataList<CashRegister>* list() const { return list_; }

    // "Cuadró" only for a difference of exactly 0; otherwise the sign and the
    // unsigned amount, amber over and red short.
    static AppCell differenceCell(double difference);

Q_SIGNALS:
    // A tap on a closed register or on its print action: its Z cut again.
    void cutRequested(const CashRegister& closed);

private:
    AppDataList<CashRegister>* list_ = nullptr;
};
