#pragma once

#include "ui/shared/theme/app_ink.h"

// The colour of a judged figure's tone, for any tone enum with the members
// plain, good, warning and bad (a product form's margin, a purchase line's).
template <typename Tone>
AppInk toneInk(Tone tone) {
    switch (tone) {
        case Tone::good:
            return AppColorRole::teal;
        case Tone::warning:
            return AppColorRole::warning;
        case Tone::bad:
            return AppColorRole::danger;
        case Tone::plain:
            break;
    }
    return AppColorRole::muted;
}
