#pragma once

#include "core/clock.h"
#include "data/models/column_row.h"

#include <QDateTime>
#include <QString>

// One side of a transfer of goods between branches, a row of `transfers`:
// "out" in the sending company, "in" in the receiving one.
struct TransferRow : ColumnRow<TransferRow> {
    static inline const QString kSent = QStringLiteral("sent");
    static inline const QString kReceived = QStringLiteral("received");
    static inline const QString kCancelled = QStringLiteral("cancelled");
    static inline const QString kOut = QStringLiteral("out");
    static inline const QString kIn = QStringLiteral("in");

    qint64 id = 0;
    QString reference;
    QDateTime date;
    QString direction = kOut;
    QString otherCompany;
    qint64 items = 0;
    double units = 0;
    double value = 0;  // what the goods sent are worth at cost
    QString userName;
    QString note;
    QString status = kReceived;
    QString receivedAt;
    QString receivedBy;
    QString cancelReason;

    // Its row, column by column: a date that does not parse reads as now.
    static const RecordColumns<TransferRow>& columns();

    bool isInTransit() const { return status == kSent; }
    bool isOut() const { return direction == kOut; }
    bool isReceived() const { return status == kReceived; }
    bool isCancelled() const { return status == kCancelled; }
    // Whole days since dispatch while in transit, else 0.
    qint64 daysInTransit(const QDateTime& now = Clock::now()) const;
};

// "En camino", "Recibido", "Cancelado"; any other status as stored.
QString transferStatusLabel(const QString& status);
