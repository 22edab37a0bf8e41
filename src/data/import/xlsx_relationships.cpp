/*
 * Finds the parts of the zip that a given part refers to. The part's path gives the path of its
 * relationships, which are streamed once and kept in file order with their targets resolved.
 * Lookups then scan that list, so the first match wins when an id or kind is repeated.
 */
#include "data/import/xlsx_relationships.h"

#include "data/import/xlsx_package.h"

#include <QDir>
#include <QXmlStreamReader>

namespace {

QString folderOf(const QString& partPath) {
    const qsizetype slash = partPath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : partPath.left(slash);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty path of the package itself
// gives "_rels/.rels".
QString relationshipsPathOf(const QString& partPath) {
    const QString folder = folderOf(partPath);
    const QString name = partPath.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
           QStringLiteral("_rels/%1.rels").arg(name);
}

// A target is relative to the folder of the part it belongs to, unless it
// starts at the package's root with "/".
QString resolve(const QString& folder, const QString& target) {
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    // cleanPath folds the ".." steps, since the zip is searched by full names: "../a.xml" from
    // "xl/worksheets" becomes "xl/a.xml".
    return QDir::cleanPath(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
}

}  // namespace

XlsxRelationships XlsxRelationships::of(XlsxPackage& package, const QString& partPath) {
    XlsxRelationships found;
    const QString path = relationshipsPathOf(partPath);
    if (!package.contains(path))
        return found;
    const QString folder = folderOf(partPath);
    package.parse(path, [&](QXmlStreamReader& xml) {
        while (xml.readNextStartElement()) {
            const QXmlStreamAttributes attributes = xml.attributes();
            // An external target is no path inside the zip; left out here, its id is answered with
            // "".
            if (xml.name() == u"Relationship" &&
                attributes.value(QLatin1String("TargetMode")) != u"External") {
                found.relationships_.append(
                    {attributes.value(QLatin1String("Id")).toString(),
                     attributes.value(QLatin1String("Type")).toString(),
                     resolve(folder, attributes.value(QLatin1String("Target")).toString())});
            }
            xml.skipCurrentElement();
        }
    });
    return found;
}

QString XlsxRelationships::targetOf(const QString& id) const {
    for (const Relationship& relationship : relationships_) {
        if (relationship.id == id)
            return relationship.target;
    }
    return {};
}

QString XlsxRelationships::targetOfKind(const QString& kind) const {
    // The slash makes the whole last segment match, so "sheet" does not find a type ending in
    // "/worksheet". What comes before it differs between the transitional and strict forms of the
    // format.
    const QString ending = QLatin1Char('/') + kind;
    for (const Relationship& relationship : relationships_) {
        if (relationship.type.endsWith(ending))
            return relationship.target;
    }
    return {};
}
