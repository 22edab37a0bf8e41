#pragma once

#include "net/remote_db_unavailable.h"

// A request that reached the principal PC, or may have, and got no answer: the
// reply was cut, came late or could not be read. What it asked may have been
// done there; only asking the principal again tells.
class RemoteOutcomeUnknown : public RemoteDbUnavailable {
public:
    using RemoteDbUnavailable::RemoteDbUnavailable;
};
