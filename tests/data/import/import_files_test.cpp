/*
 * Runs whole CSV and xlsx files through ProductImporter, which turns the bytes into rows and then
 * writes the products to a temporary company. A row with an overlong cell is refused alone, while
 * a file past a bound or in the wrong shape is refused whole, with a sentence and without a change
 * in the table counts. Other tests check how cells are read and that just the columns named by the
 * header are kept. Two tests also limit how far the peak of memory may rise during the work.
 */
#include "import_files_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/import/csv_reader.h"
#include "data/import/import_limits.h"
#include "data/import/product_importer.h"
#include "data/import/xlsx_fixture.h"
#include "data/import/xlsx_reader.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"
#include "support/process_memory.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace {

using Cells = ImportFilesFixture::Cells;

// Reads and imports in one step, so a file refused while it is read never gets as far as
// importProducts.
ImportResult importBytes(ImportFilesFixture& f, const QByteArray& bytes, const QString& extension) {
    return ProductImporter(f.company.db(), QStringLiteral("Ana"))
        .importProducts(ProductImporter::readRows(bytes, extension));
}

// Sorted as text, so the expected lists do not depend on the order of the repository;
// 7501055300075 therefore comes before 789.
QStringList codesOf(const QList<Product>& products) {
    QStringList codes;
    for (const Product& product : products)
        codes << product.code;
    codes.sort();
    return codes;
}

// A cell of 17 MB among good rows: only its row is refused, before anything
// of it goes to the database (a register would send it to its principal).
// A cell of Excel holds at most 32,767 characters.
ON_BOTH_EXECUTORS(ImportFilesLongCell);

TEST_P(ImportFilesLongCell, RefusesOnlyTheRowOfTheLongCell) {
    for (const auto& [extension, length] :
         {std::pair{"csv", 17 * 1024 * 1024}, std::pair{"xlsx", 32767}}) {
        SCOPED_TRACE(extension);
        const Cells cells = {{"nombre", "codigo", "precio"},
                             {"Clavo", "L1", "2"},
                             {QString(length, u'x'), "L2", "3"},
                             {"Tuerca", "L3", "4"}};
        ImportFilesFixture f;
        // The extension is a plain C string here. Comparing it with a string_view compares the
        // characters, where two pointers would be compared by address.
        const QByteArray bytes = extension == std::string_view("csv")
                                     ? ImportFilesFixture::csvOf(cells)
                                     : ImportFilesFixture::xlsxOf(cells);
        const TextRows rows = ProductImporter::readRows(bytes, extension);
        // The refused row keeps its place, without cells, so that later rows keep their numbers:
        // index 2 is the third row of the file, reported as "Fila 3".
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows.at(2).refusal(), ImportLimits::longCellSentence(0));
        EXPECT_TRUE(rows.at(2).cells().isEmpty());
        EXPECT_EQ(rows.at(3).at(0), "Tuerca");

        const ImportResult result = importBytes(f, bytes, extension);
        // The rows before and after the refused one both go in, so one bad row neither stops the
        // import nor undoes it.
        EXPECT_EQ(result.created, 2);
        EXPECT_EQ(result.errors,
                  QStringList{QStringLiteral("Fila 3: ") + ImportLimits::longCellSentence(0)});
        EXPECT_EQ(codesOf(ProductRepository().all()), (QStringList{"L1", "L3"}));
    }
}

