#pragma once

#include "data/models/column_row.h"

#include <QDateTime>
#include <QString>

// One row of `stock_moves` as read back for the stock history.
struct StockMove : ColumnRow<StockMove> {
    QDateTime date;
    QString kind;
    QString reference;
    double qty = 0;
    double balance = 0;
    double cost = 0;
    double price = 0;
    QString userName;
    QString note;

    // Its row, column by column: what fromMap reads.
    static const RecordColumns<StockMove>& columns();
};

// The kinds of stock movement and their Spanish labels.
class MoveKind {
public:
    static inline const QString sale = QStringLiteral("sale");
    static inline const QString purchase = QStringLiteral("purchase");
    static inline const QString saleReturn = QStringLiteral("return");
    static inline const QString saleVoid = QStringLiteral("void");
    static inline const QString layaway = QStringLiteral("layaway");
    static inline const QString repair = QStringLiteral("repair");
    static inline const QString audit = QStringLiteral("audit");
    static inline const QString manual = QStringLiteral("manual");
    static inline const QString batch = QStringLiteral("batch");
    static inline const QString initial = QStringLiteral("initial");
    static inline const QString transferOut = QStringLiteral("transfer_out");
    static inline const QString transferIn = QStringLiteral("transfer_in");

    // The label of a kind, compared exactly; any other text comes back unchanged.
    static QString label(const QString& kind);
};
