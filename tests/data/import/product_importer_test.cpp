/*
 * Runs whole product files through the importer and checks the outcome of each, from its headings
 * to the stored products. fileCases is one table of small files with the counts, errors and
 * products expected; it is written out once as CSV and once as a workbook, and both must give the
 * same result. Files that cannot be read at all throw from readRows and must leave the database as
 * it was. The last test takes the importer's own CSV template, checks its bytes, has Python read
 * it and then imports it.
 */
#include "import_files_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/import/csv_reader.h"
#include "data/import/import_limits.h"
#include "data/import/product_importer.h"
#include "db/app_exec.h"
#include "support/message_of.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Cells = ImportFilesFixture::Cells;

// The sentence names both columns even when one of them is present: a file with nombre and Código
// gets it as well.
const QString kMissingColumns = QStringLiteral(
    "Faltan columnas obligatorias: \"nombre\" y \"codigo\". Revisá los encabezados.");

// The extension selects how the bytes are read. readRows runs first, so a file it rejects throws
// before importProducts has started.
ImportResult importBytes(ImportFilesFixture& f, const QByteArray& bytes, const QString& extension) {
    return ProductImporter(f.company.db(), QStringLiteral("Ana"))
        .importProducts(ProductImporter::readRows(bytes, extension));
}

Product productOf(const QString& code) {
    const std::optional<Product> found = ProductRepository().findByCode(code);
    if (!found)
        throw std::runtime_error("no product " + code.toStdString());
    return *found;
}

QList<ProductVariant> variantsOf(const QString& code) {
    return ProductRepository().variants(*productOf(code).id);
}

// A table imported into a fresh company and what must come of it. The errors are compared as a
// whole list, so their order and wording count.
struct FileCase {
    const char* label;
    Cells rows;
    int created;
    int updated;
    int variants;
    QStringList errors;
    // Looks further into the stored products. The default does nothing, so the test can call it
    // for each case without asking whether there is one.
    std::function<void()> check = [] {};
};

