/*
 * Builds small .xlsx packages in memory from raw XML pieces, and also a sheet far larger than the
 * memory spent on it. A book's fields become a list of parts, a test may swap or drop parts in
 * that list, and the list is then written through QuaZip into a byte array. The long sheet takes
 * another path: zlib deflates its pieces beforehand and QuaZip copies them in raw, with a checksum
 * and size worked out by arithmetic. The XML handed in is neither escaped nor checked, so tests
 * can write broken markup on purpose.
 */
#include "data/import/xlsx_fixture.h"

#include <QBuffer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

#include <stdexcept>

namespace {

const QByteArray kXmlHead =
    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
const QByteArray kMain =
    QByteArrayLiteral("xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"");
const QByteArray kRelationshipTypes =
    QByteArrayLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
const QString kSheetPath = QStringLiteral("xl/worksheets/sheet1.xml");

QByteArray relationship(const char* id, const char* kind, const char* target) {
    return "<Relationship Id=\"" + QByteArray(id) + "\" Type=\"" + kRelationshipTypes + kind +
           "\" Target=\"" + target + "\"/>";
}

QByteArray relationships(const QByteArray& list) {
    return kXmlHead +
           "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           list + "</Relationships>";
}

// `data` deflated on its own and flushed to a byte boundary, so that such
// pieces can follow one another in one stream; `last` ends the stream.
QByteArray deflatedPiece(const QByteArray& data, bool last) {
    // Negative window bits give raw deflate data, which is what a zip entry holds, without zlib's
    // header and trailer. With a fresh stream per piece none refers back to another, so the same
    // piece can be repeated.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound covers a stream finished in one call; the extra 64 bytes leave room for the
    // flush marker, as the single call below must fit everything.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

quint32 crcOf(const QByteArray& data) {
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
}

}  // namespace

QByteArray XlsxFixture::worksheet(const QByteArray& rows) {
    return kXmlHead + "<worksheet " + kMain + "><sheetData>" + rows + "</sheetData></worksheet>";
}

// The relationships name the shared strings and styles even when those parts are left out. The
// sheet's r:id must match rId1, whose target, taken from xl/, must lead to kSheetPath.
QList<XlsxPart> XlsxBook::parts() const {
    QList<XlsxPart> parts = {
        {QStringLiteral("[Content_Types].xml"),
         kXmlHead + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                    "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
        {QStringLiteral("_rels/.rels"),
         relationships(relationship("rId1", "officeDocument", "xl/workbook.xml"))},
        {QStringLiteral("xl/workbook.xml"),
         kXmlHead + "<workbook " + kMain +
             " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
             (workbookPr.isEmpty() ? QByteArray() : "<workbookPr " + workbookPr + "/>") +
             "<sheets><sheet name=\"Productos\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                       relationship("rId2", "sharedStrings", "sharedStrings.xml") +
                       relationship("rId3", "styles", "styles.xml"))},
        {kSheetPath, XlsxFixture::worksheet(rows)},
    };
    if (!sharedStrings.isEmpty())
        parts.append({QStringLiteral("xl/sharedStrings.xml"),
                      kXmlHead + "<sst " + kMain + ">" + sharedStrings + "</sst>"});
    if (!styles.isEmpty())
        parts.append({QStringLiteral("xl/styles.xml"),
                      kXmlHead + "<styleSheet " + kMain + ">" + styles + "</styleSheet>"});
    return parts;
}

QByteArray XlsxBook::zip() const {
    return XlsxFixture::zipOf(parts());
}

QByteArray XlsxFixture::zipOf(const QList<XlsxPart>& parts, bool stored) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        throw std::runtime_error("zip open");
    for (const XlsxPart& part : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.path), nullptr, 0,
                       stored ? 0 : Z_DEFLATED))
            throw std::runtime_error("zip entry");
        file.write(part.content);
        file.close();
    }
    // Closing writes the zip's central directory into `bytes`, so it has to come before the
    // return.
    zip.close();
    return bytes;
}

QList<XlsxPart> XlsxFixture::with(QList<XlsxPart> parts, const QString& path,
                                  const std::optional<QByteArray>& content) {
    // A replaced part moves to the end of the list, and a path not yet there is simply added. An
    // empty array still gives an empty part; std::nullopt gives none.
    parts.removeIf([&path](const XlsxPart& part) { return part.path == path; });
    if (content)
        parts.append({path, *content});
    return parts;
}

QByteArray XlsxFixture::withLongSheet(const QByteArray& head, const QByteArray& fill, int copies,
                                      const QByteArray& tail, std::optional<qint64> declaredSize) {
    const QByteArray fillDeflated = deflatedPiece(fill, false);
    const quint32 fillCrc = crcOf(fill);
    quint32 crc = crcOf(head);
    // crc32_combine gives the checksum of two joined blocks from their own checksums and the
    // second one's length, so no copy of `fill` is read again.
    for (int i = 0; i < copies; ++i)
        crc = quint32(crc32_combine(crc, fillCrc, z_off_t(fill.size())));
    crc = quint32(crc32_combine(crc, crcOf(tail), z_off_t(tail.size())));
    // With a `fill` of 1 MiB, 1024 copies add 1073741824 bytes to `head` and `tail`.
    const qint64 size = head.size() + qint64(fill.size()) * copies + tail.size();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        throw std::runtime_error("zip open");
    for (const XlsxPart& part : XlsxBook{}.parts()) {
        if (part.path == kSheetPath)
            continue;
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.path));
        file.write(part.content);
        file.close();
    }
    QuaZipNewInfo info(kSheetPath);
    // In raw mode QuaZip records this size and the checksum as given, so `declaredSize` changes
    // what the zip claims while data and checksum stay true.
    info.uncompressedSize = ulong(declaredSize.value_or(size));
    QuaZipFile sheet(&zip);
    if (!sheet.open(QIODevice::WriteOnly, info, nullptr, crc, Z_DEFLATED, Z_BEST_COMPRESSION, true))
        throw std::runtime_error("zip sheet");
    sheet.write(deflatedPiece(head, false));
    for (int i = 0; i < copies; ++i)
        sheet.write(fillDeflated);
    // This must be the last piece: it ends the deflate stream, and an inflater stops there.
    sheet.write(deflatedPiece(tail, true));
    sheet.close();
    zip.close();
    return bytes;
}
