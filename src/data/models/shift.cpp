#include "data/models/shift.h"

#include "core/date_time_text.h"
#include "core/shift_hours.h"
#include "data/models/row_fields.h"

Shift Shift::fromMap(const Row& row) {
    using F = RowFields;
    Shift s;
    s.id = F::optionalId(row, QStringLiteral("id"));
    s.userId = F::optionalId(row, QStringLiteral("user_id"));
    s.userName = F::text(row, QStringLiteral("user_name"));
    s.startedAt = F::requiredMoment(row, QStringLiteral("started_at"));
    s.endedAt = F::optionalMoment(row, QStringLiteral("ended_at"));
    s.note = F::text(row, QStringLiteral("note"));
    s.editedBy = F::text(row, QStringLiteral("edited_by"));
    return s;
}

Row Shift::toMap() const {
    return {{QStringLiteral("user_id"), RowFields::idValue(userId)},
            {QStringLiteral("user_name"), userName},
            {QStringLiteral("started_at"), DateTimeText::isoLocal(startedAt)},
            {QStringLiteral("ended_at"),
             endedAt ? DateTimeText::isoLocal(*endedAt) : QStringLiteral("")},
            {QStringLiteral("note"), note},
            {QStringLiteral("edited_by"), editedBy}};
}

double Shift::hours() const {
    return shiftHours(startedAt, endedAt);
}

bool Shift::looksForgotten(const QDateTime& now) const {
    return shiftLooksForgotten(startedAt, endedAt, now);
}
