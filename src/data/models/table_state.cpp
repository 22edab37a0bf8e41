/*
 * Measures the time from a table's createdAt to the current clock reading, in milliseconds.
 */
#include "data/models/table_state.h"

#include "core/clock.h"

std::chrono::milliseconds TableState::elapsed() const {
    if (!createdAt)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(createdAt->msecsTo(Clock::now()));
}
