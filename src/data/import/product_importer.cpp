#include "data/import/product_importer.h"

#include "core/user_error.h"
#include "data/catalogue/brand_repository.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/import/import_cell.h"
#include "data/import/import_columns.h"
#include "data/import/import_file_reader.h"
#include "data/import/import_row_reader.h"
#include "data/import/import_spellings.h"
#include "data/models/stock_move.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"
#include "db/error_sentence.h"
#include "net/engine_failure.h"

#include <QElapsedTimer>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace {

using Field = ImportColumns::Field;

// Rows are written in groups of one short transaction each: a commit per row
// would cost the disk a flush per row, and a long one would hold the
// company's write lock while the registers wait to sell.
constexpr int kGroupRows = 500;
constexpr std::chrono::milliseconds kGroupTime{150};
// Between groups the lock stays free long enough for a waiting writer's next
// try (SqliteConnection::kBusyRetryMs), so a sale goes in between two groups.
constexpr std::chrono::milliseconds kGapBetweenGroups{5};

// The engine's failures after which no later row can be written either.
bool stopsEveryRow(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

// The reason in one line, as the result lists one row per line.
QString reasonOf(const std::exception_ptr& failure) {
    return errorSentence(failure).replace(u'\n', u' ');
}

QString rowsWrittenSentence(int rows) {
    if (rows == 1)
        return QStringLiteral(
            "Quedó escrita 1 fila: importá el mismo archivo otra vez para "
            "terminar.");
    return QStringLiteral(
               "Quedaron escritas %1 filas: importá el mismo archivo otra vez para "
               "terminar.")
        .arg(rows);
}

// One import: the file's rows held to the product form's rules, then taken
// in order and written in groups, a group that fails written again row by
// row so each row's outcome is its own.
class ImportRun {
public:
    ImportRun(AppDb& db, const QString& userName, const TextRows& rows,
              const ProductImporter::Progress& progress)
        : db_(db), userName_(userName), rows_(rows), columns_(rows.first()), progress_(progress) {}

    ImportResult run() {
        if (!columns_.has(Field::name) || !columns_.has(Field::code)) {
            result_.errors << QStringLiteral(
                "Faltan columnas obligatorias: \"nombre\" y \"codigo\". Revisá los "
                "encabezados.");
            return result_;
        }
        readAllRows();
        loadLists();
        int next = 1;
        while (next < rows_.size()) {
            next = writeGroupFrom(next);
            if (progress_)
                progress_(next - 1, static_cast<int>(rows_.size()) - 1);
            if (next < rows_.size())
                std::this_thread::sleep_for(kGapBetweenGroups);
        }
        return result_;
    }

private:
    // Every row is read before any is written, so a code's first row is
    // known however the rows fall into groups.
    void readAllRows() {
        ImportRowReader reader(columns_);
        readings_.reserve(rows_.size());
        readings_.append(std::monostate{});  // the header
        for (int index = 1; index < rows_.size(); ++index)
            readings_.append(reader.read(rows_.at(index), index + 1));
    }

    void loadLists() {
        db_.transaction([&](AppExec& exec) {
            QStringList categories;
            for (const Category& category : CategoryRepository(&exec).all())
                categories << category.name;
            categories_ = ImportSpellings(categories);
            brands_ = ImportSpellings(BrandRepository(&exec).names());
        });
    }

    // Writes rows from `first` in one transaction; when it fails, writes
    // those same rows one by one. Returns the row after the last one written.
    int writeGroupFrom(int first) {
        ImportResult group;
        int last = first;
        try {
            db_.transaction([&](AppExec& exec) {
                QElapsedTimer held;
                held.start();
                QHash<QString, Product> stored = ProductRepository(&exec).byCodes(codesFrom(first));
                for (last = first; last < rows_.size(); ++last) {
                    writeRowInGroup(exec, last, group, stored);
                    if (last - first + 1 >= kGroupRows || held.elapsed() >= kGroupTime.count())
                        break;
                }
            });
        } catch (...) {
            rolledBack();
            stopIfFatal(std::current_exception());
            for (int index = first; index <= last && index < rows_.size(); ++index)
                writeRowAlone(index);
            return last + 1;
        }
        committed();
        add(group);
        return last + 1;
    }

    // The codes of the rows a group starting at `first` may take.
    QStringList codesFrom(int first) const {
        QStringList codes;
        const int end = std::min<int>(first + kGroupRows, static_cast<int>(rows_.size()));
        for (int index = first; index < end; ++index) {
            if (const ImportedRow* row = std::get_if<ImportedRow>(&readings_.at(index)))
                codes << row->code;
        }
        return codes;
    }

    // `stored`: the group's products by code, kept up to date as it writes.
    void writeRowInGroup(AppExec& exec, int index, ImportResult& group,
                         QHash<QString, Product>& stored) {
        const ImportedRow* row = accepted(index, group);
        if (!row)
            return;
        const auto found = stored.constFind(row->code);
        const bool isNew = found == stored.cend();
        if (isNew && !row->numbers[Field::price]) {
            group.errors << rowError(*row, ImportRowReader::missingPriceReason());
            return;
        }
        const Product product =
            writeProduct(exec, *row, isNew ? std::nullopt : std::optional(*found));
        ++(isNew ? group.created : group.updated);
        stored.insert(product.code, product);
        group.variants += writeVariants(exec, *row, product);
    }

    void writeRowAlone(int index) {
        const ImportedRow* row = accepted(index, result_);
        if (!row)
            return;
        Product product;
        bool isNew = false;
        try {
            product = db_.transaction([&](AppExec& exec) {
                const std::optional<Product> stored =
                    ProductRepository(&exec).findByCode(row->code);
                isNew = !stored;
                if (isNew && !row->numbers[Field::price])
                    throw UserError(ImportRowReader::missingPriceReason());
                return writeProduct(exec, *row, stored);
            });
        } catch (...) {
            rolledBack();
            listFailure(*row, std::current_exception());
            return;
        }
        committed();
        ++(isNew ? result_.created : result_.updated);
        try {
            result_.variants +=
                db_.transaction([&](AppExec& exec) { return writeVariants(exec, *row, product); });
        } catch (...) {
            listFailure(*row, std::current_exception());
        }
    }

    // The row as read, or none when it is blank or was refused (listed in `outcome`).
    const ImportedRow* accepted(int index, ImportResult& outcome) const {
        const ImportRowReader::Reading& reading = readings_.at(index);
        if (const QString* refusal = std::get_if<QString>(&reading))
            outcome.errors << *refusal;
        return std::get_if<ImportedRow>(&reading);
    }

    // Creates or updates the row's product; an update changes only what the
    // file has a column for, so a price list keeps stock, pictures and combos.
    Product writeProduct(AppExec& exec, const ImportedRow& row,
                         const std::optional<Product>& stored) {
        const ProductRepository products(&exec);
        const TextRow& cells = rows_.at(row.number - 1);
        Product product = stored.value_or(Product{});
        const auto given = [&](Field field) { return !stored || columns_.has(field); };
        const auto text = [&](Field field) { return columns_.cell(cells, field); };
        product.name = row.name;
        product.code = row.code;
        if (given(Field::category))
            product.category = ensuredCategory(exec, text(Field::category));
        if (given(Field::brand))
            product.brand = ensuredBrand(exec, text(Field::brand));
        if (given(Field::unit))
            product.unit =
                text(Field::unit).isEmpty() ? QStringLiteral("Unidad") : text(Field::unit);
        if (given(Field::exempt))
            product.exempt = ImportCell::yes(text(Field::exempt));
        for (const auto& [field, member] : kTextFields) {
            if (given(field))
                product.*member = text(field);
        }
        for (const auto& [field, member] : kNumberFields) {
            const std::optional<double>& figure = row.numbers[field];
            // An empty price leaves an existing product's price as it was.
            if (given(field) && (figure || !stored || field != Field::price))
                product.*member = figure.value_or(0);
        }
        if (stored) {
            products.update(product, *stored, ProductRepository::StockColumn::keep, userName_);
            product.stock = countedStock(exec, row, *stored);
        } else {
            product.stock = row.numbers[Field::stock].value_or(0);
            product.id = products.create(product, userName_);
            // Recorded as the product form records it: the stock history
            // shows where the stock came from, and the findings count its
            // idle days from the import.
            logInitialStock(exec, *product.id, product.code, product.type, product.stock,
                            userName_);
        }
        return product;
    }

    // Brings a stored product's stock to the file's figure as a manual
    // adjustment does, so the stock history shows the change. An empty cell,
    // and a product that keeps no stock, leave it as it is.
    double countedStock(AppExec& exec, const ImportedRow& row, const Product& stored) const {
        const std::optional<double>& counted = row.numbers[Field::stock];
        if (!counted || !stored.tracksStock() || std::abs(*counted - stored.stock) < kSameStock)
            return stored.stock;
        applyStockDelta(
            exec, stored.code, MoveKind::manual, QStringLiteral("Importación de productos"),
            userName_, *counted - stored.stock,
            {.note = QStringLiteral("Existencia del archivo importado"), .productId = stored.id});
        return *counted;
    }

    // The category's listed spelling, added to the list when it has none.
    QString ensuredCategory(AppExec& exec, const QString& name) {
        const QString spelling = categories_.spellingOf(name);
        if (spelling.isEmpty())
            return CategoryRepository::kDefault;
        if (!categories_.isListed(spelling)) {
            CategoryRepository(&exec).ensure(spelling);
            categories_.add(spelling);
        }
        return spelling;
    }

    QString ensuredBrand(AppExec& exec, const QString& name) {
        const QString spelling = brands_.spellingOf(name);
        if (!spelling.isEmpty() && !brands_.isListed(spelling)) {
            BrandRepository(&exec).ensure(spelling);
            brands_.add(spelling);
        }
        return spelling;
    }

    // What the last transaction added to the lists is there once it committed.
    void committed() {
        categories_.committed();
        brands_.committed();
    }

    void rolledBack() {
        categories_.rolledBack();
        brands_.rolledBack();
    }

    // Replaces the product's variants by the row's, when it has some.
    int writeVariants(AppExec& exec, const ImportedRow& row, const Product& product) const {
        if (row.variants.isEmpty())
            return 0;
        QList<ProductVariant> variants = row.variants;
        for (ProductVariant& variant : variants)
            variant.price = product.price;
        ProductRepository(&exec).setVariants(*product.id, variants);
        return static_cast<int>(variants.size());
    }

    void listFailure(const ImportedRow& row, const std::exception_ptr& failure) {
        stopIfFatal(failure);
        result_.errors << rowError(row, reasonOf(failure));
    }

    static QString rowError(const ImportedRow& row, const QString& reason) {
        return QStringLiteral("Fila %1 (%2): %3").arg(row.number).arg(row.name, reason);
    }

    void stopIfFatal(const std::exception_ptr& failure) const {
        // A principal that did not answer, or a failure of the database as a whole
        // rather than of the row (a full disk), stops the import.
        if (EngineFailure::where(failure, stopsEveryRow))
            throw UserError(reasonOf(failure) + u' ' +
                            rowsWrittenSentence(result_.created + result_.updated));
    }

    void add(const ImportResult& group) {
        result_.created += group.created;
        result_.updated += group.updated;
        result_.variants += group.variants;
        result_.errors += group.errors;
    }

    // Below this the file's stock is the stock already there.
    static constexpr double kSameStock = 1e-9;

    static inline const std::array<std::pair<Field, QString Product::*>, 2> kTextFields = {{
        {Field::location, &Product::location},
        {Field::quickCode, &Product::quickCode},
    }};
    static inline const std::array<std::pair<Field, double Product::*>, 9> kNumberFields = {{
        {Field::price, &Product::price},
        {Field::cost, &Product::cost},
        {Field::minStock, &Product::minStock},
        {Field::price2, &Product::price2},
        {Field::price3, &Product::price3},
        {Field::price4, &Product::price4},
        {Field::qty2, &Product::qty2},
        {Field::qty3, &Product::qty3},
        {Field::qty4, &Product::qty4},
    }};

    AppDb& db_;
    const QString& userName_;
    const TextRows& rows_;
    const ImportColumns columns_;
    const ProductImporter::Progress& progress_;
    QList<ImportRowReader::Reading> readings_;  // by index of rows_
    ImportSpellings categories_{QStringList()};
    ImportSpellings brands_{QStringList()};
    ImportResult result_;
};

}  // namespace

