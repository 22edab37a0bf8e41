#include "core/csv_text.h"

#include "core/text_format.h"

namespace {

// What makes a spreadsheet read a cell as a formula when it comes first; a
// tab first is refused too, since some spreadsheets drop it and read on.
bool startsAsFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t';
}

}  // namespace

QString CsvText::field(const QString& text) {
    QString cleaned = singleLine(text);
    cleaned.replace(kSeparator, u',');
    if (startsAsFormula(cleaned))
        cleaned.prepend(u'\'');
    return cleaned;
}

QString CsvText::line(const QStringList& fields) {
    return fields.join(kSeparator) + u'\n';
}

QByteArray CsvText::fileBytes(const QString& text) {
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QString CsvText::withCsvExtension(const QString& path) {
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".csv");
}
