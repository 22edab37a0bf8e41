#pragma once

#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QVariant>

#include <optional>

// Shows `dialog` and gives what it closed with as a T; none when it was closed
// without answering.
template <typename T>
std::optional<T> answerOf(AppModalOverlay& dialog) {
    const std::optional<QVariant> answer = dialog.run();
    if (!answer)
        return std::nullopt;
    return answer->value<T>();
}
