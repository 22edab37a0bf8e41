#pragma once

#include <QStringList>

#include <optional>

// The stored form of a user's PIN: an Argon2id digest record in the PHC
// string format ("$argon2id$v=19$m=...,t=...,p=1$salt$digest") with a fresh
// 16-byte random salt each time. Databases of earlier versions may still hold
// a PIN as its plain digits; such a value is accepted until it is replaced.
class PinDigest {
public:
    // A new digest record of the PIN. Throws std::runtime_error when the
    // hashing function cannot run (out of memory).
    static QString make(const QString& pin);
    // Whether the typed PIN matches the stored value, digest record or plain
    // PIN. An empty typed PIN never matches.
    static bool matches(const QString& typedPin, const QString& stored);
    // The position of the first stored value in the list that the typed PIN
    // matches, or none. The values are checked in rounds of `kSideBySide` at
    // once (fewer on a PC with fewer cores) on the worker pool, the calling
    // thread helping: each check costs tens of milliseconds, so no round
    // starts after the one with the match.
    static std::optional<qsizetype> firstMatch(const QString& typedPin, const QStringList& stored);
    // Each digest check holds its 19 MiB for its whole run: four at once keep
    // a sign-in within 80 MiB above the program, and thirty users take eight
    // rounds.
    static constexpr int kSideBySide = 4;
    // How many digest records this program has checked a typed PIN against
    // (plain values not counted), for measuring what sign-in costs.
    static quint64 digestChecks();
    // A stored value that begins with a dollar sign is a digest record; any
    // other value is a plain PIN.
    static bool isDigest(const QString& stored);
};
