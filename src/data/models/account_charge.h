#pragma once

#include "db/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A late charge a supplier added to a purchase, or the business to a sale on
// credit: one row of `purchase_charges` or of `sale_charges`.
struct AccountCharge {
    static inline const QString kDefaultNote = QStringLiteral("Recargo por mora");

    std::optional<qint64> id;
    QDateTime date;
    double amount = 0;
    QString note;

    // `ownerColumn` names the charged document's id column, `purchase_id`
    // or `sale_id`, which must hold a number.
    static AccountCharge fromMap(const Row& row, const QString& ownerColumn);
};