TEST(ImportFilesBounds, AFileOverABoundIsRefusedWithItsSentenceAndNothingIsWritten) {
    const QByteArray header = "nombre,codigo\n";
    QByteArray wideLine = "Clavo,1";
    // The line starts with 2 cells, the commas bring it to exactly kMaxColumns, and the final ",x"
    // adds the one too many.
    wideLine += QByteArray(ImportLimits::kMaxColumns - 2, ',') + ",x\n";
    // Empty cells count as the file spells them out: lines of 1,000 commas.
    QByteArray manyCells = header;
    // A thousand commas make 1,001 cells, and with the line end the line is 1,001 bytes long. That
    // lets the loop below use the size in bytes as its count of cells, near enough with so short a
    // header.
    const QByteArray commas = QByteArray(1000, ',') + '\n';
    while (manyCells.size() <= ImportLimits::kMaxCells)
        manyCells += commas;
    // One shared string of 4,000 characters named by enough rows to pass the
    // bound on text; the workbook itself is small.
    QByteArray sharedRows =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\" t=\"s\"><v>1</v></c></row>";
    // The quotient is rounded down, so the sum allows for the header row and for one use more than
    // fits. With a bound of 10,000, for example, it gives 4: rows 2 to 4 name the string three
    // times, which is 12,000 characters.
    const qint64 namedRows = ImportLimits::kMaxTextBytes / 4000 + 2;
    for (qint64 row = 2; row <= namedRows; ++row) {
        const QByteArray number = QByteArray::number(row);
        // Index 2 is the long string, stored once in the workbook but counted for each row that
        // names it. Column B gives every row a code of its own.
        sharedRows += "<row r=\"" + number + "\"><c r=\"A" + number + "\" t=\"s\"><v>2</v></c>" +
                      "<c r=\"B" + number + "\"><v>" + number + "</v></c></row>";
    }
    const QByteArray textBook =
        XlsxBook{.rows = sharedRows,
                 .sharedStrings = "<si><t>nombre</t></si><si><t>codigo</t></si><si><t>" +
                                  QByteArray(4000, 'a') + "</t></si>"}
            .zip();
    // The single cell names just the first string, so here it is the table of strings that passes
    // the bound and not the text of the rows.
    const QByteArray bigSharedStrings =
        XlsxBook{.rows = "<row><c t=\"s\"><v>0</v></c></row>",
                 .sharedStrings =
                     [] {
                         QByteArray strings;
                         const QByteArray one = "<si><t>" + QByteArray(1 << 20, 'b') + "</t></si>";
                         // Each string holds 1 MiB, and the count runs from 0 up to and including
                         // the bound in whole MiB, so the total is past the bound even if that
                         // division leaves a remainder.
                         for (qint64 i = 0; i <= ImportLimits::kMaxTextBytes >> 20; ++i)
                             strings += one;
                         return strings;
                     }()}
            .zip();

    const struct {
        const char* label;
        QByteArray bytes;
        QString extension;
        QString sentence;
    } cases[] = {
        {"a row of more columns than a sheet has", header + wideLine, "csv",
         ImportLimits::tooManyColumnsSentence()},
        {"more cells than 200,000 rows of 120 columns", manyCells, "csv",
         ImportLimits::tooManyCellsSentence()},
        {"rows that name one long shared string", textBook, "xlsx",
         ImportLimits::tooMuchTextSentence()},
        {"a table of shared strings past the bound on text", bigSharedStrings, "xlsx",
         ImportLimits::tooMuchTextSentence()},
    };
    ImportFilesFixture f;
    // One product goes in beforehand, so the counts to compare are not all zero and a refusal that
    // wiped existing rows would be noticed too.
    importBytes(f, ImportFilesFixture::csvOf({{"nombre", "codigo"}, {"Antes", "0"}}), "csv");
    const ImportFilesFixture::Counts before = f.counts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The bytes of every case exist by now. Resetting the peak here leaves their making out of
        // the measure, and the 200 MiB below limit what the import itself adds.
        ProcessMemory::resetPeak();
        const qint64 peak = ProcessMemory::peakMiB();
        EXPECT_EQ(messageOf([&] { importBytes(f, c.bytes, c.extension); }), c.sentence);
        EXPECT_LT(ProcessMemory::peakMiB() - peak, 200);
        // Checked after each case, so a failure points to the file that wrote something.
        EXPECT_TRUE(f.counts() == before);
    }
}

