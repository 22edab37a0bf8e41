#pragma once

#include "db/app_exec.h"

// Runs the action in one transaction: a transaction of its own on a database
// that owns its connection, or the caller's when the executor was handed in
// from one.
template <typename Action>
auto inTransaction(AppExec& exec, Action&& action) -> decltype(action(exec)) {
    if (auto* owner = dynamic_cast<AppDb*>(&exec))
        return owner->transaction(action);
    return action(exec);
}
