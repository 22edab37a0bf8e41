#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The date and time of day as the program reads them: the computer's clock,
// unless a test has stopped it at a moment of its own choosing. Any thread
// may read it (the LAN server and background work do).
class Clock {
public:
    static QDateTime now();
    static QDate today();
    static QTime time();

    // From now on every read gives `moment` (a valid one), until the next
    // call or `resetForTests`.
    static void setForTests(const QDateTime& moment);
    // Gives the computer's clock back.
    static void resetForTests();
};
