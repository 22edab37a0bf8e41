#include "core/csv_text.h"

QString CsvText::field(const QString& text) {
    return text;
}

QByteArray CsvText::fileBytes(const QString& text) {
    return text.toUtf8();
}

QString CsvText::withCsvExtension(const QString& path) {
    return path;
}
