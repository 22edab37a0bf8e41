#pragma once

#include "core/user_error.h"

// A product refused because another product already has its code: "Ya
// existe un producto con el código …", shown as it is, without the words
// of a failed save in front.
class ProductCodeTaken : public UserError {
public:
    explicit ProductCodeTaken(const QString& code)
        : UserError(QStringLiteral("Ya existe un producto con el código ") + code) {}
};
