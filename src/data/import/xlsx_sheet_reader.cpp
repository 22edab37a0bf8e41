/*
 * Walks a worksheet from its sheetData through rows to cells and hands the collector each cell's
 * text with its column. Each row is wrapped in startRow() and endRow(), with the cells added in
 * between. Every level has to leave the reader at the end of its element, because the loop above
 * continues from there. A bad position or string index raises an error on the reader, which ends
 * the loops and makes XlsxPackage::parse refuse the file.
 */
#include "data/import/xlsx_sheet_reader.h"

#include "data/import/import_row_collector.h"
#include "data/import/xlsx_number_text.h"
#include "data/import/xlsx_shared_strings.h"
#include "data/import/xlsx_styles.h"
#include "data/import/xlsx_text.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace {

// Column XFD, the last one a sheet has.
constexpr int kColumnCount = 16384;

// The 0-based column of a reference such as "C7"; nothing when it names none.
std::optional<int> columnOf(QStringView reference) {
    int column = 0;
    qsizetype letters = 0;
    for (; letters < reference.size() && reference.at(letters).isLetter(); ++letters) {
        const char16_t letter = reference.at(letters).toUpper().unicode();
        if (letter < u'A' || letter > u'Z')
            return std::nullopt;
        // Letters count in base 26 without a zero: "C7" gives 3 and so column 2, "AA1" gives 27
        // and so column 26.
        column = column * 26 + (letter - u'A' + 1);
        // Checked at each letter, so a long run of letters cannot overflow the int.
        if (column > kColumnCount)
            return std::nullopt;
    }
    if (letters == 0)
        return std::nullopt;
    return column - 1;
}

QString booleanText(const QString& value) {
    if (value.isEmpty())
        return {};
    return value == u"1" || value == u"true" ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

XlsxSheetReader::XlsxSheetReader(const XlsxSharedStrings& strings, const XlsxStyles& styles,
                                 bool dates1904, ImportRowCollector& rows)
    : strings_(strings), styles_(styles), dates1904_(dates1904), rows_(rows) {}

void XlsxSheetReader::read(QXmlStreamReader& xml) {
    // When the collector stops early the reader is still inside sheetData; the rows left are
    // skipped here as other elements, and the end of sheetData ends the loop.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"sheetData")
            readSheetData(xml);
        else
            xml.skipCurrentElement();
    }
}

void XlsxSheetReader::readSheetData(QXmlStreamReader& xml) {
    qint64 rowNumber = 0;
    while (rows_.wantsMoreRows() && xml.readNextStartElement()) {
        if (xml.name() != u"row") {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView declared = attributes.value(QLatin1String("r"));
        bool numbered = true;
        // A row without a number follows the one before it: after row 5 it is row 6.
        rowNumber = declared.isEmpty() ? rowNumber + 1 : declared.toLongLong(&numbered);
        if (!numbered || rowNumber < 1) {
            xml.raiseError(QStringLiteral("row number"));
            return;
        }
        rows_.startRow(rowNumber);
        readRow(xml);
        rows_.endRow();
    }
}

void XlsxSheetReader::readRow(QXmlStreamReader& xml) {
    int column = -1;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"c") {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView reference = attributes.value(QLatin1String("r"));
        // A cell without a reference sits right after the previous one; starting from -1, the
        // first lands in column 0. Counting on like this can pass the last column, hence the
        // second check below.
        const std::optional<int> placed =
            reference.isEmpty() ? std::optional<int>(column + 1) : columnOf(reference);
        if (!placed || *placed >= kColumnCount) {
            xml.raiseError(QStringLiteral("cell reference"));
            return;
        }
        column = *placed;
        rows_.countCell(column);
        // An unwanted cell is still read through, since the reader has to reach its end.
        const CellText cell = readCell(xml, rows_.wants(column));
        rows_.add(column, cell.text, cell.exactNumber);
    }
}

XlsxSheetReader::CellText XlsxSheetReader::readCell(QXmlStreamReader& xml, bool wanted) {
    // Kept in a local because `type` is a view into it and is used after the reader has moved on
    // to the children.
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringView type = attributes.value(QLatin1String("t"));
    // A cell without a style gets 0, the first cell style.
    const qint64 style = attributes.value(QLatin1String("s")).toLongLong();
    QString value;
    QString inlineText;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"v")
            value = xml.readElementText();
        else if (xml.name() == u"is")
            inlineText = XlsxText::readItem(xml);
        else
            xml.skipCurrentElement();  // a formula, or what the file adds
    }
    if (!wanted)
        return {};
    if (type == u"inlineStr")
        return {inlineText};
    if (type == u"s") {
        if (value.isEmpty())
            return {};
        bool isIndex = false;
        const std::optional<QString> text = strings_.at(value.toLongLong(&isIndex));
        // Both checks are needed: toLongLong gives 0 for text that is no number, and 0 can be a
        // real index.
        if (!isIndex || !text)
            xml.raiseError(QStringLiteral("shared string index"));
        return {text.value_or(QString())};
    }
    if (type == u"str")
        return {XlsxText::unescape(value)};
    if (type == u"b")
        return {booleanText(value)};
    if (type == u"e")
        return {value};
    if (type == u"d") {
        // Midnight counts as no time: "2024-03-05T00:00:00" gives "2024-03-05". A value that does
        // not parse is kept as written.
        const QDateTime moment = QDateTime::fromString(value, Qt::ISODateWithMs);
        return {moment.isValid() ? moment.toString(moment.time() == QTime(0, 0)
                                                       ? QStringLiteral("yyyy-MM-dd")
                                                       : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 : value};
    }
    return numberText(value, style);
}

XlsxSheetReader::CellText XlsxSheetReader::numberText(const QString& value, qint64 style) const {
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number))
        return {value};
    const XlsxNumberFormat::Kind kind = styles_.kindOf(style);
    if (kind != XlsxNumberFormat::Kind::number) {
        const QString date =
            XlsxNumberText::date(number, dates1904_, kind == XlsxNumberFormat::Kind::dateTime);
        // A number that stands for no date falls through and is written as a number, so -1.5 in a
        // date cell gives "-1.5".
        if (!date.isEmpty())
            return {date};
    }
    return {XlsxNumberText::number(number, styles_.zeroDigitsOf(style)), true};
}
