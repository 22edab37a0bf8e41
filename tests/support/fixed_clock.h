#pragma once

#include <QDateTime>

// Stops the program's clock at a moment for as long as the guard lives and
// gives the computer's clock back when it goes. Moves only when told to.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    const QDateTime& now() const { return moment_; }
    void set(const QDateTime& moment);
    void advance(qint64 seconds);

private:
    QDateTime moment_;
};
