#pragma once

#include <QString>

// The code that pairs a register with its principal PC: nine symbols from 32
// (A to Z without I and O, then 2 to 9), written "XXX-XXX-XXX".
class PairingCode {
public:
    static QString generate();
    // Compares in constant time; an empty stored code never matches.
    static bool matches(const QString& stored, const QString& given);
};
