/*
 * Works out what can still be returned of a sale and what the typed quantities are worth. The
 * constructor fixes the lines; total() and items() both read quantities through qtyOf, so they
 * agree.
 */
#include "ui/ventas/return_draft.h"

#include "core/money.h"
#include "core/typed_number.h"

#include <algorithm>

ReturnDraft::ReturnDraft(const Sale& sale, const QList<SaleItem>& items,
                         const QMap<QString, double>& returnedByCode) {
    const double ratio = std::min(1.0, sale.paidRatio(items));
    QMap<QString, double> unassigned = returnedByCode;
    for (const SaleItem& item : items) {
        double& returned = unassigned[item.code];
        // `returned` refers into the map, so later lines with this code see only the rest: with 3
        // returned and lines of 2 and 5, the first takes 2 and drops out, the second takes 1 and
        // keeps 4.
        const double taken = std::clamp(returned, 0.0, std::max(item.qty, 0.0));
        returned -= taken;
        const double remaining = item.qty - taken;
        if (remaining > kNothingLeft)
            lines_ << ReturnableLine{item, remaining, item.unitPaid() * ratio, {}};
    }
}

double ReturnDraft::qtyOf(qsizetype line) const {
    const ReturnableLine& entry = lines_.at(line);
    return std::clamp(readTypedNumber(entry.typed), 0.0, entry.remaining);
}

double ReturnDraft::total() const {
    double total = 0;
    // Rounds before adding: two lines of 10.004 give 20.00, not 20.01.
    for (qsizetype i = 0; i < lines_.size(); ++i)
        total += Money::roundCents(qtyOf(i) * lines_.at(i).unitRefund);
    return Money::roundCents(total);
}

QList<ReturnItem> ReturnDraft::items() const {
    QList<ReturnItem> found;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const double qty = qtyOf(i);
        if (!(qty > 0))
            continue;
        const SaleItem& sold = lines_.at(i).item;
        ReturnItem item;
        item.productId = sold.productId;
        item.code = sold.code;
        item.name = sold.name;
        item.qty = qty;
        item.price = lines_.at(i).unitRefund;
        item.exempt = sold.exempt;
        item.variantId = sold.variantId;
        item.unitName = sold.unitName;
        item.unitFactor = sold.unitFactor;
        item.serial = sold.serial;
        found << item;
    }
    return found;
}
