/*
 * Sorts window widths into classes by exclusive upper limits: 599 is compact, 600 medium, 1024
 * expanded.
 */
#include "ui/shared/layout/screen_size_context.h"

#include <QWidget>

#include <algorithm>

ScreenSize ScreenSizeContext::screen(int windowWidth) {
    if (windowWidth < 600)
        return ScreenSize::compact;
    if (windowWidth < 1024)
        return ScreenSize::medium;
    return ScreenSize::expanded;
}

int ScreenSizeContext::dialogWidth(int preferredWidth, int windowWidth) {
    return std::min(preferredWidth, windowWidth - 32);
}

int ScreenSizeContext::windowWidthOf(const QWidget* widget) {
    // Without a widget the width is 0, which counts as compact.
    return widget && widget->window() ? widget->window()->width() : 0;
}
