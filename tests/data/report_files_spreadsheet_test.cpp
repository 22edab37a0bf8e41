/*
 * Writes exported reports as CSV, has LibreOffice convert them to .ods and checks the cells that
 * come out. The exporter's text goes through CsvText::fileBytes into a temporary file, the office
 * program converts it, and a python3 script prints the cells as JSON, which becomes lists of Cell
 * indexed by row and column. The two processes must run in that order, since the script opens what
 * the conversion wrote. Without LibreOffice the test is skipped.
 */
#include "core/csv_text.h"
#include "data/report_export.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every cell of the first sheet of an .ods file as [type, text, value] rows,
// read with python3's zipfile and XML parser.
const char* const kOdsCells = R"PY(
import json, sys, zipfile, xml.etree.ElementTree as ET
ns = {'table': 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
      'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
      'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0'}
q = lambda p, n: '{%s}%s' % (ns[p], n)
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))
rows = []
for row in root.iter(q('table', 'table-row')):
    cells = []
    for cell in row.findall(q('table', 'table-cell')):
        text = '\n'.join(''.join(p.itertext()) for p in cell.findall(q('text', 'p')))
        kind = cell.get(q('office', 'value-type'), '')
        if cell.get(q('table', 'formula')):
            kind = 'formula'
        repeat = min(int(cell.get(q('table', 'number-columns-repeated'), '1')), 20)
        cells += [[kind, text, cell.get(q('office', 'value'), '')]] * repeat
    rows.append(cells)
print(json.dumps(rows[:40]))
)PY";

// Returns the path of the first program found, soffice before libreoffice, or an empty string,
// which the test takes as the signal to skip.
QString office() {
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// The type is the office value type, such as "float", but the script replaces it with "formula"
// when the cell holds one. Numbers are checked through value, which does not depend on how the
// cell is displayed.
struct Cell {
    QString type;
    QString text;
    QString value;
};

// The file as LibreOffice reads it: ";" between fields, UTF-8.
QList<QList<Cell>> asSpreadsheet(const QString& program, const QTemporaryDir& folder,
                                 const QString& name, const QString& text) {
    const QString csv = folder.filePath(name + QStringLiteral(".csv"));
    QFile file(csv);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CsvText::fileBytes(text));
    // Closing flushes the bytes to disk before another process opens the file.
    file.close();
    QProcess convert;
    // The profile inside the temporary folder keeps the run apart from the user's own settings and
    // from an instance already open. In the filter, 59 and 34 are the character codes of the
    // semicolon and the double quote.
    convert.start(program,
                  {QStringLiteral("-env:UserInstallation=file://") +
                       folder.filePath(QStringLiteral("profile")),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("--infilter=CSV:59,34,76,1"), QStringLiteral("--convert-to"),
                   QStringLiteral("ods"), QStringLiteral("--outdir"),
                   folder.filePath(QStringLiteral("out")), csv});
    // Two minutes instead of Qt's default of 30 seconds, because a start with a new profile folder
    // has to create it first.
    EXPECT_TRUE(convert.waitForFinished(120'000));
    QProcess read;
    read.start(QStringLiteral("python3"),
               {QStringLiteral("-c"), QString::fromUtf8(kOdsCells),
                folder.filePath(QStringLiteral("out/") + name + QStringLiteral(".ods"))});
    EXPECT_TRUE(read.waitForFinished());
    // A failed conversion shows up here too, because the script then has no .ods to open. An
    // ASSERT would not compile in a function that returns a value.
    EXPECT_EQ(read.exitCode(), 0) << read.readAllStandardError().toStdString();
    QList<QList<Cell>> rows;
    // Output that is not JSON parses to an empty array, so the caller gets no rows and must check
    // the size before indexing.
    for (const QJsonValue& row : QJsonDocument::fromJson(read.readAllStandardOutput()).array()) {
        QList<Cell> cells;
        for (const QJsonValue& cell : row.toArray())
            cells << Cell{cell[0].toString(), cell[1].toString(), cell[2].toString()};
        rows << cells;
    }
    return rows;
}

}  // namespace

TEST(ReportFilesInASpreadsheet, CellsReadAsWrittenAndNoNameRunsAsAFormula) {
    const QString program = office();
    if (program.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/install-deps.sh adds it";
    QTemporaryDir folder;
    BookRow quoted;
    quoted.date = QDateTime(QDate(2025, 1, 5), QTime(9, 0));
    quoted.reference = QStringLiteral("F-1");
    // The name contains the field separator, so it stays in one cell only if the export quotes it.
    quoted.party = QStringLiteral("Pérez; Hijos");
    quoted.total = -5;
    quoted.taxed = -5;
    quoted.status = QStringLiteral("credit");
    BookRow formula = quoted;
    formula.party = QStringLiteral("=SUMA(A1)");
    formula.total = 590;
    formula.taxed = 590;
    const QList<QList<Cell>> book = asSpreadsheet(
        program, folder, QStringLiteral("libro"),
        ReportExport::book({quoted, formula}, QDate(2025, 1, 1), QStringLiteral("Ferretería Ñandú"),
                           QString(), QStringLiteral("Libro de ventas"), QDate(2025, 1, 31)));
    // Row 6 is the last one read below: the two sales land in rows 5 and 6, under the title and
    // heading rows.
    ASSERT_GE(book.size(), 7);
    EXPECT_EQ(book[0][0].text, "Libro de ventas");  // no stray mark before the title
    EXPECT_EQ(book[1][0].text, "Ferretería Ñandú");
    EXPECT_EQ(book[5][2].text, "Pérez; Hijos");
    EXPECT_EQ(book[5][9].text, "Crédito");
    EXPECT_EQ(book[5][8].type, "float");
    EXPECT_EQ(book[5][8].value, "-5");
    EXPECT_NE(book[6][2].type, "formula");
    // Only the end is compared, which leaves room for characters the export puts in front to keep
    // the text from being evaluated.
    EXPECT_TRUE(book[6][2].text.endsWith("=SUMA(A1)")) << book[6][2].text.toStdString();
    EXPECT_EQ(book[6][8].value, "590");

    // The figures agree with each other: 15 % of 590 is 88.5, and with no purchases the whole
    // amount is to be paid.
    IsvDeclaration d;
    d.rate = 15;
    d.salesTaxed = 590;
    d.isvCharged = 88.5;
    d.isvToPay = 88.5;
    const QList<QList<Cell>> isv =
        asSpreadsheet(program, folder, QStringLiteral("isv"),
                      ReportExport::isv(d, QDate(2025, 1, 1), QStringLiteral("Ana"), QString(),
                                        QDate(2025, 1, 31)));
    ASSERT_GE(isv.size(), 8);
    EXPECT_EQ(isv[0][0].text, "Resumen de ISV para la declaración mensual");
    EXPECT_EQ(isv[7][0].text, "ISV cobrado (débito fiscal)");
    EXPECT_EQ(isv[7][1].type, "float");
    EXPECT_EQ(isv[7][1].value, "88.5");
}
