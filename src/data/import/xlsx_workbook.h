#pragma once

#include <QString>

class XlsxPackage;

// Where a workbook keeps the parts that its first sheet needs, and how its
// dates count.
class XlsxWorkbook {
public:
    // Throws UserError when the package has no workbook, or its first sheet
    // points to no part there.
    static XlsxWorkbook read(XlsxPackage& package);

    // "" for a workbook without sheets.
    const QString& firstSheetPath() const { return firstSheetPath_; }
    const QString& sharedStringsPath() const { return sharedStringsPath_; }
    const QString& stylesPath() const { return stylesPath_; }
    // Dates counted from 1904 rather than 1900.
    bool dates1904() const { return dates1904_; }

private:
    QString firstSheetPath_;
    QString sharedStringsPath_;
    QString stylesPath_;
    bool dates1904_ = false;
};
