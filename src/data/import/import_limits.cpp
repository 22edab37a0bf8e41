/*
 * Words the refusals of files and rows that pass the limits, in Spanish for the user. The figures
 * in the texts are written by hand, so a changed constant in ImportLimits needs its sentence
 * changed too.
 */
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

QString ImportLimits::tooManyColumnsSentence() {
    return QStringLiteral(
        "El archivo tiene más de 16,384 columnas, más de las que caben en una hoja de Excel: "
        "dejá solo las columnas de los productos y volvé a importarlo.");
}

QString ImportLimits::tooManyCellsSentence() {
    return QStringLiteral(
        "El archivo tiene más de 25 millones de celdas: dejá solo las columnas de los "
        "productos o dividilo en partes y importalas una por una.");
}

QString ImportLimits::tooMuchTextSentence() {
    return QStringLiteral(
        "El archivo tiene más de 64 MB de texto: dividilo en partes y importalas una por una.");
}

// Begins in lower case because ImportRowReader sets it after "Fila N: ". `column` counts from 0.
QString ImportLimits::longCellSentence(int column) {
    return QStringLiteral(
               "la celda de la columna %1 tiene más de 5,000 caracteres, más de lo que lleva "
               "cualquier dato de un producto.")
        .arg(columnLetters(column));
}

QString ImportLimits::columnLetters(int column) {
    QString letters;
    // The letters are digits from 1 to 26 with no zero, hence the "- 1" in both steps. For column
    // 27, rest is 28: 27 % 26 = 1 gives "B", then 27 / 26 = 1 gives "A", so the result is "AB".
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters;
}
