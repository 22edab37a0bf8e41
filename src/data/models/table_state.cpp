#include "data/models/table_state.h"

std::chrono::milliseconds TableState::elapsed() const {
    if (!createdAt)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(createdAt->msecsTo(QDateTime::currentDateTime()));
}
