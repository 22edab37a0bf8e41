/*
 * Runs XlsxReader over workbooks made in memory and over one written by openpyxl, and compares the
 * rows or the refusal with what is expected. Most tests go the same way: XlsxBook or a changed
 * list of parts becomes zip bytes, readBook reads them, and linesOf turns the rows into short text
 * that shows position and content at once. The refusal test compares the error's sentence instead,
 * and measures how far memory rises while each bad file is read.
 */
#include "data/import/xlsx_reader.h"

#include "data/import/import_limits.h"
#include "data/import/xlsx_fixture.h"
#include "support/debian_python.h"
#include "support/message_of.h"
#include "support/process_memory.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Far below the 150 MB and 1 GB sheets of the refusal test, so a reader that held one of them
// whole would go over it.
constexpr qint64 kMemoryGrowthCeilingMiB = 64;

// Every column of the first sheet, as it holds them.
TextRows readBook(const QByteArray& bytes) {
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    return XlsxReader::read(file, ImportRowCollector::Keep::everyColumn);
}

// Each row as "A1=text, C1=text", an empty row as "".
std::vector<std::string> linesOf(const TextRows& rows) {
    std::vector<std::string> lines;
    // Rows and columns count from 0, while the references written here count rows from 1: row 1,
    // column 2 reads C2. Gaps between rows stay in the list as "", so a shifted row shows up.
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QStringList cells;
        for (const TextRow::Cell& cell : rows.at(row).cells())
            cells.append(ImportLimits::columnLetters(cell.column) + QString::number(row + 1) +
                         u'=' + cell.text);
        lines.push_back(cells.join(QStringLiteral(", ")).toStdString());
    }
    return lines;
}

