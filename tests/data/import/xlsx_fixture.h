#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Workbooks written here from their XML, to read back with XlsxReader.
struct XlsxPart {
    QString path;
    QByteArray content;
};

// A workbook of one sheet, as Excel lays it out.
struct XlsxBook {
    QByteArray rows = {};           // what <sheetData> holds
    QByteArray sharedStrings = {};  // what <sst> holds; no such part when empty
    QByteArray styles = {};         // what <styleSheet> holds; no such part when empty
    QByteArray workbookPr = {};     // the attributes of <workbookPr>; none when empty

    QList<XlsxPart> parts() const;
    QByteArray zip() const;
};

class XlsxFixture {
public:
    static QByteArray worksheet(const QByteArray& rows);
    // The zip of the parts, deflated, or stored as they are when `stored`.
    static QByteArray zipOf(const QList<XlsxPart>& parts, bool stored = false);
    // `parts` with the part at `path` replaced by `content`, or without it
    // when `content` is nothing.
    static QList<XlsxPart> with(QList<XlsxPart> parts, const QString& path,
                                const std::optional<QByteArray>& content);
    // A workbook whose sheet is `head`, `fill` `copies` times, then
    // `tail`, written already deflated without ever holding the sheet: a
    // zip of a megabyte or so for a sheet of a gigabyte. The zip declares the
    // sheet's true size, or `declaredSize` when given.
    static QByteArray withLongSheet(const QByteArray& head, const QByteArray& fill, int copies,
                                    const QByteArray& tail,
                                    std::optional<qint64> declaredSize = std::nullopt);
};
