#pragma once

#include <functional>

// Delivers events until the condition holds; false when it never does within
// a limit far above any normal wait.
bool waitUntil(const std::function<bool()>& condition);
