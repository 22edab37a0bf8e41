#pragma once

#include "core/user_error.h"

// A create or rename refused because the list already has the name. Pages
// answer it with their own sentence instead of the words of a failed save.
class CatalogueNameTaken : public UserError {
public:
    using UserError::UserError;
};
