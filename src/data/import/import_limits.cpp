#include "data/import/import_limits.h"

QString ImportLimits::fileTooLargeSentence() {
    return QStringLiteral(
        "El archivo pesa más de 50 MB: dividilo en partes y importalas una por una.");
}

QString ImportLimits::tooManyRowsSentence() {
    return QStringLiteral(
        "El archivo tiene más de 200,000 filas de productos: dividilo en partes "
        "y importalas una por una.");
}
