#pragma once

#include <QString>
#include <QtGlobal>

// What an imported file may be: beyond these it is refused before anything
// is written, and reading it never holds more than they allow.
class ImportLimits {
public:
    static constexpr qint64 kMaxFileBytes = 50LL * 1024 * 1024;
    // What one part of a workbook may inflate to, counted as it streams.
    static constexpr qint64 kMaxPartBytes = 200LL * 1024 * 1024;
    // Rows after the header.
    static constexpr int kMaxProductRows = 200000;

    static QString fileTooLargeSentence();
    static QString tooManyRowsSentence();
};
