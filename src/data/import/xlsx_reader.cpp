#include "data/import/xlsx_reader.h"

#include "core/user_error.h"

TextRows XlsxReader::read(const QByteArray&) {
    throw UserError(QStringLiteral("Todavía no se pueden leer libros de Excel."));
}
