#pragma once

#include "core/user_error.h"

// A sale refused because no register was open when it was to be recorded
// (another PC closed it while the cashier was charging): its sentence is
// shown unchanged, and the counter shows its closed-register gate.
class RegisterClosedError : public UserError {
public:
    using UserError::UserError;
};
