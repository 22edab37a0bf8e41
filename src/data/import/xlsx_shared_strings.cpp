/*
 * Appends the strings to one UTF-8 buffer and notes where each ends, so a lookup cuts out the
 * bytes between two neighbouring ends.
 */
#include "data/import/xlsx_shared_strings.h"

#include "core/user_error.h"
#include "data/import/import_limits.h"
#include "data/import/xlsx_package.h"
#include "data/import/xlsx_text.h"

#include <QXmlStreamReader>

XlsxSharedStrings XlsxSharedStrings::read(XlsxPackage& package, const QString& path) {
    XlsxSharedStrings strings;
    if (!package.contains(path))
        return strings;
    package.parse(path, [&strings](QXmlStreamReader& xml) {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"si") {
                xml.skipCurrentElement();
                continue;
            }
            strings.texts_ += XlsxText::readItem(xml).toUtf8();
            // Checked after each string, so the rest of an oversized table is not read.
            if (strings.texts_.size() > ImportLimits::kMaxTextBytes)
                throw UserError(ImportLimits::tooMuchTextSentence());
            // An empty string gets an end too, or the indexes after it would shift.
            strings.ends_.append(quint32(strings.texts_.size()));
        }
    });
    return strings;
}

std::optional<QString> XlsxSharedStrings::at(qint64 index) const {
    if (index < 0 || index >= ends_.size())
        return std::nullopt;
    // With "ab" and "c" the ends are 2 and 3, so index 1 covers the bytes from 2 up to 3.
    const quint32 start = index == 0 ? 0 : ends_.at(index - 1);
    return QString::fromUtf8(texts_.constData() + start, ends_.at(index) - start);
}
