#pragma once

#include <QList>
#include <QString>

// One line of an order as the stock check sees it.
struct StockLine {
    QString key;  // product id (or code) + "#" + variant id: lines with one key share stock
    QString name;
    bool tracksStock = true;
    double quantity = 0;  // base units
    double stock = 0;
};

// A key whose stock does not cover what the order takes out.
struct Shortage {
    QString name;
    double quantity = 0;
    double stock = 0;

    // "Arroz: querés sacar 5 y sólo hay 2" / "... y no hay ninguno"
    QString toString() const;

    bool operator==(const Shortage& other) const = default;
};

// The shortfalls, in the order each key first appears; empty when stock covers all.
QList<Shortage> shortagesOf(const QList<StockLine>& lines);
