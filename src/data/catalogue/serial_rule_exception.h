#pragma once

#include "core/user_error.h"

// A serial number refused by a rule; its sentence is shown unchanged.
class SerialRuleException : public UserError {
public:
    using UserError::UserError;
};
