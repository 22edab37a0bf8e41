#pragma once

#include "data/models/sale_item.h"

#include <QList>

// The lines of a document that becomes a sale later (a quote converted, a
// layaway delivered): they are checked as that sale will check them when the
// document is made, so it can never hold lines its sale would refuse.
struct LaterSale {
    // The lines as the sale carries them.
    template <typename Line>
    static QList<SaleItem> itemsOf(const QList<Line>& lines) {
        QList<SaleItem> items;
        items.reserve(lines.size());
        for (const Line& line : lines)
            items << line.toSaleItem();
        return items;
    }

    // What the document keeps as its total, the lines' total to the cent,
    // which its sale pays exactly. A line the sale would refuse is refused
    // with the sale's sentence, and so is a total too large to store.
    static double checkedTotal(const QList<SaleItem>& items);
};
