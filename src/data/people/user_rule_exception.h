#pragma once

#include "core/user_error.h"

// A change to the users that a rule refuses; its sentence is shown unchanged.
class UserRuleException : public UserError {
public:
    using UserError::UserError;
};
