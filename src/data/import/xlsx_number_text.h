#pragma once

#include <QString>

// The texts of a workbook's numbers, as a shop reads them.
class XlsxNumberText {
public:
    // Integral values below 10^15 as their digits (a barcode stays
    // scannable), any other in the shortest form that reads back the same.
    static QString number(double value);
    // The date the day count `serial` stands for, "yyyy-MM-dd", with
    // " HH:mm:ss" when `withTime` or the count has a part of a day; "" when
    // it stands for no date Excel shows (before its first day, after 9999).
    static QString date(double serial, bool dates1904, bool withTime);
};
