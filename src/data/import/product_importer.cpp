#include "data/import/product_importer.h"

#include "core/user_error.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/import/csv_reader.h"
#include "data/import/import_cell.h"
#include "data/import/import_columns.h"
#include "data/import/import_file_reader.h"
#include "data/import/import_limits.h"
#include "data/import/xlsx_reader.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"
#include "db/error_sentence.h"
#include "net/remote_db_unavailable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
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

// Whether the failure is of the connection or the database as a whole
// rather than of the row: a principal that did not answer, a full disk.
bool stopsTheImport(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const RemoteDbUnavailable& e) {
        return !e.answered() || stopsEveryRow(e.principalCode());
    } catch (const DbError& e) {
        return stopsEveryRow(e.code());
    } catch (...) {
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

// What one product row of the file says.
struct ProductRow {
    int number = 0;  // the file's row, the header being row 1
    QString name;
    QString code;
};

// One import: the file's rows taken in order and written in groups, a group
// that fails written again row by row so each row's outcome is its own.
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
            uncommittedCategories_.clear();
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
        for (int index = first; index < end; ++index)
            codes << columns_.cell(rows_.at(index), Field::code);
        return codes;
    }

    // `stored`: the group's products by code, kept up to date as it writes.
    void writeRowInGroup(AppExec& exec, int index, ImportResult& group,
                         QHash<QString, Product>& stored) {
        const std::optional<ProductRow> row = accepted(index, group);
        if (!row)
            return;
        const auto found = stored.constFind(row->code);
        const bool isNew = found == stored.cend();
        const Product product =
            writeProduct(exec, *row, isNew ? std::nullopt : std::optional(*found));
        ++(isNew ? group.created : group.updated);
        stored.insert(product.code, product);
        group.variants += writeVariants(exec, index, product);
    }

    void writeRowAlone(int index) {
        const std::optional<ProductRow> row = accepted(index, result_);
        if (!row)
            return;
        Product product;
        bool isNew = false;
        try {
            product = db_.transaction([&](AppExec& exec) {
                const std::optional<Product> stored =
                    ProductRepository(&exec).findByCode(row->code);
                isNew = !stored;
                return writeProduct(exec, *row, stored);
            });
        } catch (...) {
            uncommittedCategories_.clear();
            listFailure(*row, std::current_exception());
            return;
        }
        committed();
        ++(isNew ? result_.created : result_.updated);
        try {
            result_.variants +=
                db_.transaction([&](AppExec& exec) { return writeVariants(exec, index, product); });
        } catch (...) {
            listFailure(*row, std::current_exception());
        }
    }

    // The row's name and code, or nothing when the row is blank or lacks one
    // of them (listed in `outcome`).
    std::optional<ProductRow> accepted(int index, ImportResult& outcome) const {
        const TextRow& cells = rows_.at(index);
        ProductRow row{index + 1, columns_.cell(cells, Field::name),
                       columns_.cell(cells, Field::code)};
        if (row.name.isEmpty() && row.code.isEmpty())
            return std::nullopt;
        if (row.name.isEmpty() || row.code.isEmpty()) {
            outcome.errors
                << QStringLiteral("Fila %1: falta el nombre o el código.").arg(row.number);
            return std::nullopt;
        }
        return row;
    }

    // Creates or updates the row's product; an update changes only what the
    // file has a column for, so a price list keeps stock, pictures and combos.
    Product writeProduct(AppExec& exec, const ProductRow& row, const std::optional<Product>& stored) {
        const ProductRepository products(&exec);
        const TextRow& cells = rows_.at(row.number - 1);
        Product product = stored.value_or(Product{});
        const auto given = [&](Field field) { return !stored || columns_.has(field); };
        const auto text = [&](Field field) { return columns_.cell(cells, field); };
        const auto number = [&](Field field) { return ImportCell::number(text(field)); };
        product.name = row.name;
        product.code = row.code;
        if (given(Field::category))
            product.category = ensuredCategory(exec, text(Field::category));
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
            if (given(field))
                product.*member = number(field);
        }
        if (stored) {
            products.update(product, *stored,
                            columns_.has(Field::stock) ? ProductRepository::StockColumn::write
                                                       : ProductRepository::StockColumn::keep,
                            userName_);
        } else {
            product.id = products.create(product, userName_);
            // Recorded as the product form records it: the stock history
            // shows where the stock came from, and the findings count its
            // idle days from the import.
            logInitialStock(exec, *product.id, product.code, product.type, product.stock,
                            userName_);
        }
        return product;
    }

    // The category's name, added to the list unless this import already did:
    // a file names few categories, each on many rows.
    QString ensuredCategory(AppExec& exec, const QString& name) {
        const QString trimmed = name.trimmed();
        const QString key = trimmed.toCaseFolded();
        if (ensuredCategories_.contains(key))
            return trimmed.isEmpty() ? CategoryRepository::kDefault : trimmed;
        uncommittedCategories_.insert(key);
        return CategoryRepository(&exec).ensure(trimmed);
    }

    // What the last transaction ensured is in the list once it committed.
    void committed() {
        ensuredCategories_.unite(uncommittedCategories_);
        uncommittedCategories_.clear();
    }

    // Replaces the product's variants by the row's, when it has some.
    int writeVariants(AppExec& exec, int index, const Product& product) const {
        const QList<ProductVariant> variants =
            ImportCell::variants(columns_.cell(rows_.at(index), Field::variants), product.price);
        if (variants.isEmpty())
            return 0;
        ProductRepository(&exec).setVariants(*product.id, variants);
        return static_cast<int>(variants.size());
    }

    void listFailure(const ProductRow& row, const std::exception_ptr& failure) {
        stopIfFatal(failure);
        result_.errors
            << QStringLiteral("Fila %1 (%2): %3").arg(row.number).arg(row.name, reasonOf(failure));
    }

    void stopIfFatal(const std::exception_ptr& failure) const {
        if (stopsTheImport(failure))
            throw UserError(reasonOf(failure) + u' ' +
                            rowsWrittenSentence(result_.created + result_.updated));
    }

    void add(const ImportResult& group) {
        result_.created += group.created;
        result_.updated += group.updated;
        result_.variants += group.variants;
        result_.errors += group.errors;
    }

    static inline const std::array<std::pair<Field, QString Product::*>, 3> kTextFields = {{
        {Field::brand, &Product::brand},
        {Field::location, &Product::location},
        {Field::quickCode, &Product::quickCode},
    }};
    static inline const std::array<std::pair<Field, double Product::*>, 10> kNumberFields = {{
        {Field::price, &Product::price},
        {Field::cost, &Product::cost},
        {Field::stock, &Product::stock},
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
    ImportResult result_;
    // Case-folded names of the categories this import has in the list.
    QSet<QString> ensuredCategories_;
    QSet<QString> uncommittedCategories_;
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
        QStringLiteral("Filtro de aceite,00001,Repuestos,Unidad,85.00,140.00,24,Motorvía,"
                       "Pasillo 1,FA,5,,125.00,6,115.00,12,"),
        QStringLiteral("Pastillas de freno delanteras,00010,Repuestos,Juego,310.00,480.00,10,"
                       "Frenosur,Pasillo 2,PF,3,,450.00,4,,,"),
        QStringLiteral("Bujía de iridio,00020,Repuestos,Unidad,95.00,160.00,40,Chispalta,"
                       "Pasillo 1,,10,,150.00,10,140.00,25,"),
        QStringLiteral("Arroz blanco 1 lb,00030,Abarrotes,Libra,14.50,18.00,120,Granosol,"
                       "Estante 3,,20,si,,,,,"),
        QStringLiteral("Camiseta deportiva,00040,Ropa,Unidad,120.00,250.00,0,Trópica,Exhibidor,,"
                       "2,,,,,,\"S=4, M=7, L=5, XL=2\""),
    };
    return QByteArray("\xEF\xBB\xBF") + kLines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}
