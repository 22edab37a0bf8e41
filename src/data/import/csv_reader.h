#pragma once

#include "data/import/import_row_collector.h"
#include "data/import/text_row.h"

#include <QString>

class QIODevice;

// Reads comma-separated UTF-8 text as rows: the comma is the only separator,
// a double quote opens a cell that may hold commas, line ends and doubled
// quotes, and every line end is a record's end. Cells stay text ("00001"
// keeps its zeros). The text is decoded as it is read, a piece at a time.
class CsvReader {
public:
    // Throws UserError when the bytes are not UTF-8, when a quote is never
    // closed (it would swallow every later row), when the header stands
    // below the first row, or when the file passes ImportLimits.
    static TextRows read(QIODevice& file, ImportRowCollector::Keep keep);

    static QString notUtf8Sentence();
    static QString openQuoteSentence(int row);
    static QString lowHeaderSentence(qint64 row);
};
