#pragma once

#include "data/import/text_row.h"

#include <QByteArray>
#include <QString>

// Reads the first sheet of an xlsx workbook as rows of texts, streaming each
// part of the zip as it inflates. Row n of the sheet is row n - 1 of the
// answer and each cell sits at its own column, whatever the file leaves out;
// the answer ends at the last row with a text.
// A cell's text is the one the shop sees in Excel: shared and inline strings
// as written, integral numbers below 10^15 as their digits (a barcode typed
// as a number stays scannable), other numbers in their shortest form,
// booleans "true"/"false", formulas their cached value, dates
// "yyyy-MM-dd" (with a time "yyyy-MM-dd HH:mm:ss").
class XlsxReader {
public:
    // Throws UserError with a Spanish sentence for what cannot be read: not
    // a zip, cut short, a part missing or damaged, an old .xls, a part that
    // inflates past ImportLimits::kMaxPartBytes, or a text in a row past
    // the header and ImportLimits::kMaxProductRows (rows count by number).
    static TextRows read(const QByteArray& bytes);

    // The sentences of those refusals; the one for too many rows is
    // ImportLimits::tooManyRowsSentence().
    static QString oldXlsSentence();
    static QString notXlsxSentence();
    static QString missingSheetSentence();
    static QString damagedSentence();
    static QString tooLargeSentence();
};
