#pragma once

#include "core/clock.h"
#include "data/models/column_record.h"
#include "data/models/named_customer.h"
#include "db/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A device left at the workshop ("reparación"), from intake until it is
// delivered with a sale or closed without delivery. The promised day, the
// delivery moment and the warranty end stay text; the getters read them
// against the moment given.
struct Repair : NamedCustomer, ColumnRecord<Repair> {
    static inline const QString kReceived = QStringLiteral("received");
    static inline const QString kDiagnosed = QStringLiteral("diagnosed");
    static inline const QString kRepairing = QStringLiteral("repairing");
    static inline const QString kReady = QStringLiteral("ready");
    static inline const QString kDelivered = QStringLiteral("delivered");
    static inline const QString kUnrepaired = QStringLiteral("unrepaired");
    static inline const QString kUnclaimed = QStringLiteral("unclaimed");

    std::optional<qint64> id;
    QString reference;
    QDateTime receivedAt;
    QString customerPhone;
    QString device;
    QString brand;
    QString model;
    QString serial;
    QString reportedFault;
    QString receivedState;
    QString accessories;
    // The business kind's extra field: a phone's PIN or pattern, a vehicle's
    // mileage. It opens the customer's phone, so it is stored here and nowhere else.
    QString unlockCode;
    QString diagnosis;
    double quoted = 0;  // an estimate only; never part of the account
    double labor = 0;
    double deposit = 0;  // the advance paid at intake
    QString status = kReceived;
    std::optional<qint64> technicianId;
    QString technicianName;
    QString promisedAt;   // local ISO-8601 of the day at 00:00, or empty
    QString deliveredAt;  // the moment of delivery or closing; empty while open
    int warrantyDays = 0;
    QString warrantyUntil;
    std::optional<qint64> saleId;
    QString note;

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<Repair>& columns();

    // The Spanish label of a status key; any other text as it is.
    static QString label(const QString& status);
    static bool isClosedStatus(const QString& status);

    bool isClosed() const { return isClosedStatus(status); }
    bool isOpen() const { return !isClosed(); }
    bool isDelivered() const { return status == kDelivered; }
    // From the first moment of the promised day on, while open.
    bool isLate(const QDateTime& now = Clock::now()) const;
    // Delivered and not past the warranty end.
    bool underWarranty(const QDateTime& now = Clock::now()) const;
    // Whole days of 24 hours to the warranty end, cut toward zero; 0 without one.
    qint64 warrantyDaysLeft(const QDateTime& now = Clock::now()) const;
    // Whole days since intake; it keeps counting once closed.
    qint64 daysInShop(const QDateTime& now = Clock::now()) const;
    // Brand and model, else the device text, else "Equipo".
    QString deviceLabel() const;
};
