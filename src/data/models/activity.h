#pragma once

#include "data/models/column_row.h"

#include <QDateTime>
#include <QString>

// One entry of the activity log ("Bitácora") as read back.
struct Activity : ColumnRow<Activity> {
    QDateTime date;
    QString kind;
    QString description;
    QString reference;
    QString userName;

    // Its row, column by column: an undated entry reads as now.
    static const RecordColumns<Activity>& columns();
};

// The kind keys of the activity log and their Spanish labels.
class ActivityKind {
public:
    static inline const QString sale = QStringLiteral("sale");
    static inline const QString saleVoid = QStringLiteral("sale_void");
    static inline const QString purchase = QStringLiteral("purchase");
    static inline const QString product = QStringLiteral("product");
    static inline const QString price = QStringLiteral("price");
    static inline const QString stock = QStringLiteral("stock");
    static inline const QString cash = QStringLiteral("cash");
    static inline const QString customer = QStringLiteral("customer");
    static inline const QString user = QStringLiteral("user");
    static inline const QString settings = QStringLiteral("settings");
    static inline const QString backup = QStringLiteral("backup");
    static inline const QString session = QStringLiteral("session");
    static inline const QString transfer = QStringLiteral("transfer");

    // The label of a key; an unknown key comes back unchanged.
    static QString label(const QString& key);
    // Every key in display order.
    static QStringList keys();
};
