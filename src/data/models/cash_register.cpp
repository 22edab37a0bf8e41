/*
 * Maps a drawer opening from its row through one column table, which the inherited fromMap reads
 * by. Nothing here writes the row back.
 */
#include "data/models/cash_register.h"

#include "data/models/record_columns.h"

const RecordColumns<CashRegister>& CashRegister::columns() {
    // Only the opening time and opening cash are required. The closing time, counted and expected
    // cash and difference go into optional members, so an open register can differ from one closed
    // with 0.
    static const RecordColumns<CashRegister> table{
        {"id", &CashRegister::id},
        {"user_id", &CashRegister::userId},
        {"user_name", &CashRegister::userName},
        {"opened_at", &CashRegister::openedAt, ColumnRule::required},
        {"opening_cash", &CashRegister::openingCash, ColumnRule::required},
        {"closed_at", &CashRegister::closedAt},
        {"counted_cash", &CashRegister::countedCash},
        {"expected_cash", &CashRegister::expectedCash},
        {"difference", &CashRegister::difference},
        {"note", &CashRegister::note},
        {"status", &CashRegister::status},
        {"hora_esperada_apertura", &CashRegister::horaEsperadaApertura},
        {"hora_esperada_cierre", &CashRegister::horaEsperadaCierre},
        {"motivo_apertura", &CashRegister::motivoApertura},
        {"motivo_cierre", &CashRegister::motivoCierre},
        {"veces_pospuesto", &CashRegister::vecesPospuesto},
    };
    return table;
}
