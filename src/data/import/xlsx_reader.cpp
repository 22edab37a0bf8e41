#include "data/import/xlsx_reader.h"

#include "core/user_error.h"
#include "data/import/xlsx_package.h"
#include "data/import/xlsx_shared_strings.h"
#include "data/import/xlsx_sheet_reader.h"
#include "data/import/xlsx_styles.h"
#include "data/import/xlsx_workbook.h"

#include <QXmlStreamReader>

namespace {

// How every file of the old Office format starts.
const QByteArray kOldOfficeMagic = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

}  // namespace

TextRows XlsxReader::read(const QByteArray& bytes) {
    if (bytes.startsWith(kOldOfficeMagic))
        throw UserError(oldXlsSentence());
    XlsxPackage package(bytes);
    const XlsxWorkbook workbook = XlsxWorkbook::read(package);
    if (workbook.firstSheetPath().isEmpty())
        return {};
    XlsxSharedStrings strings = XlsxSharedStrings::read(package, workbook.sharedStringsPath());
    const XlsxStyles styles = XlsxStyles::read(package, workbook.stylesPath());
    XlsxSheetReader sheet(strings, styles, workbook.dates1904());
    package.parse(workbook.firstSheetPath(), [&sheet](QXmlStreamReader& xml) { sheet.read(xml); });
    return sheet.takeRows();
}

QString XlsxReader::oldXlsSentence() {
    return QStringLiteral("Los archivos .xls viejos no se pueden leer: guardalo como .xlsx o CSV.");
}

QString XlsxReader::notXlsxSentence() {
    return QStringLiteral(
        "El archivo no es un libro de Excel (.xlsx) válido o está incompleto. "
        "Abrilo en Excel y guardalo otra vez.");
}

QString XlsxReader::missingSheetSentence() {
    return QStringLiteral(
        "Al libro de Excel le falta su hoja: no tiene ninguna que se pueda leer. "
        "Abrilo en Excel y guardalo otra vez.");
}

QString XlsxReader::damagedSentence() {
    return QStringLiteral(
        "La hoja del libro de Excel está dañada. Abrilo en Excel y guardalo otra vez.");
}

QString XlsxReader::tooLargeSentence() {
    return QStringLiteral(
        "El libro de Excel ocupa más de 200 MB al abrirlo: dividilo en partes "
        "y importalas una por una.");
}
