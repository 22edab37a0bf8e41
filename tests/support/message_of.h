#pragma once

#include "core/user_error.h"

#include <QString>

#include <functional>

// The sentence of the error of the given class that the action raised; empty
// when it raised none.
template <typename Error = UserError>
QString messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}
