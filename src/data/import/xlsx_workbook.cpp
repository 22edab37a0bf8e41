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
        if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return {};
}

bool isTrue(QStringView flag) {
    return flag == u"1" || flag == u"true";
}

QString partOrDefault(const QString& declared, const QString& folder, const QString& name) {
    return declared.isEmpty() ? folder + name : declared;
}

}  // namespace

XlsxWorkbook XlsxWorkbook::read(XlsxPackage& package) {
    const QString path = workbookPathOf(package);
    bool hasSheet = false;
    QString sheetId;
    XlsxWorkbook workbook;
    package.parse(path, [&](QXmlStreamReader& xml) {
        while (!hasSheet && xml.readNextStartElement()) {
            if (xml.name() == u"workbookPr") {
                workbook.dates1904_ = isTrue(xml.attributes().value(QLatin1String("date1904")));
                xml.skipCurrentElement();
            } else if (xml.name() == u"sheets") {
                hasSheet = xml.readNextStartElement();
                if (hasSheet)
                    sheetId = relationshipIdOf(xml.attributes());
            } else {
                xml.skipCurrentElement();
            }
        }
    });
    if (!hasSheet)
        return workbook;
    const XlsxRelationships relationships = XlsxRelationships::of(package, path);
    workbook.firstSheetPath_ = sheetId.isEmpty() ? QString() : relationships.targetOf(sheetId);
    if (workbook.firstSheetPath_.isEmpty() || !package.contains(workbook.firstSheetPath_))
        throw UserError(XlsxReader::missingSheetSentence());
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    workbook.sharedStringsPath_ =
        partOrDefault(relationships.targetOfKind(QStringLiteral("sharedStrings")), folder,
                      QStringLiteral("sharedStrings.xml"));
    workbook.stylesPath_ = partOrDefault(relationships.targetOfKind(QStringLiteral("styles")),
                                         folder, QStringLiteral("styles.xml"));
    return workbook;
}
