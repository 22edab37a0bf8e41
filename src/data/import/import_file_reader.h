#pragma once

#include "data/import/text_row.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads a catalogue file as the import's rows, streaming it from its file:
// CSV for the extensions "csv" and "txt" in any case, else an xlsx
// workbook. Only the header and the cells of the columns it names are kept.
class ImportFileReader {
public:
    // Throw UserError with the sentence of what cannot be read.
    static TextRows readBytes(const QByteArray& bytes, const QString& extension);
    // Refused before it is read when it is too large.
    static TextRows readFile(const QString& path);

private:
    static TextRows read(QIODevice& file, const QString& extension);
};
