/*
 * Works out, once per cell style, whether its numbers are dates and how many digits they are
 * padded to. Reading first gathers the custom format codes and the format id of each style, then
 * joins the two after the part has ended. The results go into two lists that grow together, so one
 * style index fits both.
 */
#include "data/import/xlsx_styles.h"

#include "data/import/xlsx_package.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

int formatIdOf(const QXmlStreamReader& xml) {
    return xml.attributes().value(QLatin1String("numFmtId")).toInt();
}

// The children of the element the reader stands on named `name`, each
// given to `take` standing on it.
template <typename Take>
void forEachChild(QXmlStreamReader& xml, QStringView name, Take take) {
    // `take` may only look at the child: if it read to the child's end, the skip below would run
    // on to the end of the parent.
    while (xml.readNextStartElement()) {
        if (xml.name() == name)
            take();
        xml.skipCurrentElement();
    }
}

}  // namespace

XlsxStyles XlsxStyles::read(XlsxPackage& package, const QString& path) {
    XlsxStyles styles;
    if (!package.contains(path))
        return styles;
    QHash<int, QString> codes;
    QList<int> cellFormatIds;
    package.parse(path, [&](QXmlStreamReader& xml) {
        while (xml.readNextStartElement()) {
            if (xml.name() == u"numFmts") {
                forEachChild(xml, u"numFmt", [&] {
                    codes.insert(formatIdOf(xml),
                                 xml.attributes().value(QLatin1String("formatCode")).toString());
                });
            } else if (xml.name() == u"cellXfs") {
                // A cell's "s" is a position in this list, so order and repeated entries have to
                // be kept.
                forEachChild(xml, u"xf", [&] { cellFormatIds.append(formatIdOf(xml)); });
            } else {
                xml.skipCurrentElement();
            }
        }
    });
    // Joined after parsing, so the order of the two lists in the part does not matter. A code the
    // file defines wins over the built-in meaning of the same id.
    for (const int id : cellFormatIds) {
        const auto code = codes.constFind(id);
        styles.cellKinds_.append(code != codes.cend() ? XlsxNumberFormat::ofCode(*code)
                                                      : XlsxNumberFormat::ofBuiltIn(id));
        styles.cellZeroDigits_.append(code != codes.cend() ? XlsxNumberFormat::zeroDigitsOf(*code)
                                                           : 0);
    }
    return styles;
}

XlsxNumberFormat::Kind XlsxStyles::kindOf(qint64 index) const {
    // An index outside the list, as with a workbook without styles, is a plain number.
    return index >= 0 && index < cellKinds_.size() ? cellKinds_.at(index)
                                                   : XlsxNumberFormat::Kind::number;
}

int XlsxStyles::zeroDigitsOf(qint64 index) const {
    return index >= 0 && index < cellZeroDigits_.size() ? cellZeroDigits_.at(index) : 0;
}
