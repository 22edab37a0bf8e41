#include "data/import/xlsx_package.h"

#include "core/user_error.h"
#include "data/import/import_limits.h"
#include "data/import/xlsx_part_stream.h"
#include "data/import/xlsx_reader.h"

#include <QXmlStreamReader>

#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/unzip.h>

namespace {

// Leaves the reader on the root element, refusing a document type declaration.
void goToRoot(QXmlStreamReader& xml) {
    while (!xml.atEnd() && !xml.isStartElement()) {
        if (xml.readNext() == QXmlStreamReader::DTD)
            xml.raiseError(QStringLiteral("document type declaration"));
    }
}

}  // namespace

XlsxPackage::XlsxPackage(QIODevice& file) : zip_(&file) {
    if (!zip_.open(QuaZip::mdUnzip))
        throw UserError(XlsxReader::notXlsxSentence());
}

bool XlsxPackage::contains(const QString& path) {
    // QuaZip takes an empty name for the zip's first part.
    return !path.isEmpty() && zip_.setCurrentFile(path, QuaZip::csInsensitive);
}

bool XlsxPackage::isOpenDocument() {
    // Every OpenDocument zip names its kind in "mimetype"; a workbook of
    // Excel has no such part.
    return contains(QStringLiteral("mimetype")) && contains(QStringLiteral("content.xml"));
}

void XlsxPackage::parse(const QString& path, const std::function<void(QXmlStreamReader&)>& read) {
    if (!contains(path))
        throw UserError(XlsxReader::missingSheetSentence());
    QuaZipFileInfo64 info;
    if (!zip_.getCurrentFileInfo(&info))
        throw UserError(XlsxReader::notXlsxSentence());
    // What the zip declares only serves to refuse early; the stream counts.
    if (info.uncompressedSize > quint64(ImportLimits::kMaxPartBytes))
        throw UserError(XlsxReader::tooLargeSentence());
    QuaZipFile file(&zip_);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(XlsxReader::notXlsxSentence());
    XlsxPartStream stream(file, ImportLimits::kMaxPartBytes);
    QXmlStreamReader xml(&stream);
    goToRoot(xml);
    if (!xml.hasError())
        read(xml);
    if (!xml.hasError())
        stream.drain();
    // Closing checks the part's checksum once all of it has been read.
    file.close();
    if (stream.exceededLimit())
        throw UserError(XlsxReader::tooLargeSentence());
    if (stream.sourceFailed() || file.getZipError() != UNZ_OK)
        throw UserError(XlsxReader::notXlsxSentence());
    if (stream.runTooLong() || xml.hasError())
        throw UserError(XlsxReader::damagedSentence());
}
