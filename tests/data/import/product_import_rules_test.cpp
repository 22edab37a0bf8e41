/*
 * Checks which product rows the importer accepts, how it reads their figures and what a refused
 * row leaves behind. Most tests build their rows in memory with textRows, so no file is parsed,
 * run them through importRows as the user Ana, and then compare the ImportResult, the stored
 * products and the table counts. Two tables drive the figure and refusal tests: readCases, and
 * refusedCases, which is tried once on new products and once on updates of a stored one. The last
 * test does parse a file, the importer's own template, against a company with sample products.
 */
#include "import_files_fixture.h"

#include "data/catalogue/brand_repository.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/import/product_importer.h"
#include "db/company_seeds.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The name and the code must stay first, because rowWith writes them at positions 0 and 1. It
// finds the other columns by their heading, so those may move.
const QStringList kHeader = {"nombre", "codigo",       "categoria", "marca",  "precio",   "costo",
                             "stock",  "stock_minimo", "precio2",   "desde2", "variantes"};

// A row of kHeader's columns: name, code and price, then `column` set to `cell`.
QStringList rowWith(const QString& name, const QString& column, const QString& cell) {
    // Cells not set below stay empty, so a case tries one column at a time. The column must be one
    // of kHeader's: indexOf gives -1 for any other, which is no valid position.
    QStringList cells(kHeader.size());
    cells[0] = name;
    cells[1] = name;
    // A new product needs a price, so each row starts with one. It is set before the case's own
    // cell so that a case on the price can replace it: with "precio" and "-35" the row ends with
    // -35, not 10.
    cells[kHeader.indexOf("precio")] = QStringLiteral("10");
    cells[kHeader.indexOf(column)] = cell;
    return cells;
}

// The header goes in as a row like the others, so it is row 1 and the data starts at row 2, which
// is the numbering the error messages use.
TextRows textRows(const QList<QStringList>& rows) {
    TextRows read;
    for (const QStringList& row : rows)
        read << TextRow::of(row);
    return read;
}

ImportResult importRows(AppDb& db, const TextRows& rows) {
    return ProductImporter(db, QStringLiteral("Ana")).importProducts(rows);
}

// Throws for a code that is not stored, so that the test fails naming the code instead of reading
// an empty optional.
Product stored(const QString& code) {
    const std::optional<Product> found = ProductRepository().findByCode(code);
    if (!found)
        throw std::runtime_error("no product " + code.toStdString());
    return *found;
}

// A figure as a shop writes it and what the product keeps.
struct ReadCase {
    const char* column;
    const char* cell;
    double stored;
    // Names the member that the column fills, so one loop can compare prices, costs, stocks and
    // quantities alike.
    double Product::*field;
};

// With both separators present the last one marks the decimals: 1.250,00 is 1250 and 1,250.50 is
// 1250.5. A separator that repeats can only group thousands, so 1.250.000 is 1250000. In 0,125 the
// three digits are read as decimals, since no thousands group follows a lone 0, and the price is
// kept with two of them, as 0.13. An empty cost is 0, while an empty price is among the refused
// cases.
const QList<ReadCase>& readCases() {
    static const QList<ReadCase> cases = {
        {"precio", "L. 345.00", 345, &Product::price},
        {"precio", "Lps 65.90", 65.9, &Product::price},
        {"precio", "Lps. 40", 40, &Product::price},
        {"precio", "lps40", 40, &Product::price},
        {"precio", "l 20", 20, &Product::price},
        {"precio", "L 1.250,00", 1250, &Product::price},
        {"precio", "L 980,00", 980, &Product::price},
        {"precio", "1,250.50", 1250.5, &Product::price},
        {"precio", "1,250,000", 1250000, &Product::price},
        {"precio", "1.250.000", 1250000, &Product::price},
        {"precio", "0,125", 0.13, &Product::price},
        {"precio", "38.3295", 38.33, &Product::price},
        {"precio", "0", 0, &Product::price},
        {"costo", "L 12,5", 12.5, &Product::cost},
        {"costo", "", 0, &Product::cost},
        {"stock", "3,5", 3.5, &Product::stock},
        {"stock", "1.250,75", 1250.75, &Product::stock},
        {"stock_minimo", "2", 2, &Product::minStock},
        {"precio2", "Lps 9,99", 9.99, &Product::price2},
        {"desde2", "6", 6, &Product::qty2},
    };
    return cases;
}

