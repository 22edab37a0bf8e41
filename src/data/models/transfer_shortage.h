#pragma once

#include <QString>

// What went missing or broke on the road between this company and one other
// branch, in one direction, over a period, valued at cost; with what is still
// travelling.
struct TransferShortage {
    QString branch;
    QString direction;     // "out": sent to the branch; "in": received from it
    qint64 transfers = 0;  // received transfers
    double sent = 0;
    double received = 0;
    double damaged = 0;
    double missingValue = 0;  // (sent - received) x cost
    double brokenValue = 0;   // damaged x cost
    qint64 inTransitCount = 0;
    double inTransitValue = 0;

    // The share of what left that did not arrive whole, in percent; 0 when
    // nothing left.
    double lossRate() const;
    bool hasLoss() const { return missingValue + brokenValue > 0.005; }
    bool isOut() const;
};
