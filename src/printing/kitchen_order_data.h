#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One line of a kitchen or bar ticket.
struct KitchenOrderItem {
    QString name;
    QString note;
    double qty = 0;
};

// An order sent to be prepared at one station.
struct KitchenOrderData {
    // The order's or the table's name; may be empty.
    QString name;
    QDateTime time;
    // Who serves; may be empty.
    QString cashier;
    // For the whole order, printed at the end; may hold several lines.
    QString note;
    QList<KitchenOrderItem> items;
    // 0: no round line; 1: an order's first round; more: added later.
    int round = 0;
    // "COCINA" or "BARRA".
    QString station;
};
