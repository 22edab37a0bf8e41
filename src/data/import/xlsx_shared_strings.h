#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class XlsxPackage;

// The workbook's table of shared strings, kept as UTF-8 side by side so
// that a table of many short strings costs about what its part does.
class XlsxSharedStrings {
public:
    // Empty when `path` is not in the package. Throws UserError when the
    // strings pass ImportLimits::kMaxTextBytes.
    static XlsxSharedStrings read(XlsxPackage& package, const QString& path);

    // The string at `index`, nothing when the table has no such string.
    std::optional<QString> at(qint64 index) const;

private:
    QByteArray texts_;
    QList<quint32> ends_;  // where each string ends in texts_
};
