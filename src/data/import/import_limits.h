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
    // As many as a sheet of Excel has (A to XFD).
    static constexpr int kMaxColumns = 16384;
    // Cells the file spells out, empty ones included: 200,000 rows of 120
    // columns, with room to spare.
    static constexpr qint64 kMaxCells = 25'000'000;
    // No field of a product comes near it; a longer cell refuses its row.
    static constexpr int kMaxCellChars = 5000;
    // The text a file's rows and a workbook's shared strings may hold, in UTF-8.
    static constexpr qint64 kMaxTextBytes = 64LL * 1024 * 1024;

    static QString fileTooLargeSentence();
    static QString tooManyRowsSentence();
    static QString tooManyColumnsSentence();
    static QString tooManyCellsSentence();
    static QString tooMuchTextSentence();
    // Why a row with a cell past kMaxCellChars in `column` is refused.
    static QString longCellSentence(int column);
    // "A" for the first column, "AA" for the 27th, as a sheet names them.
    static QString columnLetters(int column);
};
