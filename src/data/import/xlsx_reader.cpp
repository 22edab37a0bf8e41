/*
 * Turns the first sheet of a workbook into rows of texts and holds the sentences shown when a file
 * is refused. The first bytes rule out the old format, then opening the zip reads the workbook
 * part, the shared strings and the styles, and only after that is a sheet streamed into a row
 * collector. Later sheets are streamed only to find a product header that sits in the wrong place.
 * Refusals leave as UserError, so a caller gets either the rows or a sentence.
 */
#include "data/import/xlsx_reader.h"

#include "core/user_error.h"
#include "data/import/xlsx_package.h"
#include "data/import/xlsx_shared_strings.h"
#include "data/import/xlsx_sheet_reader.h"
#include "data/import/xlsx_styles.h"
#include "data/import/xlsx_workbook.h"

#include <QIODevice>
#include <QXmlStreamReader>

namespace {

// How every file of the old Office format starts.
const QByteArray kOldOfficeMagic = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

// The kind is checked before the workbook is read, so an .ods gets the sentence that names its
// format.
XlsxWorkbook workbookOf(XlsxPackage& package) {
    if (package.isOpenDocument())
        throw UserError(XlsxReader::openDocumentSentence());
    return XlsxWorkbook::read(package);
}

// A workbook open for reading its sheets.
class OpenWorkbook {
public:
    explicit OpenWorkbook(QIODevice& file)
        : package_(file),
          workbook_(workbookOf(package_)),
          strings_(XlsxSharedStrings::read(package_, workbook_.sharedStringsPath())),
          styles_(XlsxStyles::read(package_, workbook_.stylesPath())) {}

    const QList<XlsxWorkbook::Sheet>& sheets() const { return workbook_.sheets(); }

    void read(const XlsxWorkbook::Sheet& sheet, ImportRowCollector& rows) {
        XlsxSheetReader reader(strings_, styles_, workbook_.dates1904(), rows);
        package_.parse(sheet.path, [&reader](QXmlStreamReader& xml) { reader.read(xml); });
    }

    // Throws the sentence for a product header on a later sheet.
    void refuseHeaderOnLaterSheet() {
        for (qsizetype index = 1; index < sheets().size(); ++index) {
            const XlsxWorkbook::Sheet& sheet = sheets().at(index);
            // parse() throws for an empty path, which would refuse the whole file over a later
            // sheet that is not even imported.
            if (sheet.path.isEmpty())
                continue;
            ImportRowCollector rows(ImportRowCollector::Keep::productHeader);
            read(sheet, rows);
            // When only hasProductHeader() holds there is no lower row to name, and the sentence
            // says row 1 of that sheet.
            if (rows.hasProductHeader() || rows.lowerHeaderRow())
                throw UserError(
                    XlsxReader::lowHeaderSentence(rows.lowerHeaderRow().value_or(1), sheet.name));
        }
    }

private:
    // The order of these fields matters: each one is built from those above it, with the package
    // first and the workbook giving the paths of the strings and styles.
    XlsxPackage package_;
    const XlsxWorkbook workbook_;
    const XlsxSharedStrings strings_;
    const XlsxStyles styles_;
};

}  // namespace

TextRows XlsxReader::read(QIODevice& file, ImportRowCollector::Keep keep) {
    // peek() leaves the bytes in the device, so the zip is still read from its start. A file
    // shorter than the magic compares unequal and goes on to the zip check.
    if (file.peek(kOldOfficeMagic.size()) == kOldOfficeMagic)
        throw UserError(oldXlsSentence());
    OpenWorkbook workbook(file);
    if (workbook.sheets().isEmpty())
        return {};
    ImportRowCollector rows(keep);
    const XlsxWorkbook::Sheet& first = workbook.sheets().constFirst();
    workbook.read(first, rows);
    if (rows.lowerHeaderRow())
        throw UserError(lowHeaderSentence(*rows.lowerHeaderRow(), first.name));
    // The other sheets cost a full pass each, so they are read only for products and only when the
    // first sheet has no header.
    if (keep == ImportRowCollector::Keep::productColumns && !rows.hasProductHeader())
        workbook.refuseHeaderOnLaterSheet();
    return rows.take();
}

QString XlsxReader::oldXlsSentence() {
    return QStringLiteral("Los archivos .xls viejos no se pueden leer: guardalo como .xlsx o CSV.");
}

QString XlsxReader::openDocumentSentence() {
    return QStringLiteral(
        "Los archivos de LibreOffice (.ods) no se pueden leer: guardalo como .xlsx o CSV "
        "y volvé a importarlo.");
}

// The sheet name goes in last, so a "%1" or "%2" inside it is not taken for a placeholder.
QString XlsxReader::lowHeaderSentence(qint64 row, const QString& sheet) {
    return QStringLiteral(
               "Los encabezados \"nombre\" y \"codigo\" tienen que estar en la primera fila de "
               "la primera hoja, y están en la fila %1 de la hoja «%2»: movelos ahí y volvé a "
               "importarlo.")
        .arg(row)
        .arg(sheet);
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

// The 200 MB is written out, not computed from ImportLimits::kMaxPartBytes, whose crossing throws
// this; a change to one has to be carried to the other.
QString XlsxReader::tooLargeSentence() {
    return QStringLiteral(
        "El libro de Excel ocupa más de 200 MB al abrirlo: dividilo en partes "
        "y importalas una por una.");
}
