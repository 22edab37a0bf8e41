#pragma once

#include "core/user_error.h"

// A fiscal number that cannot be given out; its sentence is shown unchanged.
class FiscalException : public UserError {
public:
    using UserError::UserError;
};
