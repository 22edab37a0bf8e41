#pragma once

#include "data/models/seller_sold.h"
#include "data/repository.h"

#include <QDateTime>
#include <QList>

// What each seller sold over a period: the one figure that the commission
// settlement pays on and the reports' sellers tab shows, so they never differ.
// A sale counts, unless voided, in the period of its date, for what it charged
// without ISV, discount or tip. A return counts against the seller of the sale
// it undoes, in the period it was made, for what it refunded less the ISV that
// refund holds at the company's rate (none on exempt lines).
class SoldBySeller : public Repository {
public:
    using Repository::Repository;

    // One row per seller with sales or refunds in the period, the sales saved
    // without a seller as one more, highest net sales first. Both bounds inclusive.
    QList<SellerSold> inPeriod(const QDateTime& from, const QDateTime& to) const;
};