QByteArray inlineCell(const QByteArray& reference, const QByteArray& text) {
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Cells of value 46086 (2026-03-05 in the 1900 system) in styles 1 to `count`.
QByteArray datedCells(int count) {
    // The cells carry no reference, so they fall in columns A, B, C and so on: style 1 lands in A1
    // and style 10 in J1. Style 0 is left out.
    QByteArray cells;
    for (int style = 1; style <= count; ++style)
        cells += "<c s=\"" + QByteArray::number(style) + "\"><v>46086</v></c>";
    return "<row>" + cells + "</row>";
}

// A cell's `s` counts the entries of cellXfs from 0: style 0 is a plain number, style 1 the
// built-in date format 14, style 2 the built-in date and time format 22. Any higher style is
// missing from this table.
const char* const kDateStyles =
    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
    "<xf numFmtId=\"22\"/></cellXfs>";

// Text: `_x000D_` becomes a carriage return, but `_x005F_x000D_` becomes the text `_x000D_`, as a
// decoded underscore does not start another escape. Phonetic text in rPh is dropped. Numbers:
// 110.0 gives 110, and 1000000000000000, the first integer past the digits range, gives 1e+15.
// Formulas: a cached value is read like any other, so `1+1` without one leaves no cell at F1, and
// an empty cached string leaves none at G1.
TEST(XlsxReader, ReadsEachCellAsTheShopSeesIt) {
    // Dates: in the 1900 system 59 is 28 February, 60 the 29 February that did not exist, and 61
    // is 1 March. The 1904 system starts 1462 days later, so 44624 there is the same day as 46086
    // here. A time is shown when the value has a fraction, as 46086.75 does in a date-only style,
    // or when the format has one, as 46086 does in style 2. A negative value or a style missing
    // from the table leaves the number as it is.
    const struct {
        const char* label;
        // Formats: letters in quotes, after a backslash or in a bracketed colour do not make a
        // date, so `0\d` and `[Red]0.00` stay numbers. A numFmt of the workbook wins over the
        // built-in one of the same id, here 14. Entries of cellStyleXfs must not be counted, or
        // the styles would shift by one. Zero placeholders pad whole numbers: under `00000`, 456
        // gives 00456 and -7 gives -00007, while 456.5 and 1234567 are left alone.
        XlsxBook book;
        // Positions: a cell without a reference follows the one before, so the cell after C2 is
        // D2, and a row without a number follows row 2 as row 3. Cells come out in column order
        // even when XFD5 is written before B5.
        std::vector<std::string> expected;
    } cases[] = {
        {"inline strings, plain and in runs, without their phonetic reading",
         {.rows = "<row r=\"1\">" + inlineCell("A1", "Café molido") +
                  "<c r=\"B1\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>Azúcar </t></r>"
                  "<r><t xml:space=\"preserve\">morena</t></r>"
                  "<rPh sb=\"0\" eb=\"1\"><t>アズ</t></rPh></is></c></row>"},
         {"A1=Café molido, B1=Azúcar morena"}},
        {"shared strings, runs joined and escapes decoded",
         {.rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                  "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c>"
                  "<c r=\"E1\" t=\"s\"><v>1</v></c></row>",
          .sharedStrings = "<si><t>nombre</t></si>"
                           "<si><r><t xml:space=\"preserve\">Leche </t></r>"
                           "<r><rPr><i/></rPr><t>entera</t></r><rPh><t>x</t></rPh></si>"
                           "<si><t>línea_x000D_dos</t></si><si><t>_x005F_x000D_</t></si>"},
         {"A1=nombre, B1=Leche entera, C1=línea\rdos, D1=_x000D_, E1=Leche entera"}},
        {"numbers: integral ones below 10^15 as digits, the rest in their shortest form",
         {.rows = "<row><c><v>7501055300075</v></c><c><v>110.0</v></c><c><v>12.5</v></c>"
                  "<c><v>-3</v></c><c t=\"n\"><v>0.1</v></c><c><v>1E+20</v></c>"
                  "<c><v>999999999999999</v></c><c><v>1000000000000000</v></c>"
                  "<c><v>0.30000000000000004</v></c><c><v>-0</v></c></row>"},
         {"A1=7501055300075, B1=110, C1=12.5, D1=-3, E1=0.1, F1=1e+20, G1=999999999999999, "
          "H1=1e+15, I1=0.30000000000000004, J1=0"}},
        {"booleans, errors, formulas with and without their cached value, ISO dates",
         {.rows = "<row><c t=\"b\"><v>1</v></c><c t=\"b\"><v>0</v></c><c t=\"e\"><v>#N/A</v></c>"
                  "<c><f>B2*2</f><v>24</v></c><c t=\"str\"><f>A2&amp;\"x\"</f><v>ax_x000D_</v></c>"
                  "<c><f>1+1</f></c><c t=\"str\"><f>\"\"</f><v></v></c>"
                  "<c t=\"d\"><v>2026-03-05T00:00:00</v></c>"
                  "<c t=\"d\"><v>2026-03-05T14:30:15</v></c></row>"},
         {"A1=true, B1=false, C1=#N/A, D1=24, E1=ax\r, H1=2026-03-05, I1=2026-03-05 14:30:15"}},
        {"cells by reference or after the one before, rows by number or after the one before",
         {.rows = "<row r=\"2\">" + inlineCell("C2", "c") +
                  "<c t=\"inlineStr\"><is><t>d</t></is></c></row>"
                  "<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>"
                  "<row r=\"5\">" +
                  inlineCell("XFD5", "lejos") + inlineCell("B5", "cerca") + "</row>"},
         {"", "C2=c, D2=d", "A3=a", "", "B5=cerca, XFD5=lejos"}},
        {"rows without text after the last one with text add nothing",
         {.rows = "<row r=\"1\">" + inlineCell("A1", "x") +
                  "</row><row r=\"2\"><c r=\"A2\" s=\"0\"/></row><row r=\"9\"/>"
                  "<row r=\"900000\"><c r=\"A900000\" t=\"inlineStr\"><is><t></t></is></c></row>"},
         {"A1=x"}},
        {"dates of the 1900 system, with the 29 February 1900 Excel counts",
         {.rows = "<row><c s=\"1\"><v>46086</v></c><c s=\"1\"><v>59</v></c><c s=\"1\"><v>60</v></c>"
                  "<c s=\"1\"><v>61</v></c><c s=\"2\"><v>46086.5</v></c><c s=\"2\"><v>46086</v></c>"
                  "<c s=\"1\"><v>46086.75</v></c><c s=\"0\"><v>46086</v></c>"
                  "<c s=\"1\"><v>-1</v></c><c s=\"7\"><v>46086</v></c></row>",
          .styles = kDateStyles},
         {"A1=2026-03-05, B1=1900-02-28, C1=1900-02-29, D1=1900-03-01, E1=2026-03-05 12:00:00, "
          "F1=2026-03-05 00:00:00, G1=2026-03-05 18:00:00, H1=46086, I1=-1, J1=46086"}},
        {"numbers under zero placeholders with their leading zeros, fractions exact",
         {.rows = "<row><c s=\"1\"><v>456</v></c><c s=\"1\"><f>A1+1</f><v>457</v></c>"
                  "<c s=\"1\"><v>456.5</v></c><c s=\"1\"><v>-7</v></c><c s=\"2\"><v>456</v></c>"
                  "<c s=\"3\"><v>456</v></c><c s=\"1\"><v>1234567</v></c></row>",
          .styles = "<numFmts><numFmt numFmtId=\"164\" formatCode=\"00000\"/>"
                    "<numFmt numFmtId=\"165\" formatCode=\"0.000\"/></numFmts>"
                    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"49\"/>"
                    "<xf numFmtId=\"165\"/></cellXfs>"},
         {"A1=00456, B1=00457, C1=456.5, D1=-00007, E1=456, F1=456, G1=1234567"}},
        {"dates of the 1904 system",
         {.rows = "<row><c s=\"1\"><v>0</v></c><c s=\"1\"><v>44624</v></c>"
                  "<c s=\"2\"><v>44624.25</v></c></row>",
          .styles = kDateStyles,
          .workbookPr = "date1904=\"1\""},
         {"A1=1904-01-01, B1=2026-03-05, C1=2026-03-05 06:00:00"}},
        {"the 1904 system marked \"true\"",
         {.rows = "<row><c s=\"1\"><v>44624</v></c></row>",
          .styles = kDateStyles,
          .workbookPr = "date1904=\"true\""},
         {"A1=2026-03-05"}},
        {"the workbook's own formats: dates when they show a day, month, year or time",
         {.rows = datedCells(10),
          .styles = "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
                    "<numFmt numFmtId=\"165\" formatCode=\"0.00\"/>"
                    "<numFmt numFmtId=\"166\" formatCode=\"#,##0\"/>"
                    "<numFmt numFmtId=\"167\" formatCode=\"0&quot; días&quot;\"/>"
                    "<numFmt numFmtId=\"168\" formatCode=\"[Red]0.00\"/>"
                    "<numFmt numFmtId=\"169\" formatCode=\"h:mm\"/>"
                    "<numFmt numFmtId=\"170\" formatCode=\"General\"/>"
                    "<numFmt numFmtId=\"171\" formatCode=\"0\\d\"/>"
                    "<numFmt numFmtId=\"172\" formatCode=\"[$-409]mmmm d, yyyy;@\"/>"
                    "<numFmt numFmtId=\"14\" formatCode=\"0.0\"/></numFmts>"
                    "<cellStyleXfs><xf numFmtId=\"164\"/></cellStyleXfs>"
                    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
                    "<xf numFmtId=\"166\"/><xf numFmtId=\"167\"/><xf numFmtId=\"168\"/>"
                    "<xf numFmtId=\"169\"/><xf numFmtId=\"170\"/><xf numFmtId=\"171\"/>"
                    "<xf numFmtId=\"172\"/><xf numFmtId=\"14\"/></cellXfs>"},
         {"A1=2026-03-05, B1=46086, C1=46086, D1=46086, E1=46086, F1=2026-03-05 00:00:00, "
          "G1=46086, H1=46086, I1=2026-03-05, J1=46086"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(readBook(c.book.zip())), c.expected) << c.label;
}

// The first sheet is the first in the workbook's list, here rId7, although its sheetId is 2 and
// the other sheet has the lower ids.
TEST(XlsxReader, FindsTheFirstSheetThroughTheWorkbooksRelationships) {
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Productos\" sheetId=\"2\" r:id=\"rId7\"/>"
        "<sheet name=\"Viejos\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const auto relationshipsTo = [](const QByteArray& target) -> QByteArray {
        return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
               "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
               "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
               "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/"
               "officeDocument/2006/relationships/worksheet\" Target=\"" +
               target + "\"/></Relationships>";
    };
    const QByteArray secondSheet =
        XlsxFixture::worksheet("<row>" + inlineCell("A1", "nombre") + "</row>");
    // The three targets lead to the same part: relative to xl/, absolute from the package root,
    // and with dot segments and another letter case.
    for (const QByteArray& target :
         {QByteArray("worksheets/sheet2.xml"), QByteArray("/xl/worksheets/sheet2.xml"),
          QByteArray("./worksheets/../worksheets/Sheet2.xml")}) {
        // sheet1.xml stays in the package with other text, so a reader that went to the usual path
        // would return `otra hoja`.
        QList<XlsxPart> parts =
            XlsxBook{.rows = "<row>" + inlineCell("A1", "otra hoja") + "</row>"}.parts();
        parts = XlsxFixture::with(parts, QStringLiteral("xl/workbook.xml"), workbook);
        parts = XlsxFixture::with(parts, QStringLiteral("xl/_rels/workbook.xml.rels"),
                                  relationshipsTo(target));
        parts = XlsxFixture::with(parts, QStringLiteral("xl/worksheets/sheet2.xml"), secondSheet);
        EXPECT_EQ(linesOf(readBook(XlsxFixture::zipOf(parts))),
                  std::vector<std::string>{"A1=nombre"})
            << target.constData();
    }
}

TEST(XlsxReader, FindsTheSharedStringsThroughTheWorkbooksRelationshipsOrWhereTheyUsuallyAre) {
    const auto relationships = [](const QByteArray& sharedStrings) -> QByteArray {
        const QByteArray types =
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
               "relationships\"><Relationship Id=\"rId1\" Type=\"" +
               types + "worksheet\" Target=\"worksheets/sheet1.xml\"/>" + sharedStrings +
               "</Relationships>";
    };
    const auto table = [](const QByteArray& text) -> QByteArray {
        return "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>" +
               text + "</t></si></sst>";
    };
    const struct {
        const char* label;
        QByteArray relationship;
        const char* expected;
    } cases[] = {
        {"named by the workbook",
         "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/sharedStrings\" Target=\"textos/cadenas.xml\"/>",
         "A1=de la relación"},
        {"not named", "", "A1=del lugar de siempre"},
    };
    // Both tables are in the package in both cases, with different texts at index 0, so the text
    // read tells which one was used. The target is relative to xl/, which gives
    // xl/textos/cadenas.xml.
    for (const auto& c : cases) {
        QList<XlsxPart> parts = XlsxBook{.rows = "<row><c t=\"s\"><v>0</v></c></row>"}.parts();
        parts = XlsxFixture::with(parts, QStringLiteral("xl/_rels/workbook.xml.rels"),
                                  relationships(c.relationship));
        parts = XlsxFixture::with(parts, QStringLiteral("xl/textos/cadenas.xml"),
                                  table("de la relación"));
        parts = XlsxFixture::with(parts, QStringLiteral("xl/sharedStrings.xml"),
                                  table("del lugar de siempre"));
        EXPECT_EQ(linesOf(readBook(XlsxFixture::zipOf(parts))),
                  std::vector<std::string>{c.expected})
            << c.label;
    }
}

TEST(XlsxReader, AWorkbookWithoutSheetsGivesNoRows) {
    // An empty list of sheets is a valid, empty result; a missing workbook part or sheet part is
    // refused in the test further down.
    const QList<XlsxPart> parts = XlsxFixture::with(
        XlsxBook{}.parts(), QStringLiteral("xl/workbook.xml"),
        QByteArray("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                   "<sheets/></workbook>"));
    EXPECT_TRUE(readBook(XlsxFixture::zipOf(parts)).isEmpty());
}

TEST(XlsxReader, ReadsTheLastProductRowTheLimitAllows) {
    // The header takes row 1 and does not count as a product. If the limit were 100, row 101 would
    // be the last one read and row 102, used in the refusal test, the first one refused.
    const QByteArray last = QByteArray::number(1 + ImportLimits::kMaxProductRows);
    const TextRows rows = readBook(
        XlsxBook{.rows = "<row r=\"" + last + "\">" + inlineCell("B" + last, "último") + "</row>"}
            .zip());
    // Fatal on a mismatch, since constLast and constFirst need a list that is not empty.
    ASSERT_EQ(rows.size(), 1 + ImportLimits::kMaxProductRows);
    EXPECT_EQ(rows.constLast().at(1), QStringLiteral("último"));
    EXPECT_TRUE(rows.constFirst().isEmpty());
}

TEST(XlsxReader, RefusesWhatItCannotReadWithASentenceAndLittleMemory) {
    const QByteArray good = XlsxBook{.rows = "<row>" + inlineCell("A1", "Café") + "</row>"}.zip();
    // Stored as it is, so that a changed byte leaves the XML whole and only
    // the checksum tells.
    const auto damaged = [](const QByteArray& trailing) {
        // `trailing` goes after the closing worksheet tag. With 256 KiB of spaces there, the XML
        // is complete long before the end of the part, where the checksum can be compared, so the
        // reader has to go on to the end.
        const QList<XlsxPart> parts = XlsxFixture::with(
            XlsxBook{}.parts(), QStringLiteral("xl/worksheets/sheet1.xml"),
            XlsxFixture::worksheet("<row>" + inlineCell("A1", "Café") + "</row>") + trailing);
        // The replacement has the same length, so the offsets and sizes in the zip still hold,
        // while the recorded checksum is that of the text before the change.
        return XlsxFixture::zipOf(parts, true).replace("Caf", "Kaf");
    };
    const QByteArray fullSheet =
        XlsxFixture::worksheet("<row r=\"1\">" + inlineCell("A1", "nombre") + "</row>");
    const QByteArray pastTheLimit = QByteArray::number(2 + ImportLimits::kMaxProductRows);
    // The head leaves row 1 open after a complete cell and the tail closes it, so the spaces in
    // between are harmless XML and the sheet stays well formed at any length.
    const QByteArray sheetHead = "<worksheet><sheetData><row r=\"1\">" + inlineCell("A1", "x");
    const QByteArray sheetTail = "</row></sheetData></worksheet>";
    constexpr int kMiB = 1024 * 1024;
    const QByteArray spaces(kMiB, ' ');

    // The sentences tell apart how far a file gets: the container, its parts, or the XML inside.
    // The cut sheet keeps `<c r` in a sound zip, so it counts as damaged XML and not as a bad zip.
    // The document type is refused although its entity is just ten letters. The long sheets share
    // head, fill and tail: 1024 copies are too large, 150 copies hold too long a run of spaces,
    // and 1024 copies declared as 1024 bytes contradict their own zip.
    const struct {
        const char* label;
        QByteArray bytes;
        QString sentence;
    } cases[] = {
        {"an old .xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, 'x'),
         QStringLiteral("Los archivos .xls viejos no se pueden leer: guardalo como .xlsx o CSV.")},
        {"not a zip", "hola", XlsxReader::notXlsxSentence()},
        {"a zip cut in half", good.left(good.size() / 2), XlsxReader::notXlsxSentence()},
        {"a part whose data does not match its checksum", damaged({}),
         XlsxReader::notXlsxSentence()},
        {"a long part whose data does not match its checksum, damaged before its end",
         damaged(QByteArray(256 * 1024, ' ')), XlsxReader::notXlsxSentence()},
        {"a zip without a workbook",
         XlsxFixture::zipOf({{QStringLiteral("hola.txt"), QByteArray("hola")}}),
         XlsxReader::missingSheetSentence()},
        {"a workbook whose first sheet's part is missing",
         XlsxFixture::zipOf(
             XlsxFixture::with(XlsxBook{}.parts(), QStringLiteral("xl/worksheets/sheet1.xml"), {})),
         XlsxReader::missingSheetSentence()},
        {"a sheet cut mid-tag",
         XlsxFixture::zipOf(XlsxFixture::with(XlsxBook{}.parts(),
                                              QStringLiteral("xl/worksheets/sheet1.xml"),
                                              fullSheet.left(fullSheet.indexOf("<c r=") + 4))),
         XlsxReader::damagedSentence()},
        {"shared strings that are not well formed",
         XlsxBook{.rows = "<row><c t=\"s\"><v>0</v></c></row>", .sharedStrings = "<si><t>x</si>"}
             .zip(),
         XlsxReader::damagedSentence()},
        {"a shared string the table lacks",
         XlsxBook{.rows = "<row><c t=\"s\"><v>1</v></c></row>",
                  .sharedStrings = "<si><t>x</t></si>"}
             .zip(),
         XlsxReader::damagedSentence()},
        {"a sheet with a document type and its entities",
         XlsxFixture::zipOf(XlsxFixture::with(
             XlsxBook{}.parts(), QStringLiteral("xl/worksheets/sheet1.xml"),
             QByteArray("<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">]><worksheet><sheetData>"
                        "<row><c t=\"inlineStr\"><is><t>&a;</t></is></c></row>"
                        "</sheetData></worksheet>"))),
         XlsxReader::damagedSentence()},
        {"a cell past column XFD",
         XlsxBook{.rows = "<row>" + inlineCell("XFE1", "x") + "</row>"}.zip(),
         XlsxReader::damagedSentence()},
        {"a product row past the limit",
         XlsxBook{.rows = "<row r=\"1\">" + inlineCell("A1", "nombre") + "</row><row r=\"" +
                          pastTheLimit + "\">" + inlineCell("A" + pastTheLimit, "x") + "</row>"}
             .zip(),
         ImportLimits::tooManyRowsSentence()},
        {"a sheet that inflates to 1 GB",
         XlsxFixture::withLongSheet(sheetHead, spaces, 1024, sheetTail),
         XlsxReader::tooLargeSentence()},
        {"a sheet whose spaces run on for 150 MB",
         XlsxFixture::withLongSheet(sheetHead, spaces, 150, sheetTail),
         XlsxReader::damagedSentence()},
        {"a sheet of 1 GB that declares 1 KB",
         XlsxFixture::withLongSheet(sheetHead, spaces, 1024, sheetTail, 1024),
         XlsxReader::notXlsxSentence()},
    };
    for (const auto& c : cases) {
        // The peak is reset for each case, or the growth of an earlier one could hide that of a
        // later one. The table's bytes already exist by now, so they belong to the starting value.
        ProcessMemory::resetPeak();
        const qint64 before = ProcessMemory::peakMiB();
        // Compared as std::string because GoogleTest prints those as readable text when they
        // differ.
        EXPECT_EQ(messageOf([&] { readBook(c.bytes); }).toStdString(), c.sentence.toStdString())
            << c.label;
        EXPECT_LT(ProcessMemory::peakMiB() - before, kMemoryGrowthCeilingMiB) << c.label;
    }
}

// What Debian's python3-openpyxl writes, an xlsx writer of its own.
TEST(XlsxReader, ReadsWhatOpenpyxlWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(QStringLiteral("write.py"));
    const QString book = dir.filePath(QStringLiteral("productos.xlsx"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // openpyxl stores the formula `=C2*2` without a cached value, so H2 is missing from the
    // expected rows. Row 3 is skipped by writing straight to A4 and must come back empty. The
    // second sheet is there to be ignored.
    file.write(R"(import datetime, sys
import openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Productos"
sheet.append(["nombre", "codigo", "costo", "precio", "fecha", "hora", "exento", "total"])
sheet.append(["Café molido", 7501055300075, 110.0, 12.5, datetime.date(2026, 3, 5),
              datetime.datetime(2026, 3, 5, 14, 30, 15), True, "=C2*2"])
sheet["A4"] = "Azúcar"
sheet["Z4"] = "lejos"
book.create_sheet("Otra")["A1"] = "otra hoja"
book.save(sys.argv[1])
)");
    // Closing flushes the script to disk before Python opens it.
    file.close();
    QProcess process;
    process.start(debianPython(), {script, book});
    // False if Python does not start or takes more than 30 seconds; the exit code means something
    // only after it has finished.
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile written(book);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));

    const TextRows rows = readBook(written.readAll());

    // The outer parentheses keep the commas of the braced list from splitting it into several
    // macro arguments.
    EXPECT_EQ(linesOf(rows),
              (std::vector<std::string>{
                  "A1=nombre, B1=codigo, C1=costo, D1=precio, E1=fecha, F1=hora, G1=exento, "
                  "H1=total",
                  "A2=Café molido, B2=7501055300075, C2=110, D2=12.5, E2=2026-03-05, "
                  "F2=2026-03-05 14:30:15, G2=true",
                  "", "A4=Azúcar, Z4=lejos"}));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows.at(2).isEmpty());
}

}  // namespace
