#pragma once

#include "core/notifier.h"

class QWidget;

// Full screen, minimise and close of the program's main window. Without a
// main window every call does nothing.
class WindowControl {
public:
    // True while the main window is in full screen, whatever put it there.
    static Notifier<bool>& fullScreen();

    static void attach(QWidget* mainWindow);
    static QWidget* mainWindow();

    // Back to the exact state, position and size it had before.
    static void toggleFullScreen();
    static void minimize();
    // The same path as the window's own close button (tray or exit).
    static void close();
};