// A cell the product form would refuse and the reason listed for its row.
struct RefusedCase {
    const char* column;
    QString cell;
    // The text after the row number and name, compared to the letter, full stop included.
    QString reason;
};

// Messages about figures quote the cell as typed, currency sign included. A single separator with
// three digits after it, as in 1,250 or L 1.250, is refused rather than guessed, because it can
// mean 1250 or 1.25. Exponents are read as numbers and then meet the maximum, so 1e308 is too
// large, whereas nan and inf are not taken as numbers at all. One bad variant refuses the row,
// even beside a good S=4. The brand of 61 letters is one over its limit of 60.
const QList<RefusedCase>& refusedCases() {
    static const QList<RefusedCase> cases = {
        {"precio", "-35", "el precio «-35»: El monto no puede ser negativo."},
        {"precio", "-L 35.00", "el precio «-L 35.00»: El monto no puede ser negativo."},
        {"precio", "999999999",
         "el precio «999999999»: El monto no puede pasar de L 99,999,999.99."},
        {"precio", "1e308", "el precio «1e308»: El monto no puede pasar de L 99,999,999.99."},
        {"precio", "abc", "el precio «abc»: Escribí el monto sólo con números, como 150.50."},
        {"precio", "nan", "el precio «nan»: Escribí el monto sólo con números, como 150.50."},
        {"precio", "$ 7.25", "el precio «$ 7.25»: Escribí el monto sólo con números, como 150.50."},
        {"precio", "1,2.5", "el precio «1,2.5»: Escribí el monto sólo con números, como 150.50."},
        {"precio", "", "falta el precio: un producto nuevo necesita su precio."},
        {"precio", "1,250",
         "no se sabe si el precio «1,250» es 1250 o 1.25: escribilo sin separador de miles, como "
         "1250 o 1.25."},
        {"precio", "L 1.250",
         "no se sabe si el precio «L 1.250» es 1250 o 1.25: escribilo sin separador de miles, "
         "como 1250 o 1.25."},
        {"costo", "-1", "el costo «-1»: El monto no puede ser negativo."},
        {"stock", "-3", "la existencia «-3»: La existencia no puede ser negativa."},
        {"stock", "1e9", "la existencia «1e9»: La existencia no puede pasar de 99,999,999."},
        {"stock_minimo", "muchos",
         "la existencia mínima «muchos»: Escribí la existencia sólo con números, como 12."},
        {"precio2", "inf", "el precio 2 «inf»: Escribí el monto sólo con números, como 150.50."},
        {"desde2", "abc",
         "la cantidad del precio 2 «abc»: Escribí la cantidad sólo con números, como 2 o 1.5."},
        {"variantes", "S=4, M=abc",
         "la existencia de la variante «M» «abc»: Escribí la existencia sólo con números, como "
         "12."},
        {"variantes", "S=-1",
         "la existencia de la variante «S» «-1»: La existencia no puede ser "
         "negativa."},
        {"categoria", QStringLiteral("Jard\tín"),
         "La categoría tiene caracteres que no se pueden guardar."},
        {"marca", QString(61, u'x'), "La marca no puede pasar de 60 caracteres."},
    };
    return cases;
}

class ProductImportRules : public OnBothExecutors {
protected:
    // Without a condition the whole table is counted.
    qint64 count(const QString& table, const QString& condition = {}) {
        return f.countWhere(table, condition);
    }

    ImportFilesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ProductImportRules);

TEST_P(ProductImportRules, FiguresAreReadAsShopsWriteThem) {
    // Each case becomes a product of its own, B0, B1 and so on, so the index leads from the case
    // to what was stored. The codes have to differ, since a repeated one would be refused.
    QList<QStringList> rows = {kHeader};
    for (int i = 0; i < readCases().size(); ++i)
        rows << rowWith(QStringLiteral("B%1").arg(i), readCases()[i].column, readCases()[i].cell);
    const ImportResult result = importRows(f.company.db(), textRows(rows));
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join('\n').toStdString();
    EXPECT_EQ(result.created, readCases().size());
    for (int i = 0; i < readCases().size(); ++i) {
        const ReadCase& c = readCases()[i];
        SCOPED_TRACE(std::string(c.column) + " " + c.cell);
        // The doubles are compared exactly, so 0,125 must be rounded to the same double as the
        // literal 0.13 and not merely come close.
        EXPECT_EQ(stored(QStringLiteral("B%1").arg(i)).*c.field, c.stored);
    }
}

