#pragma once

#include "data/models/return_item.h"
#include "data/models/sale.h"
#include "data/models/sale_item.h"

#include <QList>
#include <QMap>
#include <QString>

// One sale line that still has something to give back.
struct ReturnableLine {
    SaleItem item;
    double remaining = 0;
    // What the buyer paid for one unit: the line discount and the sale's
    // global discount spread over it, never above the price.
    double unitRefund = 0;
    QString typed;
};

// The quantities of a return being typed, without widgets. Each line has its
// own quantity; what earlier returns took back under a code is taken from
// that code's lines in the sale's order.
class ReturnDraft {
public:
    static constexpr double kNothingLeft = 0.0001;

    ReturnDraft(const Sale& sale, const QList<SaleItem>& items,
                const QMap<QString, double>& returnedByCode);

    const QList<ReturnableLine>& lines() const { return lines_; }
    bool isEmpty() const { return lines_.isEmpty(); }
    void setTyped(qsizetype line, const QString& text) { lines_[line].typed = text; }
    // The typed text read as a number ("," is a thousands separator; what does
    // not parse is 0), within 0 and what is left.
    double qtyOf(qsizetype line) const;
    // To the cent per line, as the return stores it.
    double total() const;
    // The lines with a quantity above 0.
    QList<ReturnItem> items() const;

private:
    QList<ReturnableLine> lines_;
};
