#pragma once

#include "core/user_error.h"

// A presentation refused before it is saved; its sentence is shown unchanged.
class ProductUnitException : public UserError {
public:
    using UserError::UserError;
};
