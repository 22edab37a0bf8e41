#pragma once

#include "data/import/import_row_collector.h"
#include "data/import/text_row.h"

#include <QString>

class QIODevice;

// Reads the first sheet of an xlsx workbook as rows of texts, streaming each
// part of the zip as it inflates. Row n of the sheet is row n - 1 of the
// answer and each cell sits at its own column, whatever the file leaves out;
// the answer ends at the last row with a text.
// A cell's text is the one the shop sees in Excel: shared and inline strings
// as written, integral numbers below 10^15 as their digits (a barcode typed
// as a number stays scannable) with the leading zeros of a format such as
// "00000", other numbers in their shortest form, booleans "true"/"false",
// formulas their cached value, dates "yyyy-MM-dd" (with a time
// "yyyy-MM-dd HH:mm:ss").
class XlsxReader {
public:
    // Throws UserError with a Spanish sentence for what cannot be read: not
    // a zip, cut short, a part missing or damaged, an old .xls, an .ods, a
    // part that inflates past ImportLimits::kMaxPartBytes, a file past
    // ImportLimits (rows count by number). Kept for products, also when the
    // first sheet's first row lacks the product header and a lower row or
    // another sheet has it.
    static TextRows read(QIODevice& file, ImportRowCollector::Keep keep);

    // The sentences of those refusals; those of the limits are ImportLimits'.
    static QString oldXlsSentence();
    static QString openDocumentSentence();
    static QString lowHeaderSentence(qint64 row, const QString& sheet);
    static QString notXlsxSentence();
    static QString missingSheetSentence();
    static QString damagedSentence();
    static QString tooLargeSentence();
};
