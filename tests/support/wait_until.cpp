/*
 * Runs the event loop for up to one minute while waiting.
 */
#include "support/wait_until.h"

#include <QTest>

bool waitUntil(const std::function<bool()>& condition) {
    constexpr int kPatienceMs = 60000;
    return QTest::qWaitFor(condition, kPatienceMs);
}
