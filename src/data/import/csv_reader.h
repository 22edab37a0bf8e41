#pragma once

#include "data/import/text_row.h"

#include <QByteArray>

// Reads comma-separated UTF-8 text as rows: the comma is the only separator,
// a double quote opens a cell that may hold commas, line ends and doubled
// quotes, and every line end is a record's end. Cells stay text ("00001"
// keeps its zeros).
class CsvReader {
public:
    // Throws UserError when the bytes are not UTF-8, when a quote is never
    // closed (it would swallow every later row) or when there are more rows
    // than ImportLimits::kMaxProductRows after the header.
    static TextRows read(const QByteArray& bytes);

    static QString notUtf8Sentence();
    static QString openQuoteSentence(int row);
};