// Headings match without regard to case, outer blanks or a blank in place of the underscore, but
// an accent makes Código unknown. Of two price columns the leftmost counts, 40 and not 50. A blank
// row is skipped without an error yet keeps its number, so the row after row 6 is reported as 7. A
// header alone is a valid file with nothing to import, while a file without any row gives an error
// in the result and no exception.
QList<FileCase> fileCases() {
    return {
        {"an accented header names nothing",
         {{"nombre", "Código"}, {"Café", "1"}},
         0,
         0,
         0,
         {kMissingColumns}},
        {"semicolons make one column",
         {{"nombre;codigo;precio"}, {"Café;1;20"}},
         0,
         0,
         0,
         {kMissingColumns}},
        {"a padded upper-case header",
         {{"nombre", "codigo", " PRECIO_VENTA "}, {"A", "1", "20"}},
         1,
         0,
         0,
         {},
         [] { EXPECT_EQ(productOf("1").price, 20); }},
        {"a header with a blank",
         {{"Precio Venta", "nombre", "codigo"}, {"30", "B", "2"}},
         1,
         0,
         0,
         {},
         [] { EXPECT_EQ(productOf("2").price, 30); }},
        {"the leftmost price column",
         {{"nombre", "codigo", "price", "precio"}, {"C", "3", "40", "50"}},
         1,
         0,
         0,
         {},
         [] { EXPECT_EQ(productOf("3").price, 40); }},
        {"numbers",
         {{"nombre", "codigo", "precio"},
          {"A", "n1", "L 1,250.00"},
          {"B", "n2", "l 20"},
          {"C", "n3", "12,50"},
          {"D", "n4", ""},
          {"E", "n5", "nan"},
          {"F", "n6", "inf"},
          {"G", "n7", "1,250.50"},
          {"H", "n8", "$ 7.25"}},
         4,
         0,
         0,
         {"Fila 5 (D): falta el precio: un producto nuevo necesita su precio.",
          "Fila 6 (E): el precio «nan»: Escribí el monto sólo con números, como 150.50.",
          "Fila 7 (F): el precio «inf»: Escribí el monto sólo con números, como 150.50.",
          "Fila 9 (H): el precio «$ 7.25»: Escribí el monto sólo con números, como 150.50."},
         [] {
             // The four rows that were written; the empty price, nan, inf and the one with a
             // dollar sign are in the errors above.
             const QList<std::pair<QString, double>> prices = {
                 {"n1", 1250}, {"n2", 20}, {"n3", 12.5}, {"n7", 1250.5}};
             for (const auto& [code, price] : prices)
                 EXPECT_EQ(productOf(code).price, price) << code.toStdString();
         }},
        {"exempt cells",
         {{"nombre", "codigo", "exento", "precio"},
          {"A", "e1", "Sí", "1"},
          {"B", "e2", " X ", "1"},
          {"C", "e3", "TRUE", "1"},
          {"D", "e4", "1", "1"},
          {"E", "e5", "no", "1"},
          {"F", "e6", "0", "1"},
          {"G", "e7", "n", "1"},
          {"H", "e8", "", "1"}},
         8,
         0,
         0,
         {},
         [] {
             // The first four cells mean exempt: Sí, an X with blanks around it, TRUE and 1. The
             // other four, no, 0, n and an empty cell, do not.
             for (int i = 1; i <= 8; ++i)
                 EXPECT_EQ(productOf(QStringLiteral("e%1").arg(i)).exempt, i <= 4) << i;
         }},
        {"a row without its code, a blank row",
         {{"nombre", "codigo", "precio"},
          {"A", "1", "5"},
          {"B", "2", "5"},
          {"C", "3", "5"},
          {"Sin código", "", "5"},
          {"", "", ""},
          {"", "solo-codigo", "5"}},
         3,
         0,
         0,
         {"Fila 5: falta el nombre o el código.", "Fila 7: falta el nombre o el código."}},
        {"a code twice",
         {{"nombre", "codigo", "precio"}, {"Primero", "77", "10"}, {"Segundo", "77", "12"}},
         1,
         0,
         0,
         {"Fila 3 (Segundo): el código «77» ya está en la fila 2 del archivo."},
         [] {
             EXPECT_EQ(productOf("77").name, "Primero");
             EXPECT_EQ(productOf("77").price, 10);
         }},
        {"variants",
         {{"nombre", "codigo", "precio", "tallas"},
          {"Camisa", "v1", "250", "S=4, M=7, L=5, XL=2"},
          {"Gorra", "v2", "90", "Rojo; Azul | Verde"},
          {"Faja", "v3", "40", "=5"}},
         3,
         0,
         7,
         {},
         [] {
             // Commas, semicolons and bars all separate variants. The shirt gives 4 and the cap 3,
             // which makes the 7 that the case expects.
             const QList<ProductVariant> shirt = variantsOf("v1");
             ASSERT_EQ(shirt.size(), 4);
             const QList<std::pair<QString, double>> sizes = {
                 {"S", 4}, {"M", 7}, {"L", 5}, {"XL", 2}};
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(shirt[i].name, sizes[i].first);
                 EXPECT_EQ(shirt[i].stock, sizes[i].second);
                 // The cell has no place for a variant's own price or code, so it takes the
                 // product's price and an empty code.
                 EXPECT_EQ(shirt[i].price, 250);
                 EXPECT_EQ(shirt[i].code, "");
             }
             const QList<ProductVariant> cap = variantsOf("v2");
             ASSERT_EQ(cap.size(), 3);
             EXPECT_EQ(cap[2].name, "Verde");
             // Verde has no equals sign after it, and a variant without a figure starts with no
             // stock.
             EXPECT_EQ(cap[2].stock, 0);
             // "=5" has a stock but no name, so it is left out without an error and the product is
             // still created.
             EXPECT_TRUE(variantsOf("v3").isEmpty());
         }},
        {"defaults of a new product",
         {{"codigo", "nombre", "categoria", "unidad", "precio"}, {"d1", "Tuerca", "", "", "3"}},
         1,
         0,
         0,
         {},
         [] {
             // Empty cells for the category and the unit are filled with these two, as the
             // headings were given but nothing was written under them.
             EXPECT_EQ(productOf("d1").category, "General");
             EXPECT_EQ(productOf("d1").unit, "Unidad");
         }},
        {"a header alone", {{"nombre", "codigo"}}, 0, 0, 0, {}},
        {"an empty file", {}, 0, 0, 0, {"El archivo está vacío."}},
    };
}

// The same table read from a CSV file and from a workbook written by openpyxl.
class ProductImportFiles : public ::testing::TestWithParam<std::string> {};

