// The largest files an import accepts, read from disk and imported into an
// empty company: a CSV of 200,000 rows of 120 columns (about 50 MB) and a
// workbook of 12 million cells (100,000 rows of 120 columns). Each reports
// the growth of the process's peak memory while it reads, or reads and
// imports, beside the bare reading of the file's bytes.
#include "bench_company.h"
#include "data/company/local_db.h"
#include "data/import/product_importer.h"
#include "db/app_exec.h"
#include "support/process_memory.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kColumns = 120;
constexpr int kCsvRows = 200'000;
constexpr int kBookRows = 100'000;

// The product columns a shop's export carries, the rest of 120 its own.
const QStringList& productColumns() {
    // The position in this list matters twice: productValues() follows the same order, and the
    // workbook uses the position as the number of a shared string. A column added here needs a
    // value there too.
    static const QStringList kNames = {
        "nombre",  "codigo", "categoria", "unidad", "costo",       "precio",
        "stock",   "marca",  "ubicacion", "exento", "precio2",     "desde2",
        "precio3", "desde3", "precio4",   "desde4", "stock_minimo"};
    return kNames;
}

const QStringList& productValues() {
    // One value for each of the 17 names, in their order. The first two are blank because
    // wideCsv() puts the row's code in both. The tier prices fall as their quantities rise: 9,
    // then 8 from 2, 7 from 3 and 6 from 4.
    static const QStringList kValues = {"",  "",  "c", "u", "5", "9", "1", "m", "a",
                                        "0", "8", "2", "7", "3", "6", "4", "1"};
    return kValues;
}

QString folder() {
    // The directory is static inside the lambda because QTemporaryDir deletes its folder when
    // destroyed; a plain local would remove it before the path was used. It lasts until the
    // program exits, and so do the files made in it.
    static const QString path = [] {
        static QTemporaryDir dir;
        return dir.path();
    }();
    return path;
}

// Pads to six digits, so row 7 gives P000007. Codes keep the same width up to row 999,999, well
// above both row counts.
QString codeOf(int row) {
    return QStringLiteral("P%1").arg(row, 6, 10, QLatin1Char('0'));
}

// One-letter cells but the name and code, written a row at a time.
QString wideCsv() {
    const QString path = folder() + QStringLiteral("/ancho.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the CSV");
    QStringList header = productColumns();
    // Fills the header with x17 to x119, each name different from the others and from the product
    // columns.
    for (int column = int(header.size()); column < kColumns; ++column)
        header << QStringLiteral("x%1").arg(column);
    file.write(header.join(u',').toUtf8() + '\n');
    QStringList cells = productValues();
    for (int column = int(cells.size()); column < kColumns; ++column)
        cells << QStringLiteral("z");
    for (int row = 1; row <= kCsvRows; ++row) {
        // Only these two cells change between rows. A line is 252 bytes with its commas and line
        // end, which over 200,000 rows makes the 50 MB.
        cells[0] = cells[1] = codeOf(row);
        file.write(cells.join(u',').toUtf8() + '\n');
    }
    return path;
}

