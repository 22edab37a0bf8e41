#include "data/import/xlsx_shared_strings.h"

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
            strings.ends_.append(quint32(strings.texts_.size()));
        }
    });
    return strings;
}

std::optional<QString> XlsxSharedStrings::at(qint64 index) {
    if (index < 0 || index >= ends_.size())
        return std::nullopt;
    const auto named = named_.constFind(index);
    if (named != named_.cend())
        return *named;
    const quint32 start = index == 0 ? 0 : ends_.at(index - 1);
    const QString text = QString::fromUtf8(texts_.constData() + start, ends_.at(index) - start);
    named_.insert(index, text);
    return text;
}
