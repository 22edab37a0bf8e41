/*
 * Maps a shift to its row and leaves both time calculations to shared functions, which receive the
 * start and the possibly unset end.
 */
#include "data/models/shift.h"

#include "core/shift_hours.h"
#include "data/models/record_columns.h"

const RecordColumns<Shift>& Shift::columns() {
    static const RecordColumns<Shift> table{
        {"id", &Shift::id, ColumnRule::readOnly},
        {"user_id", &Shift::userId},
        {"user_name", &Shift::userName},
        {"started_at", &Shift::startedAt, ColumnRule::required},
        {"ended_at", &Shift::endedAt},
        {"note", &Shift::note},
        {"edited_by", &Shift::editedBy},
    };
    return table;
}

double Shift::hours() const {
    return shiftHours(startedAt, endedAt);
}

// The moment is passed in, so a caller can judge several shifts against the same instant.
bool Shift::looksForgotten(const QDateTime& now) const {
    return shiftLooksForgotten(startedAt, endedAt, now);
}
