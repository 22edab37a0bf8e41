#pragma once

#include <QString>

// Patterns for `GLOB ?` that find a text inside a column the way SearchText
// compares: case and accents ignored. Each letter of the query becomes the
// class of all its written forms ("e" matches e, E, é, É, ...), so the
// database filters and a LIMIT applies, with no function of our own to
// register on a principal PC.
class FoldedGlob {
public:
    static QString contains(const QString& query);
};
