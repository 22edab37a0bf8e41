#pragma once

#include <functional>

class AppModalOverlay;
class QWidget;

// Switches the theme and applies it to the whole application, as the root does.
void applyKitTheme(bool dark);

// Runs `act` on the next kit dialog that opens, while the call under test
// waits in the dialog's event loop.
void whenDialogOpens(std::function<void(AppModalOverlay*)> act);

// A shown top-level window of the given size to place controls in.
QWidget* showHost(QWidget* content, int width, int height);

// Delivers what layouts and queued re-placements posted, round after round,
// so that a check of sizes does not depend on how fast the machine runs.
void settleLayouts();

// Delivers events until the condition holds; false when it never does within
// a limit far above any normal wait.
bool waitUntil(const std::function<bool()>& condition);

// Closes every top-level window and lets deferred deletions run.
void closeAllWindows();