TEST_P(ProductImportFiles, EachFileGivesItsOutcome) {
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.label);
        // A company for each case, because several use the same code, such as 1, and would
        // otherwise update each other's products. It has to live until check has run, as that
        // reads the products back.
        ImportFilesFixture f;
        const QByteArray bytes = GetParam() == "csv" ? ImportFilesFixture::csvOf(c.rows)
                                                     : ImportFilesFixture::xlsxOf(c.rows);
        const ImportResult result = importBytes(f, bytes, QString::fromStdString(GetParam()));
        EXPECT_EQ(result.created, c.created);
        EXPECT_EQ(result.updated, c.updated);
        EXPECT_EQ(result.variants, c.variants);
        EXPECT_EQ(result.errors, c.errors);
        c.check();
    }
}

// Names the runs after their format, so a failure shows whether the CSV or the workbook gave it.
INSTANTIATE_TEST_SUITE_P(Kinds, ProductImportFiles, ::testing::Values("csv", "xlsx"),
                         [](const auto& info) { return info.param; });

TEST(ProductImportRefusals, AFileThatCannotBeReadChangesNothing) {
    QByteArray manyRows = "nombre,codigo\n";
    // The loop includes its upper bound, so it adds one row more than the limit allows.
    for (int i = 0; i <= ImportLimits::kMaxProductRows; ++i)
        manyRows += "P,";
    manyRows.replace(",", ",1\n");
    const struct {
        const char* label;
        QByteArray bytes;
        QString extension;
        QString sentence;
    } cases[] = {
        {"Latin-1 text", "nombre,codigo\nCaf\xe9,1\n", "csv", CsvReader::notUtf8Sentence()},
        {"a quote never closed", "nombre,codigo\nA,1\n\"B,2\nC,3\n", "csv",
         CsvReader::openQuoteSentence(3)},
        {"more rows than a catalogue holds", manyRows, "csv", ImportLimits::tooManyRowsSentence()},
        {"more than 50 MB", QByteArray(ImportLimits::kMaxFileBytes + 1, 'a'), "txt",
         ImportLimits::fileTooLargeSentence()},
        {"an old .xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(512, 'x'),
         "xls", "Los archivos .xls viejos no se pueden leer: guardalo como .xlsx o CSV."},
    };
    ImportFilesFixture f;
    // One product with a variant is stored first, so that a failed import which cleared or
    // replaced data would be noticed as well as one that added some.
    importBytes(f,
                ImportFilesFixture::csvOf(
                    {{"nombre", "codigo", "tallas", "precio"}, {"Antes", "0", "S=1", "5"}}),
                "csv");
    const ImportFilesFixture::Counts before = f.counts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(messageOf([&] { importBytes(f, c.bytes, c.extension); }), c.sentence);
        // Checked after each case, since they all share one company and a change would otherwise
        // be blamed on a later file.
        EXPECT_TRUE(f.counts() == before);
    }
}

TEST(ProductImportTemplate, IsUtf8WithMarkCrLfAndImportsCleanly) {
    const QByteArray bytes = ProductImporter::csvTemplate();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Skips the three bytes of the UTF-8 mark. The header, five examples and the empty piece after
    // the last line break make 7.
    const QList<QByteArray> lines = bytes.mid(3).split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines.last().isEmpty());
    // The split removed the line feeds, so each line must still end in its carriage return.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;

    QTemporaryDir dir;
    const QString path = dir.filePath(ProductImporter::kTemplateFileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before Python opens the file, so that all the bytes have reached the disk.
    file.close();
    QProcess python;
    // A second CSV reader, independent of the importer's, must agree on the shape of the file. Its
    // utf-8-sig encoding takes off the mark, which would otherwise stick to the first heading. The
    // test needs python3 on the path.
    python.start("python3",
                 {"-c",
                  "import csv,sys\n"
                  "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
                  "print(len(rows), sorted(set(len(r) for r in rows)))",
                  path});
    ASSERT_TRUE(python.waitForFinished(30000));
    // Six rows, and a set holding the single width 17: no row has a cell too many or too few.
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), "6 [17]");

    ImportFilesFixture f;
    // The same bytes then go through the importer, whose five products match the six lines less
    // the header.
    const ImportResult result = importBytes(f, bytes, "csv");
    EXPECT_EQ(result.created, 5);
    EXPECT_EQ(result.variants, 4);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join("\n").toStdString();
    EXPECT_EQ(productOf("EJ-0001").name, "Filtro de aceite");
    EXPECT_TRUE(productOf("EJ-0004").exempt);
}

}  // namespace
