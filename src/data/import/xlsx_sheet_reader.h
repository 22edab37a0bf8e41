#pragma once

#include "data/import/text_row.h"

class QXmlStreamReader;
class XlsxSharedStrings;
class XlsxStyles;

// Turns a worksheet's rows into texts as they stream: each cell at the row
// and column its reference names, rows that hold no text between others as
// empty rows.
class XlsxSheetReader {
public:
    XlsxSheetReader(XlsxSharedStrings& strings, const XlsxStyles& styles, bool dates1904);

    // Reads the sheet the reader stands on (its root element). Throws
    // UserError as soon as a row past the header and
    // ImportLimits::kMaxProductRows holds a text; raises an error on the
    // reader for a cell that cannot be placed or names no shared string.
    void read(QXmlStreamReader& xml);
    TextRows takeRows() { return std::move(rows_); }

private:
    void readSheetData(QXmlStreamReader& xml);
    void readRow(QXmlStreamReader& xml, qint64 rowNumber);
    // The cell's text, standing on it; leaves the reader on its end.
    QString readCell(QXmlStreamReader& xml);
    QString numberText(const QString& value, qint64 style) const;
    void place(qint64 rowNumber, int column, const QString& text);

    XlsxSharedStrings& strings_;
    const XlsxStyles& styles_;
    const bool dates1904_;
    TextRows rows_;
};