// Shops put a title above the header, or keep the list on another sheet.
TEST(ImportFilesShape, AFileInTheWrongShapeIsRefusedWithWhatToDoAndNothingIsWritten) {
    // Used below under both extensions. Named .xlsx it must get the same sentence, so the file has
    // to be recognised by its content and not by its name.
    const QByteArray ods = XlsxFixture::zipOf(
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
         {QStringLiteral("content.xml"), "<office:document-content/>"},
         {QStringLiteral("META-INF/manifest.xml"), "<manifest:manifest/>"}});
    const QString odsSentence = XlsxReader::openDocumentSentence();
    // The numbers in the sentences are rows of the sheet named. In openpyxl an append of an empty
    // list, or of None values, still takes up a row: after A1 and one such append the header
    // stands on row 3, and on the sheet Productos of the fourth case on row 2.
    const struct {
        const char* label;
        QByteArray bytes;
        QString extension;
        QString sentence;
    } cases[] = {
        {"a CSV with the header on row 3",
         "Lista de precios 2026,,\n,,\nnombre,codigo,precio\nClavo,1,2\n", "csv",
         CsvReader::lowHeaderSentence(3)},
        {"a workbook with the header on row 3",
         ImportFilesFixture::xlsxBy("sheet.title = 'Precios'\n"
                                    "sheet['A1'] = 'Ferretería El Tornillo'\n"
                                    "sheet.append([])\n"
                                    "sheet.append(['Nombre', 'Codigo', 'Precio'])\n"
                                    "sheet.append(['Clavo', '1', 2])\n"),
         "xlsx", XlsxReader::lowHeaderSentence(3, "Precios")},
        {"a workbook with the products on its second sheet",
         ImportFilesFixture::xlsxBy("sheet.title = 'Notas'\n"
                                    "sheet['A1'] = 'Precios de marzo'\n"
                                    "other = book.create_sheet('Productos')\n"
                                    "other.append(['nombre', 'codigo'])\n"
                                    "other.append(['Clavo', '1'])\n"),
         "xlsx", XlsxReader::lowHeaderSentence(1, "Productos")},
        {"a workbook whose first sheet is empty",
         ImportFilesFixture::xlsxBy("book.create_sheet('Lista').append([])\n"
                                    "book.create_sheet('Productos').append([None, None])\n"
                                    "book['Productos'].append(['sku', 'producto'])\n"),
         "xlsx", XlsxReader::lowHeaderSentence(2, "Productos")},
        {"an .ods file", ods, "ods", odsSentence},
        {"an .ods file named .xlsx", ods, "xlsx", odsSentence},
    };
    ImportFilesFixture f;
    importBytes(f, ImportFilesFixture::csvOf({{"nombre", "codigo"}, {"Antes", "0"}}), "csv");
    const ImportFilesFixture::Counts before = f.counts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(messageOf([&] { importBytes(f, c.bytes, c.extension); }), c.sentence);
        EXPECT_TRUE(f.counts() == before);
    }
    // The expected sentences above come from the readers themselves, so the advice that matters to
    // the shop is checked here as literal text.
    EXPECT_TRUE(odsSentence.contains(QStringLiteral("guardalo como .xlsx")));
    EXPECT_TRUE(XlsxReader::lowHeaderSentence(3, "Hoja1")
                    .contains(QStringLiteral("la primera fila de la primera hoja")));
}

// A header that only lacks a column is told so, even with a lower row that
// happens to hold the words, once past the rows a title takes.
TEST(ImportFilesShape, AFirstRowWithoutTheColumnsIsToldWhatItLacks) {
    // The accent keeps "Código" from being taken for the code column. The message names both
    // required columns although "nombre" is there.
    Cells cells = {{"nombre", "Código"}};
    // With 60 rows between, the lower row that holds both words is row 62 of the file.
    for (int i = 0; i < 60; ++i)
        cells << QStringList{"Clavo", "1"};
    cells << QStringList{"nombre", "codigo"};
    for (const QString extension : {"csv", "xlsx"}) {
        SCOPED_TRACE(extension.toStdString());
        ImportFilesFixture f;
        const QByteArray bytes = extension == u"csv" ? ImportFilesFixture::csvOf(cells)
                                                     : ImportFilesFixture::xlsxOf(cells);
        // Nothing is thrown in this case: the import returns a result whose errors hold the one
        // sentence.
        const ImportResult result = importBytes(f, bytes, extension);
        EXPECT_EQ(result.errors,
                  QStringList{"Faltan columnas obligatorias: \"nombre\" y \"codigo\". Revisá los "
                              "encabezados."});
        EXPECT_EQ(f.counts().products, 0);
    }
}

// A code column formatted "00000" shows 456 as 00456: the workbook gives
// what its CSV would.
TEST(ImportFilesCells, ACodeIsReadAsItsCellShowsIt) {
    // Row 1 is the header, so the formats fall on Clavo and Tuerca in rows 2 and 3 and on Arandela
    // in row 4. The format of five digits pads 456 to 00456, leaves the code of thirteen digits
    // whole, and the text format "@" leaves 789 as it is.
    const QByteArray book = ImportFilesFixture::xlsxBy(
        "sheet.append(['nombre', 'codigo', 'precio', 'stock'])\n"
        "sheet.append(['Clavo', 456, 12.5, 3])\n"
        "sheet.append(['Tuerca', 7501055300075, 8.125, 0])\n"
        "sheet.append(['Arandela', 789, 0.1, 2])\n"
        "for row in (2, 3):\n"
        "    sheet.cell(row=row, column=2).number_format = '00000'\n"
        "    sheet.cell(row=row, column=3).number_format = '00000'\n"
        "sheet.cell(row=4, column=2).number_format = '@'\n"
        "sheet.cell(row=2, column=4).number_format = '0.00'\n");
    ImportFilesFixture f;
    const ImportResult result = importBytes(f, book, "xlsx");
    EXPECT_EQ(result.created, 3);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join('\n').toStdString();
    // The code must keep its leading zeros on the way into the database, not just in the rows
    // read.
    EXPECT_EQ(codesOf(ProductRepository().all()), (QStringList{"00456", "7501055300075", "789"}));
    const TextRows rows = ProductImporter::readRows(book, "xlsx");
    // A fraction keeps its exact value whatever the format rounds it to.
    EXPECT_EQ(rows.at(1).at(2), "12.5");
    EXPECT_EQ(rows.at(2).at(2), "8.125");
    // The stock cell is formatted with two decimals and would show 3.00, yet a whole number is
    // read without them.
    EXPECT_EQ(rows.at(1).at(3), "3");
}

