#pragma once

#include <QString>

// The form in which searches compare texts: lower case, with the accented
// letters of Spanish (and their neighbours) written without the accent, so
// "cafe" finds "Café" and "nino" finds "Niño".
class SearchText {
public:
    // The accented letters and, at the same position, what each becomes.
    static const QString& accented();
    static const QString& plain();

    static QString norm(const QString& text);
    // Whether the search form of `text` holds the search form of `query`.
    static bool matches(const QString& text, const QString& query);
};