// Writes one entry of the archive. QuaZip allows a single entry to be open for writing at a time,
// so each part is closed before the next one begins.
void writePart(QuaZip& zip, const QString& name, const std::function<void(QuaZipFile&)>& write) {
    QuaZipFile part(&zip);
    if (!part.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        throw std::runtime_error("cannot write a part");
    write(part);
    part.close();
}

// Names and codes as shared strings, the other cells numbers: the smallest
// cells a sheet holds, so that 12 million of them fit in one part.
QString bigWorkbook() {
    const QString path = folder() + QStringLiteral("/grande.xlsx");
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        throw std::runtime_error("cannot write the workbook");
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // The common prefix of the relationship types; each use adds its own ending, such as
    // /worksheet or /sharedStrings.
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    writePart(zip, "[Content_Types].xml", [](QuaZipFile& part) {
        part.write(
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>");
    });
    const auto relationships = [](const QByteArray& list) -> QByteArray {
        return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
               "relationships\">" +
               list + "</Relationships>";
    };
    writePart(zip, "_rels/.rels", [&](QuaZipFile& part) {
        part.write(relationships("<Relationship Id=\"rId1\" Type=\"" + rel +
                                 "/officeDocument\" Target=\"xl/workbook.xml\"/>"));
    });
    writePart(zip, "xl/workbook.xml", [&](QuaZipFile& part) {
        part.write("<workbook " + main + " xmlns:r=\"" + rel +
                   "\"><sheets><sheet name=\"Productos\" sheetId=\"1\" r:id=\"rId1\"/>"
                   "</sheets></workbook>");
    });
    writePart(zip, "xl/_rels/workbook.xml.rels", [&](QuaZipFile& part) {
        part.write(relationships(
            "<Relationship Id=\"rId1\" Type=\"" + rel +
            "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
            rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"));
    });
    // Strings 0 to 16 are the product columns, then the code of each row.
    writePart(zip, "xl/sharedStrings.xml", [&](QuaZipFile& part) {
        part.write("<sst " + main + ">");
        for (const QString& name : productColumns())
            part.write("<si><t>" + name.toUtf8() + "</t></si>");
        for (int row = 1; row <= kBookRows; ++row)
            part.write("<si><t>" + codeOf(row).toUtf8() + "</t></si>");
        part.write("</sst>");
    });
    writePart(zip, "xl/worksheets/sheet1.xml", [&](QuaZipFile& part) {
        // The cells carry no reference of their own, so a reader places them by order, and every
        // row must write all 120 from the first. The header points to strings 0 to 16 and fills
        // the other columns with the number 0.
        part.write("<worksheet " + main + "><sheetData><row>");
        for (int column = 0; column < kColumns; ++column)
            part.write(column < productColumns().size()
                           ? "<c t=\"s\"><v>" + QByteArray::number(column) + "</v></c>"
                           : QByteArray("<c><v>0</v></c>"));
        part.write("</row>");
        // Every row ends in the same 118 cells, so they are put together once. The values stay
        // between 1 and 9 to keep each cell at one digit: column 2 holds 3, column 8 holds 9 and
        // column 9 starts again at 1.
        QByteArray tail;
        for (int column = 2; column < kColumns; ++column)
            tail += "<c><v>" + QByteArray::number(column % 9 + 1) + "</v></c>";
        for (int row = 1; row <= kBookRows; ++row) {
            // Skips the 17 header strings: row 1 uses string 17 and row 100,000 uses string
            // 100,016. The name and the code point to the same string.
            const QByteArray code = QByteArray::number(int(productColumns().size()) + row - 1);
            part.write("<row><c t=\"s\"><v>" + code + "</v></c><c t=\"s\"><v>" + code + "</v></c>" +
                       tail + "</row>");
        }
        part.write("</sheetData></worksheet>");
    });
    // Closing writes the archive's central directory, without which the file cannot be opened as a
    // zip.
    zip.close();
    return path;
}

const QString& csvPath() {
    // Built on the first call and then reused. The benchmarks ask for the path before their loop
    // starts, so writing the file is not timed, and a run filtered to other benchmarks does not
    // write it. bookPath() works the same way.
    static const QString path = wideCsv();
    return path;
}

const QString& bookPath() {
    static const QString path = bigWorkbook();
    return path;
}

// Measures how far the peak rises above the level at the start of the work. Memory freed again
// before the work ends still counts, as the peak keeps the highest point.
qint64 peakGrowthMiB(const std::function<void()>& work) {
    ProcessMemory::resetPeak();
    const qint64 before = ProcessMemory::peakMiB();
    work();
    return ProcessMemory::peakMiB() - before;
}

void setCounters(benchmark::State& state, const QString& path, qint64 growth, int rows) {
    state.counters["peak_growth_MiB"] = static_cast<double>(growth);
    state.counters["file_MiB"] = static_cast<double>(QFileInfo(path).size()) / (1024 * 1024);
    state.counters["rows"] = rows;
}

// The baseline for the other two readings: the whole file in one buffer, with nothing parsed. It
// reports 0 rows for that reason.
void readBytes(benchmark::State& state, const QString& path) {
    qint64 growth = 0;
    for (auto _ : state)
        growth = peakGrowthMiB([&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the file");
            benchmark::DoNotOptimize(file.readAll());
        });
    setCounters(state, path, growth, 0);
}

void readRows(benchmark::State& state, const QString& path) {
    qint64 growth = 0;
    int rows = 0;
    // The rows are a temporary that is gone when the lambda ends; the peak has already recorded
    // them by then.
    for (auto _ : state)
        growth = peakGrowthMiB([&] { rows = int(ProductImporter::readFile(path).size()); });
    setCounters(state, path, growth, rows);
}

// A fresh company file, open in the holder.
void openFreshCompany() {
    // The counter gives each call a new file name, so no import finds the products of an earlier
    // one and turns creations into updates.
    static int made = 0;
    LocalDb::instance().close();
    LocalDb::instance().switchTo(folder() + QStringLiteral("/empresa-%1.db").arg(++made), false);
}

void readAndImport(benchmark::State& state, const QString& path) {
    qint64 growth = 0;
    ImportResult result;
    for (auto _ : state) {
        // Creating the company and opening the second connection are left out of the time. The
        // sibling is opened after the switch so that it belongs to the new company, and it is
        // released at the end of the iteration, before the next one closes the holder.
        state.PauseTiming();
        openFreshCompany();
        const std::unique_ptr<AppDb> db = LocalDb::instance().database().openSibling();
        state.ResumeTiming();
        // The rows read are a temporary argument that lives until importProducts() returns, so the
        // growth covers the parsed file together with what the import itself needs.
        growth = peakGrowthMiB([&] {
            result = ProductImporter(*db, QStringLiteral("bench"))
                         .importProducts(ProductImporter::readFile(path));
        });
    }
    // An import with errors would give a time for less work than intended, so the benchmark is
    // reported as failed with the first message.
    if (!result.errors.isEmpty())
        state.SkipWithError(result.errors.first().toStdString().c_str());
    // Counts the products the import created or updated, not the rows it read.
    setCounters(state, path, growth, result.created + result.updated);
}

void BM_WideCsvBytes(benchmark::State& state) {
    readBytes(state, csvPath());
}
BENCHMARK(BM_WideCsvBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WideCsvRows(benchmark::State& state) {
    readRows(state, csvPath());
}
BENCHMARK(BM_WideCsvRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WideCsvImport(benchmark::State& state) {
    readAndImport(state, csvPath());
}
// Reported by wall-clock time, so waiting on the disk counts, which CPU time would leave out. The
// single iteration makes the memory counter belong to the same pass as the time.
BENCHMARK(BM_WideCsvImport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_BigWorkbookBytes(benchmark::State& state) {
    readBytes(state, bookPath());
}
BENCHMARK(BM_BigWorkbookBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BigWorkbookRows(benchmark::State& state) {
    readRows(state, bookPath());
}
BENCHMARK(BM_BigWorkbookRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BigWorkbookImport(benchmark::State& state) {
    readAndImport(state, bookPath());
}
BENCHMARK(BM_BigWorkbookImport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    return BenchCompany::run(argc, argv);
}
