#include "data/models/audit_item.h"

#include <cmath>

AuditItem AuditItem::fromMap(const Row&) {
    return {};
}

double AuditItem::difference() const {
    if (!counted)
        return 0;
    const double difference = *counted - systemQty;
    return std::abs(difference) <= kTolerance ? 0 : difference;
}
