/*
 * Builds a log entry from a row: a missing or unparsable date throws, while absent texts become
 * empty.
 */
#include "data/models/repair_event.h"

#include "data/models/row_fields.h"

RepairEvent RepairEvent::fromMap(const Row& row) {
    using F = RowFields;
    RepairEvent event;
    event.date = F::requiredMoment(row, QStringLiteral("date"));
    event.description = F::text(row, QStringLiteral("description"));
    event.userName = F::text(row, QStringLiteral("user_name"));
    return event;
}