// The header names the columns kept: a wide export costs its product columns.
TEST(ImportFilesColumns, OnlyTheColumnsTheHeaderNamesAreKept) {
    // The product columns are scattered among 120, with other columns before, between and after
    // them, so keeping the first few would not pass.
    QStringList header;
    for (int column = 0; column < 120; ++column)
        header << QStringLiteral("extra%1").arg(column);
    header[3] = "nombre";
    header[7] = "codigo";
    header[9] = "precio";
    header[11] = "precio";  // the leftmost one serves
    Cells cells = {header};
    for (int row = 1; row <= 50; ++row) {
        // Column 11 is the second one headed "precio" and holds a "z" in these rows, so taking the
        // price from it would not give the values expected below.
        QStringList line(120, QStringLiteral("z"));
        line[3] = QStringLiteral("Producto %1").arg(row);
        line[7] = QStringLiteral("P%1").arg(row);
        line[9] = QStringLiteral("%1.25").arg(row);
        cells << line;
    }
    for (const QString extension : {"csv", "xlsx"}) {
        SCOPED_TRACE(extension.toStdString());
        const TextRows rows =
            ProductImporter::readRows(extension == u"csv" ? ImportFilesFixture::csvOf(cells)
                                                          : ImportFilesFixture::xlsxOf(cells),
                                      extension);
        ASSERT_EQ(rows.size(), 51);
        for (const TextRow& row : rows) {
            QList<int> columns;
            for (const TextRow::Cell& cell : row.cells())
                columns << cell.column;
            // Cells keep the column they had in the file and are not numbered anew. This holds for
            // the header row as well, and the repeated column 11 is dropped.
            EXPECT_EQ(columns, (QList<int>{3, 7, 9}));
        }
        // Index 0 is the header, so index 50 is the fiftieth product; its price is asked for by
        // its column in the file, 9.
        EXPECT_EQ(rows.at(50).at(9), "50.25");
        ImportFilesFixture f;
        const ImportResult result =
            ProductImporter(f.company.db(), QStringLiteral("Ana")).importProducts(rows);
        EXPECT_EQ(result.created, 50);
        // 50.25 has an exact binary form, so the price can be compared without a tolerance.
        EXPECT_EQ(ProductRepository().findByCode("P50")->price, 50.25);
    }
}

// The largest CSV a shop may bring, 200,000 rows of 120 one-letter cells,
// read whole: its product columns cost a few bytes a row.
TEST(ImportFilesColumns, TheLargestWideCsvReadsInLittleMemory) {
    // The three product columns and the 117 added in the loop make 120. A line then takes 5 + 117
    // times 2, or 239 bytes, and 240 with its line end, so 200,000 of them come to 48 million
    // bytes.
    QByteArray header = "nombre,codigo,precio";
    QByteArray line = "a,b,1";
    for (int column = 3; column < 120; ++column) {
        header += ",x" + QByteArray::number(column);
        line += ",z";
    }
    QByteArray bytes = header + '\n';
    // Reserved in one go, so that the text does not grow by repeated copying; the 1 added to the
    // line's size is its line end.
    bytes.reserve(bytes.size() + qsizetype(ImportLimits::kMaxProductRows) * (line.size() + 1));
    for (int row = 0; row < ImportLimits::kMaxProductRows; ++row)
        bytes += line + '\n';
    ProcessMemory::resetPeak();
    // The file's own bytes are already in memory at this point, so the limit of 100 MiB applies to
    // what reading adds to them.
    const qint64 before = ProcessMemory::peakMiB();
    const TextRows rows = ProductImporter::readRows(bytes, "csv");
    EXPECT_LT(ProcessMemory::peakMiB() - before, 100);
    ASSERT_EQ(rows.size(), 1 + ImportLimits::kMaxProductRows);
    // The last row is there with its three product cells, which shows that the file was read to
    // the end and the other 117 columns were left out.
    EXPECT_EQ(rows.constLast().cells().size(), 3);
}

}  // namespace
