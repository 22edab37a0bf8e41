#pragma once

#include <QString>

class ImportRowCollector;
class QXmlStreamReader;
class XlsxSharedStrings;
class XlsxStyles;

// Turns a worksheet's rows into texts as they stream, handing each cell to
// a collector at the row and column its reference names.
class XlsxSheetReader {
public:
    XlsxSheetReader(const XlsxSharedStrings& strings, const XlsxStyles& styles, bool dates1904,
                    ImportRowCollector& rows);

    // Reads the sheet the reader stands on (its root element), until its
    // end or until the collector wants no more rows. Throws UserError when
    // the collector refuses the file; raises an error on the reader for a
    // cell that cannot be placed or a wanted one that names no shared string.
    void read(QXmlStreamReader& xml);

private:
    void readSheetData(QXmlStreamReader& xml);
    void readRow(QXmlStreamReader& xml);
    struct CellText {
        QString text;
        // A stored number written as its digits (see TextRow::Cell).
        bool exactNumber = false;
    };
    // The cell's text, standing on it, "" when not `wanted`; leaves the
    // reader on its end.
    CellText readCell(QXmlStreamReader& xml, bool wanted);
    CellText numberText(const QString& value, qint64 style) const;

    const XlsxSharedStrings& strings_;
    const XlsxStyles& styles_;
    const bool dates1904_;
    ImportRowCollector& rows_;
};
