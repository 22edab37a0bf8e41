#pragma once

#include <QString>

// The texts of a workbook's numbers, as a shop reads them.
class XlsxNumberText {
public:
    // Integral values below 10^15 as their digits (a barcode stays
    // scannable), with leading zeros up to `zeroDigits` digits as the cell
    // shows them; any other in the shortest form that reads back the same
    // (a price is rounded to cents by the importer, not here).
    static QString number(double value, int zeroDigits = 0);
    // The date the day count `serial` stands for, "yyyy-MM-dd", with
    // " HH:mm:ss" when `withTime` or the count has a part of a day; "" when
    // it stands for no date Excel shows (before its first day, after 9999).
    static QString date(double serial, bool dates1904, bool withTime);
};
