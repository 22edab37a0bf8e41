#pragma once

#include <QList>
#include <QString>

class XlsxPackage;

// Where a workbook keeps its sheets and the parts they need, and how its
// dates count.
class XlsxWorkbook {
public:
    struct Sheet {
        QString name;
        QString path;  // "" when it points to no part of the package
    };

    // Throws UserError when the package has no workbook, or its first sheet
    // points to no part there.
    static XlsxWorkbook read(XlsxPackage& package);

    // In the workbook's order; none for a workbook without sheets.
    const QList<Sheet>& sheets() const { return sheets_; }
    const QString& sharedStringsPath() const { return sharedStringsPath_; }
    const QString& stylesPath() const { return stylesPath_; }
    // Dates counted from 1904 rather than 1900.
    bool dates1904() const { return dates1904_; }

private:
    QList<Sheet> sheets_;
    QString sharedStringsPath_;
    QString stylesPath_;
    bool dates1904_ = false;
};
