#pragma once

#include "core/horario_de_caja.h"
#include "data/models/cash_movement.h"
#include "data/models/cash_register.h"
#include "data/models/cashier_diff.h"
#include "data/models/daily_close.h"
#include "data/models/register_summary.h"
#include "data/repository.h"

#include <QDateTime>
#include <QList>

#include <optional>

// The openings of the cash drawer and its manual movements. At most one
// register is open at a time for the whole company.
class RegisterRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kRecentClosed = 30;

    // Refuses a negative float and a second open register (checked in the
    // same transaction as the insert, so two registers cannot both open).
    CashRegister open(std::optional<qint64> userId, const QString& userName, double openingCash,
                      const std::optional<HorarioDeCaja>& horario = std::nullopt,
                      const QString& motivoApertura = {}) const;
    std::optional<CashRegister> currentOpen() const;
    bool hasOpen() const { return currentOpen().has_value(); }
    CashMovement addMovement(std::optional<qint64> registerId, const QString& type,
                             const QString& category, const QString& method, const QString& note,
                             double amount, std::optional<qint64> userId) const;
    // Everything dated since the register's opening, whichever module wrote it.
    RegisterSummary summary(const CashRegister& cashRegister) const;
    double expectedCash(const CashRegister& cashRegister) const;
    int salesCount(const QDateTime& since) const;
    // Stores the count against the expected cash of this moment. A register
    // already closed is refused, so a second close cannot overwrite the cut.
    CashRegister close(const CashRegister& cashRegister, double countedCash, const QString& note,
                       const QString& motivoCierre) const;
    QList<CashRegister> recentClosed() const;
    QList<CashMovement> movementsSince(const QDateTime& since) const;

    // The calendar day of the moment: sales, money by method, the registers opened.
    DailyClose dailyClose(const QDateTime& moment) const;
    // Every closed register summed per cashier, the largest shortage first.
    QList<CashierDiff> diffsByCashier() const;

    // The schedule the register was opened under.
    static HorarioDeCaja horarioDe(const CashRegister& cashRegister,
                                   int aviso = HorarioDeCaja::kDefaultAvisoAntes,
                                   int tolerancia = HorarioDeCaja::kDefaultTolerancia);
    // The new number of times the closing warning was put off.
    int posponerCierre(const CashRegister& cashRegister) const;

private:
    static RegisterSummary summaryOn(AppExec& exec, const CashRegister& cashRegister);
    // ", 1 h 05 después de las 18:00" for a closing out of its schedule, else empty.
    static QString cierreFueraDeHora(const CashRegister& cashRegister, const QDateTime& cierre);
};
