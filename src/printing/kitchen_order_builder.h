#pragma once

#include "printing/kitchen_order_data.h"

#include <QByteArray>
#include <QString>

// The kitchen or bar ticket ("comanda"): large print meant to be read from a
// distance. The bytes are made from the plain text, line by line.
class KitchenOrderBuilder {
public:
    KitchenOrderBuilder(KitchenOrderData data, int width);

    QString toPlainText() const;
    // Reads the red and accents print settings.
    QByteArray toEscPos() const;

private:
    static bool isDivider(const QString& line);
    static bool goesInRed(const QString& line);

    KitchenOrderData data_;
    int width_;
};
