#pragma once

#include "data/models/column_row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One opening of the cash drawer, one row of `cash_registers`. It keeps the
// schedule it was opened under, so its closing is always judged against it.
struct CashRegister : ColumnRow<CashRegister> {
    static inline const QString kOpen = QStringLiteral("open");
    static inline const QString kClosed = QStringLiteral("closed");

    std::optional<qint64> id;
    std::optional<qint64> userId;
    QString userName;
    QDateTime openedAt;
    double openingCash = 0;
    std::optional<QDateTime> closedAt;
    std::optional<double> countedCash;
    std::optional<double> expectedCash;
    std::optional<double> difference;  // counted − expected: positive is a surplus
    QString note;
    QString status = kOpen;
    QString horaEsperadaApertura;
    QString horaEsperadaCierre;
    QString motivoApertura;
    QString motivoCierre;
    int vecesPospuesto = 0;

    // Its row, column by column: what fromMap reads.
    static const RecordColumns<CashRegister>& columns();

    bool isOpen() const { return status == kOpen; }
    bool llevaHorario() const {
        return !horaEsperadaApertura.isEmpty() && !horaEsperadaCierre.isEmpty();
    }
};
