/*
 * Splits a round's lines by their `toKitchen` flag, so each line lands in exactly one of the two
 * lists and keeps its order.
 */
#include "selling/kitchen_round.h"

QList<PendingLine> KitchenRound::kitchenLines() const {
    QList<PendingLine> out;
    for (const PendingLine& line : lines)
        if (line.toKitchen)
            out << line;
    return out;
}

QList<PendingLine> KitchenRound::barLines() const {
    QList<PendingLine> out;
    for (const PendingLine& line : lines)
        if (!line.toKitchen)
            out << line;
    return out;
}
