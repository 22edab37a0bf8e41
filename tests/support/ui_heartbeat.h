#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

// Beats every few milliseconds on the UI thread and keeps the longest stretch
// between two beats: how long the thread was held by one piece of work. It is
// measured in the thread's own CPU time, so a machine busy with other
// programs does not count as the UI thread being blocked.
class UiHeartbeat : public QObject {
public:
    UiHeartbeat();

    std::chrono::milliseconds longestHold() const { return longestHold_; }
    // The same stretch on the wall clock, for the message of a failure.
    std::chrono::milliseconds longestGap() const { return longestGap_; }

private:
    void beat();
    static std::chrono::nanoseconds threadCpuTime();

    QTimer timer_;
    QElapsedTimer wall_;
    std::chrono::nanoseconds lastCpu_{};
    std::chrono::milliseconds longestHold_{0};
    std::chrono::milliseconds longestGap_{0};
};
