#pragma once

class QWidget;

// Layout classes by window width in logical pixels.
enum class ScreenSize { compact, medium, expanded };

class ScreenSizeContext {
public:
    static ScreenSize screen(int windowWidth);
    static bool isPhone(int windowWidth) { return screen(windowWidth) == ScreenSize::compact; }
    static bool isWide(int windowWidth) { return screen(windowWidth) == ScreenSize::expanded; }
    // The smaller of the preferred width and the window width minus 32.
    static int dialogWidth(int preferredWidth, int windowWidth);

    // The same, read from the top-level window of a widget.
    static int windowWidthOf(const QWidget* widget);
};
