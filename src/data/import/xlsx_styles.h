#pragma once

#include "data/import/xlsx_number_format.h"

#include <QList>
#include <QString>

class XlsxPackage;

// The number formats of the workbook's cell styles, to tell dates from
// numbers.
class XlsxStyles {
public:
    // No styles when `path` is not in the package: every number is a number.
    static XlsxStyles read(XlsxPackage& package, const QString& path);

    // What the cells of style `index` (their "s") show a number as.
    XlsxNumberFormat::Kind kindOf(qint64 index) const;
    // The digits the cells of style `index` pad a whole number to, 0 for none.
    int zeroDigitsOf(qint64 index) const;

private:
    QList<XlsxNumberFormat::Kind> cellKinds_;  // by cell style
    QList<int> cellZeroDigits_;                // by cell style
};
