/*
 * Runs a 5 ms timer on the thread that builds it and keeps the longest CPU and wall-clock times
 * seen between two beats.
 */
#include "support/ui_heartbeat.h"

#include <ctime>

UiHeartbeat::UiHeartbeat() {
    lastCpu_ = threadCpuTime();
    wall_.start();
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &UiHeartbeat::beat);
    timer_.start();
}

void UiHeartbeat::beat() {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const std::chrono::nanoseconds cpu = threadCpuTime();
    // If one beat comes at 10 ms of CPU time and the next at 40, the hold is 30 ms, however long
    // other programs ran in between.
    longestHold_ = std::max(longestHold_, duration_cast<milliseconds>(cpu - lastCpu_));
    longestGap_ = std::max(longestGap_, milliseconds(wall_.restart()));
    lastCpu_ = cpu;
}

std::chrono::nanoseconds UiHeartbeat::threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
