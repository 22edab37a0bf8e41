#pragma once

#include "ui/shared/dialogs/app_modal_overlay.h"

#include <optional>

// Runs `dialog` and reads what it closed with as a `T`; none when it was
// dismissed.
template <typename T>
std::optional<T> runFor(AppModalOverlay& dialog) {
    if (const std::optional<QVariant> result = dialog.run())
        return result->value<T>();
    return std::nullopt;
}