// Each refused row is listed with its number and reason and leaves nothing;
// the good rows around them are written once.
TEST_P(ProductImportRules, ARowTheFormWouldRefuseIsListedAndNotWritten) {
    // Good rows stand at both ends, which shows that a refusal neither undoes the rows before it
    // nor stops those after it.
    QList<QStringList> rows = {kHeader, rowWith("Bueno1", "stock", "4")};
    QStringList expected;
    for (int i = 0; i < refusedCases().size(); ++i) {
        const RefusedCase& c = refusedCases()[i];
        rows << rowWith(QStringLiteral("R%1").arg(i), c.column, c.cell);
        // The row has just been added, so rows.size() is its number in the file. The header is 1
        // and Bueno1 is 2, which makes R0 row 3.
        expected << QStringLiteral("Fila %1 (R%2): %3").arg(rows.size()).arg(i).arg(c.reason);
    }
    rows << rowWith("Bueno2", "stock", "6");
    const ImportResult result = importRows(f.company.db(), textRows(rows));

    EXPECT_EQ(result.created, 2);
    // Ends the test on a mismatch, because the loop below uses the expected positions to index the
    // errors.
    ASSERT_EQ(result.errors.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(result.errors[i].toStdString(), expected[i].toStdString());
    EXPECT_EQ(count("products", "code LIKE 'R%'"), 0);
    EXPECT_EQ(count("products", "code LIKE 'Bueno%'"), 2);
    // This covers the row with S=4 and M=abc as well: its valid variant must not be written
    // either.
    EXPECT_EQ(count("product_variants"), 0);
    EXPECT_EQ(count("activity_log", "description LIKE 'Creó%'"), 2);
    // One movement for each good row, with their stocks of 4 and 6.
    EXPECT_EQ(count("stock_moves", "kind = 'initial'"), 2);
}

TEST_P(ProductImportRules, ANameOrCodeWithControlCharactersRefusesItsRow) {
    // Joined to the name as a QString so that the text after the NUL is kept; a plain C string
    // would end there.
    const QString nul = QString(QChar(0));
    const ImportResult result =
        importRows(f.company.db(),
                   textRows({{"nombre", "codigo", "precio"},
                             {QStringLiteral("Mar") + nul + QStringLiteral("tillo"), "M1", "10"},
                             {"Clavo", QStringLiteral("C") + QChar(7) + QStringLiteral("1"), "2"},
                             {QString(61, u'n'), "L1", "3"},
                             {"Tornillo", "T1", "1"}}));
    EXPECT_EQ(result.created, 1);
    // The name in brackets is shown without its control character, so the first one reads
    // Martillo. A name that is too long is still shown whole, with its 61 letters.
    EXPECT_EQ(
        result.errors,
        (QStringList{"Fila 2 (Martillo): El nombre tiene caracteres que no se pueden guardar.",
                     "Fila 3 (Clavo): El código tiene caracteres que no se pueden guardar.",
                     QStringLiteral("Fila 4 (%1): El nombre no puede pasar de 60 caracteres.")
                         .arg(QString(61, u'n'))}));
    // Counts any product other than T1, so it also relies on the company starting with none.
    EXPECT_EQ(count("products", "code <> 'T1'"), 0);
}

// The later row of a code is listed naming the row that has it; the first is written.
TEST_P(ProductImportRules, ACodeTwiceInOneFileKeepsItsFirstRow) {
    const ImportResult result =
        importRows(f.company.db(), textRows({{"nombre", "codigo", "precio"},
                                             {"Martillo", "FER-1001", "100"},
                                             {"Clavo", "FER-1002", "2"},
                                             {"Martillo grande", "FER-1001", "120"}}));
    EXPECT_EQ(result.created, 2);
    // The second FER-1001 is a repeat within the file, not an update of the row written just
    // before it, so the price below stays 100 and does not become 120.
    EXPECT_EQ(result.updated, 0);
    EXPECT_EQ(result.errors,
              QStringList{"Fila 4 (Martillo grande): el código «FER-1001» ya está en la fila 2 "
                          "del archivo."});
    EXPECT_EQ(stored("FER-1001").name, "Martillo");
    EXPECT_EQ(stored("FER-1001").price, 100);
    EXPECT_EQ(count("activity_log", "reference = 'FER-1001'"), 1);
}

// A category or brand written without its accents or in another case joins
// the listed one; a new one written twice is listed once.
TEST_P(ProductImportRules, CategoriesAndBrandsKeepTheListedSpelling) {
    // These two are listed before the import, so their spelling is the one to keep. Ferretería and
    // Fuerte are new, and for them the first row that uses the name sets the spelling.
    CategoryRepository().create("Jardín");
    BrandRepository().create("Trópica");
    const ImportResult result =
        importRows(f.company.db(), textRows({{"nombre", "codigo", "precio", "categoria", "marca"},
                                             {"Manguera", "J1", "300", "Jardin", "TROPICA"},
                                             {"Pala", "J2", "250", "JARDÍN", "trópica"},
                                             {"Martillo", "F1", "150", "Ferretería", "Fuerte"},
                                             {"Clavos", "F2", "20", "ferreteria", "FUERTE"}}));
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join('\n').toStdString();
    for (const char* code : {"J1", "J2"}) {
        EXPECT_EQ(stored(code).category, "Jardín");
        EXPECT_EQ(stored(code).brand, "Trópica");
    }
    for (const char* code : {"F1", "F2"}) {
        EXPECT_EQ(stored(code).category, "Ferretería");
        EXPECT_EQ(stored(code).brand, "Fuerte");
    }
    // The pattern stops before the accented letter and SQLite's LIKE ignores the case of ASCII
    // letters, so a separate Jardin or JARDÍN would be counted too and give 2 or more.
    EXPECT_EQ(count("categories", "name LIKE 'jard%'"), 1);
    EXPECT_EQ(count("categories", "name LIKE 'ferreter%'"), 1);
    EXPECT_EQ(count("brands", "name LIKE 'fuerte'"), 1);
    EXPECT_EQ(count("brands", "name LIKE 'tr%'"), 1);
}

// An update that changes the stock leaves its entry in the stock history, as
// a manual adjustment does; one that keeps it, or leaves the cell empty,
// records nothing, and an empty price keeps the stored price.
TEST_P(ProductImportRules, AnUpdatedStockIsInTheStockHistory) {
    importRows(f.company.db(), textRows({{"nombre", "codigo", "precio", "stock"},
                                         {"Cemento", "S1", "210", "5"},
                                         {"Arena", "S2", "90", "7"},
                                         {"Grava", "S3", "95", "9"}}));
    // The codes are stored by now, so the rows are updates: S1 has a new stock and no price, S2
    // the stock it had, S3 an empty stock. The empty price is accepted only because S1 already has
    // one.
    const ImportResult result =
        importRows(f.company.db(), textRows({{"nombre", "codigo", "precio", "stock"},
                                             {"Cemento", "S1", "", "8"},
                                             {"Arena", "S2", "91", "7"},
                                             {"Grava", "S3", "96", ""}}));
    EXPECT_EQ(result.updated, 3);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join('\n').toStdString();
    EXPECT_EQ(stored("S1").stock, 8);
    EXPECT_EQ(stored("S1").price, 210);
    EXPECT_EQ(stored("S3").stock, 9);
    EXPECT_EQ(stored("S3").price, 96);
    // The movement holds the difference and the resulting stock: from 5 to 8 is a qty of 3 and a
    // balance of 8.
    EXPECT_EQ(count("stock_moves",
                    "code = 'S1' AND kind = 'manual' AND qty = 3 AND balance = 8 "
                    "AND user_name = 'Ana'"),
              1);
    EXPECT_EQ(count("stock_moves", "code IN ('S2', 'S3') AND kind <> 'initial'"), 0);
}

// A row the reader could not take whole is listed with the reader's reason
// and the rest of the file imports.
TEST_P(ProductImportRules, ARowTheReaderRefusedIsListedAndTheRestImports) {
    TextRows rows = textRows({{"nombre", "codigo", "precio"}, {"Uno", "U1", "10"}});
    // Carries a reason and no cells.
    TextRow refused;
    refused.refuse(QStringLiteral("una celda pasa de 2,000 caracteres."));
    rows << refused << TextRow::of({"Dos", "U2", "20"});
    const ImportResult result = importRows(f.company.db(), rows);
    EXPECT_EQ(result.created, 2);
    // The refused row keeps its place in the count, after the header and Uno, so it is row 3. It
    // has no cells to take a name from, hence no brackets.
    EXPECT_EQ(result.errors, QStringList{"Fila 3: una celda pasa de 2,000 caracteres."});
}

TEST_P(ProductImportRules, RefusedRowsLeaveTheDatabaseAsItWas) {
    importRows(f.company.db(), textRows({{"nombre", "codigo", "precio", "stock", "categoria"},
                                         {"Cemento", "S1", "210", "5", "Obra"}}));
    // Taken after the first import, so that Cemento, at 210 with a stock of 5, is part of the
    // state that must survive.
    const ImportFilesFixture::Counts before = f.counts();
    const qint64 movesBefore = count("stock_moves");
    const qint64 brandsBefore = count("brands");
    const Product cementBefore = stored("S1");
    QList<QStringList> rows = {kHeader};
    for (int i = 0; i < refusedCases().size(); ++i) {
        const RefusedCase& c = refusedCases()[i];
        if (c.cell.isEmpty())
            continue;  // an empty price refuses only a new product
        // These rows carry a price of 10 against the stored 210. If a refused stock or cost still
        // let the rest of its row through, the price would show it.
        QStringList cells = rowWith("Cemento", c.column, c.cell);
        // rowWith has put the name in the code cell too; with S1 the row aims at the stored
        // product.
        cells[1] = QStringLiteral("S1");
        // A category the company does not have, so that one created before its row is refused
        // would show in the counts.
        cells[kHeader.indexOf("categoria")] = QStringLiteral("Nueva %1").arg(i);
        // When the category is the cell under test, the line above has just overwritten it, so it
        // is put back.
        if (QString(c.column) == "categoria")
            cells[kHeader.indexOf("categoria")] = c.cell;
        rows << cells;
    }
    TextRow unread;
    unread.refuse(QStringLiteral("una celda pasa de 2,000 caracteres."));
    TextRows all = textRows(rows);
    all << unread;
    const ImportResult result = importRows(f.company.db(), all);

    EXPECT_EQ(result.created + result.updated, 0);
    // The header is the one row that gives no error.
    EXPECT_EQ(result.errors.size(), all.size() - 1);
    EXPECT_TRUE(f.counts() == before);
    EXPECT_EQ(count("stock_moves"), movesBefore);
    EXPECT_EQ(count("brands"), brandsBefore);
    EXPECT_EQ(stored("S1").price, cementBefore.price);
    EXPECT_EQ(stored("S1").stock, cementBefore.stock);
}

}  // namespace

TEST(ProductImportTemplateCodes, TheExamplesOverwriteNoSampleProduct) {
    TempCompany company(true);
    // Copies made before the import, to compare with what the same codes hold afterwards.
    QList<Product> samples;
    for (const QString& code : CompanySeeds::sampleProductCodes())
        samples << *ProductRepository().findByCode(code);
    const ImportResult result = ProductImporter(company.db(), QStringLiteral("Ana"))
                                    .importProducts(ProductImporter::readRows(
                                        ProductImporter::csvTemplate(), QStringLiteral("csv")));
    // A template code already used by a sample would have been counted as an update, so five
    // created and none updated means that no code is shared.
    EXPECT_EQ(result.created, 5);
    EXPECT_EQ(result.updated, 0);
    for (const Product& sample : samples) {
        const Product after = *ProductRepository().findByCode(sample.code);
        EXPECT_EQ(after.name, sample.name);
        EXPECT_EQ(after.price, sample.price);
    }
}
