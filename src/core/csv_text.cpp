#include "core/csv_text.h"

namespace {

// What makes a spreadsheet read a cell as a formula when it comes first; a
// tab or carriage return first is refused too, since some spreadsheets drop
// it and read on.
bool startsAsFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r';
}

bool needsQuotes(const QString& text) {
    return text.contains(CsvText::kSeparator) || text.contains(u'"') || text.contains(u'\n') ||
           text.contains(u'\r');
}

}  // namespace

QString CsvText::field(const QString& text) {
    QString written = text;
    if (startsAsFormula(written))
        written.prepend(u'\'');
    if (!needsQuotes(written))
        return written;
    written.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + written + u'"';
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
