#pragma once

#include "db/row.h"

#include <QDateTime>
#include <QString>

// One document of the sales or purchases book. A voided sale keeps its place
// with zero amounts and the status "voided".
struct BookRow {
    static inline const QString kVoided = QStringLiteral("voided");

    QDateTime date;
    QString reference;  // the fiscal number when there is one
    QString party;
    QString rtn;
    QString status;
    double total = 0;  // a sale's without a tip that carries no ISV
    double tax = 0;
    double exempt = 0;
    double taxed = 0;  // the base without ISV
    double discount = 0;
    double paid = 0;
    bool voided = false;
    QString voidReason;

    static BookRow fromMap(const Row& row);
};
