#pragma once

#include <QString>

// What a cell's number format makes of its number: the number itself, a
// date, or a date with its time.
class XlsxNumberFormat {
public:
    enum class Kind { number, date, dateTime };

    // Excel's built-in formats, known by id alone.
    static Kind ofBuiltIn(int id);
    // A format code of the workbook's own ("dd/mm/yyyy", "#,##0.00"): a
    // date when it shows a day, month, year, hour or second outside its
    // quoted texts, colours and escaped characters.
    static Kind ofCode(const QString& code);
    // How many digits a format made only of zero placeholders ("00000")
    // shows a whole number with, leading zeros added; 0 for any other
    // format. A code column formatted so shows "00456" for 456.
    static int zeroDigitsOf(const QString& code);
};