ProductImporter::ProductImporter(AppDb& db, QString userName)
    : db_(db), userName_(std::move(userName)) {}

TextRows ProductImporter::readRows(const QByteArray& bytes, const QString& extension) {
    return ImportFileReader::readBytes(bytes, extension);
}

TextRows ProductImporter::readFile(const QString& path) {
    return ImportFileReader::readFile(path);
}

ImportResult ProductImporter::importProducts(const TextRows& rows, const Progress& progress) const {
    if (rows.isEmpty()) {
        ImportResult empty;
        empty.errors << QStringLiteral("El archivo está vacío.");
        return empty;
    }
    return ImportRun(db_, userName_, rows, progress).run();
}

QByteArray ProductImporter::csvTemplate() {
    static const QStringList kLines = {
        QStringLiteral("nombre,codigo,categoria,unidad,costo,precio,stock,marca,ubicacion,"
                       "codigo_rapido,stock_minimo,exento,precio2,desde2,precio3,desde3,variantes"),
        QStringLiteral("Filtro de aceite,EJ-0001,Repuestos,Unidad,85.00,140.00,24,Motorvía,"
                       "Pasillo 1,FA,5,,125.00,6,115.00,12,"),
        QStringLiteral("Pastillas de freno delanteras,EJ-0002,Repuestos,Juego,310.00,480.00,10,"
                       "Frenosur,Pasillo 2,PF,3,,450.00,4,,,"),
        QStringLiteral("Bujía de iridio,EJ-0003,Repuestos,Unidad,95.00,160.00,40,Chispalta,"
                       "Pasillo 1,,10,,150.00,10,140.00,25,"),
        QStringLiteral("Arroz blanco 1 lb,EJ-0004,Abarrotes,Libra,14.50,18.00,120,Granosol,"
                       "Estante 3,,20,si,,,,,"),
        QStringLiteral("Camiseta deportiva,EJ-0005,Ropa,Unidad,120.00,250.00,0,Trópica,Exhibidor,,"
                       "2,,,,,,\"S=4, M=7, L=5, XL=2\""),
    };
    return QByteArray("\xEF\xBB\xBF") + kLines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}
