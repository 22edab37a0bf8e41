/*
 * Finds the workbook part through the package's officeDocument relationship, reads its sheet list
 * and date setting in one pass, then turns each sheet's relationship id into a part path. The ids
 * are resolved after the parse, against the relationships of the workbook part itself. A workbook
 * without sheets comes back early, with the shared strings and styles paths left empty.
 */
#include "data/import/xlsx_workbook.h"

#include "core/user_error.h"
#include "data/import/xlsx_package.h"
#include "data/import/xlsx_reader.h"
#include "data/import/xlsx_relationships.h"

#include <QXmlStreamReader>

namespace {

const QString kDefaultWorkbookPath = QStringLiteral("xl/workbook.xml");

QString workbookPathOf(XlsxPackage& package) {
    const QString declared =
        XlsxRelationships::of(package, QString()).targetOfKind(QStringLiteral("officeDocument"));
    return declared.isEmpty() ? kDefaultWorkbookPath : declared;
}

// The sheet's relationship id: its "id" attribute in the relationships
// namespace, whichever of the format's two namespaces that is.
QString relationshipIdOf(const QXmlStreamAttributes& attributes) {
    for (const QXmlStreamAttribute& attribute : attributes) {
        // The namespace test passes over a plain "id" attribute, which is not a relationship id.
        if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return {};
}

bool isTrue(QStringView flag) {
    return flag == u"1" || flag == u"true";
}

// A declared path wins; otherwise the part is taken to lie beside the workbook, as in "xl/" +
// "styles.xml". Whether it exists is not checked here.
QString partOrDefault(const QString& declared, const QString& folder, const QString& name) {
    return declared.isEmpty() ? folder + name : declared;
}

}  // namespace

XlsxWorkbook XlsxWorkbook::read(XlsxPackage& package) {
    const QString path = workbookPathOf(package);
    QList<Sheet> sheetIds;  // with the relationship id in place of the path
    XlsxWorkbook workbook;
    package.parse(path, [&](QXmlStreamReader& xml) {
        while (xml.readNextStartElement()) {
            if (xml.name() == u"workbookPr") {
                workbook.dates1904_ = isTrue(xml.attributes().value(QLatin1String("date1904")));
                // Without the skip, the next readNextStartElement would meet this element's own
                // end and stop the loop before the sheets are read.
                xml.skipCurrentElement();
            } else if (xml.name() == u"sheets") {
                while (xml.readNextStartElement()) {
                    sheetIds.append({xml.attributes().value(QLatin1String("name")).toString(),
                                     relationshipIdOf(xml.attributes())});
                    xml.skipCurrentElement();
                }
            } else {
                xml.skipCurrentElement();
            }
        }
    });
    if (sheetIds.isEmpty())
        return workbook;
    const XlsxRelationships relationships = XlsxRelationships::of(package, path);
    for (const Sheet& sheet : std::as_const(sheetIds)) {
        // A sheet that leads nowhere stays in the list with an empty path, so the sheets after it
        // keep their positions.
        const QString part = sheet.path.isEmpty() ? QString() : relationships.targetOf(sheet.path);
        workbook.sheets_.append({sheet.name, package.contains(part) ? part : QString()});
    }
    // The list has at least one sheet here, as an empty one returned above. Later sheets may lack
    // a part; the first may not.
    if (workbook.sheets_.constFirst().path.isEmpty())
        throw UserError(XlsxReader::missingSheetSentence());
    // Keeps the slash: "xl/workbook.xml" gives "xl/". Without a slash lastIndexOf gives -1, so the
    // folder is empty.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    workbook.sharedStringsPath_ =
        partOrDefault(relationships.targetOfKind(QStringLiteral("sharedStrings")), folder,
                      QStringLiteral("sharedStrings.xml"));
    workbook.stylesPath_ = partOrDefault(relationships.targetOfKind(QStringLiteral("styles")),
                                         folder, QStringLiteral("styles.xml"));
    return workbook;
}
