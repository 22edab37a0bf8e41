#pragma once

#include <functional>

class AppModalOverlay;

// Runs `act` on the next kit dialog that opens, while the call under test
// waits in the dialog's event loop.
void whenDialogOpens(std::function<void(AppModalOverlay*)> act);
