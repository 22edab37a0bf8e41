/*
 * Checks the size of a catalogue, opens it and picks the reader by its extension. Bytes in memory
 * and files on disk meet in read(), which works on an open QIODevice, so both are parsed alike.
 */
#include "data/import/import_file_reader.h"

#include "core/user_error.h"
#include "data/import/csv_reader.h"
#include "data/import/import_limits.h"
#include "data/import/xlsx_reader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

TextRows ImportFileReader::readBytes(const QByteArray& bytes, const QString& extension) {
    if (bytes.size() > ImportLimits::kMaxFileBytes)
        throw UserError(ImportLimits::fileTooLargeSentence());
    // The data must be set before open(), since an open QBuffer takes no new data.
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    return read(file, extension);
}

TextRows ImportFileReader::readFile(const QString& path) {
    const QFileInfo info(path);
    // QFileInfo gives size 0 for a file that does not exist, so a missing file passes here and is
    // refused by the failed open below.
    if (info.size() > ImportLimits::kMaxFileBytes)
        throw UserError(ImportLimits::fileTooLargeSentence());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("No se pudo abrir el archivo «%1».").arg(info.fileName()));
    // suffix() is what follows the last dot, without the dot: "lista.v2.csv" gives "csv".
    return read(file, info.suffix());
}

TextRows ImportFileReader::read(QIODevice& file, const QString& extension) {
    const QString kind = extension.toLower();
    // Tested before the empty check, so an empty "ods" is still refused, while an empty file of
    // another kind is simply no rows.
    if (kind == QLatin1String("ods"))
        throw UserError(XlsxReader::openDocumentSentence());
    if (file.atEnd())
        return {};
    if (kind == QLatin1String("csv") || kind == QLatin1String("txt"))
        return CsvReader::read(file, ImportRowCollector::Keep::productColumns);
    return XlsxReader::read(file, ImportRowCollector::Keep::productColumns);
}
