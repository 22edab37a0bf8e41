// The order parser over a big catalogue: a 200-line chat order on 20,000 and
// 100,000 products, a 10,000-line paste on 20,000, and a paste of 1 MB of
// distinct lines on 100,000 beside the bare SQLite read of the same catalogue.
#include "core/order_parser.h"

#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// The 24 words and 7 brands share no factor, so `catalogue` gets 168 word and brand pairs before
// one comes round again.
const QStringList kWords = {"Arroz", "Frijol", "Café",    "Azúcar",      "Aceite",     "Leche",
                            "Queso", "Jabón",  "Galleta", "Refresco",    "Harina",     "Sal",
                            "Pasta", "Atún",   "Sardina", "Cereal",      "Detergente", "Cloro",
                            "Papel", "Toalla", "Salsa",   "Mantequilla", "Huevo",      "Pan"};
const QStringList kBrands = {"Maya", "Sula", "Dos Pinos", "Don Julio", "Delta", "Lido", "Ideal"};

// The result depends on `count` alone, so the same size gives the same catalogue in each
// benchmark. Product 10 gets code 750000000010, quick code "10" and the name "Harina Don Julio 110
// g"; an index that is not a multiple of ten has no quick code. Names repeat from product 12,600
// on, while codes stay unique.
QList<OrderProduct> catalogue(int count) {
    QList<OrderProduct> products;
    products.reserve(count);
    for (int i = 0; i < count; ++i)
        products.append({QStringLiteral("750%1").arg(i, 9, 10, QLatin1Char('0')),
                         i % 10 == 0 ? QString::number(i) : QString(),
                         kWords.at(i % kWords.size()) + u' ' + kBrands.at(i % kBrands.size()) +
                             QStringLiteral(" %1 g").arg(100 + i % 900),
                         kBrands.at(i % kBrands.size())});
    return products;
}

// An order of distinct lines of every kind a chat holds: greetings, units,
// words for numbers, codes, brands, misses and noise.
QString order(int lines) {
    QStringList made;
    for (int i = 0; i < lines; ++i) {
        const QString word = kWords.at(i % kWords.size()).toLower();
        const QString brand = kBrands.at((i / 3) % kBrands.size()).toLower();
        const QString size = QString::number(100 + (i * 7) % 900);
        switch (i % 8) {
            case 0:
                made.append(
                    QStringLiteral("Hola buenas, %1 libras de %2").arg(i % 5 + 1).arg(word));
                break;
            case 1:
                made.append(QStringLiteral("media libra de %1 %2").arg(word, brand));
                break;
            case 2:
                made.append(QStringLiteral("%1x %2 %3 g").arg(i % 4 + 1).arg(word, size));
                break;
            case 3:
                made.append(QStringLiteral("%1 %2 x %3").arg(word, brand).arg(i % 6 + 1));
                break;
            case 4:
                made.append(QStringLiteral("- una docena de %1 %2 %3 g").arg(word, brand, size));
                break;
            case 5:
                made.append(
                    QStringLiteral("dame 2 del 750%1").arg(i * 37, 9, 10, QLatin1Char('0')));
                break;
            case 6:
                // No product name holds these words, so this is the miss; the line number as size
                // keeps these lines different from one another.
                made.append(QStringLiteral("%1 zapatos de cuero talla %2").arg(i % 3 + 1).arg(i));
                break;
            default:
                made.append(QStringLiteral("porfa %1 %2 gracias").arg(word, size));
                break;
        }
    }
    return made.join(u'\n');
}

// A paste of the same order again and again, `lines` lines in all.
QString repeatedOrder(int lines) {
    // A 10,000-line paste is this block 50 times over, so it can be set against `order(10000)`,
    // which has the same number of lines but far fewer repeats.
    const QStringList block = order(200).split(u'\n');
    QStringList made;
    for (int i = 0; i < lines; ++i)
        made.append(block.at(i % block.size()));
    return made.join(u'\n');
}

// Distinct order lines up to `bytes` of UTF-8.
QString orderOfSize(qsizetype bytes) {
    // Each turn builds the whole order again with twice the lines, starting at 2,000, until its
    // UTF-8 form reaches `bytes`.
    QString made;
    for (int lines = 2000; made.toUtf8().size() < bytes; lines *= 2)
        made = order(lines);
    // Cutting at a line break keeps the last line whole.
    return made.left(made.lastIndexOf(u'\n', bytes));
}

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// Done and row count as success too, so a step can go through the same check as an open or a
// prepare. The message belongs to the connection's latest call, so check before making another
// one.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// An in-memory table holding the same catalogue the parser is given.
Connection catalogueTable(const QList<OrderProduct>& products) {
    sqlite3* raw = nullptr;
    check(sqlite3_open(":memory:", &raw), raw);
    // From here a throw closes the connection. An in-memory database lives only as long as its
    // connection, so returning `db` hands over the table as well.
    Connection db(raw, &sqlite3_close);
    // The open transaction spans all the inserts, which spares a commit for each row.
    check(sqlite3_exec(raw,
                       "CREATE TABLE products(code TEXT, quick_code TEXT, name TEXT, brand TEXT);"
                       "BEGIN",
                       nullptr, nullptr, nullptr),
          raw);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(raw, "INSERT INTO products VALUES(?, ?, ?, ?)", -1, &insert, nullptr),
          raw);
    for (const OrderProduct& product : products) {
        // These buffers die at the end of each turn, hence SQLITE_TRANSIENT below, which makes
        // SQLite take its own copy. Their order must match the table's columns.
        const QList<QByteArray> values = {product.code.toUtf8(), product.quickCode.toUtf8(),
                                          product.name.toUtf8(), product.brand.toUtf8()};
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_text(insert, i + 1, values.at(i).constData(),
                              static_cast<int>(values.at(i).size()), SQLITE_TRANSIENT);
        check(sqlite3_step(insert), raw);
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), raw);
    return db;
}

// Copies the text out, because SQLite's pointer is good only until the statement moves to another
// row or is reset.
QString column(sqlite3_stmt* statement, int at) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, at)),
                             sqlite3_column_bytes(statement, at));
}

// The bare work under a paste: the catalogue's texts read from SQLite.
void BM_BareCatalogueRead(benchmark::State& state) {
    // The table is filled before the loop, so only reading it is timed.
    const Connection db = catalogueTable(catalogue(static_cast<int>(state.range(0))));
    sqlite3_stmt* select = nullptr;
    check(sqlite3_prepare_v2(db.get(), "SELECT code, quick_code, name, brand FROM products", -1,
                             &select, nullptr),
          db.get());
    // The list is built afresh each time, so the conversion to QString and the growth of the list
    // are part of the measured cost. The SELECT names its columns in the order of the
    // `OrderProduct` fields.
    for (auto _ : state) {
        QList<OrderProduct> read;
        while (sqlite3_step(select) == SQLITE_ROW)
            read.append({column(select, 0), column(select, 1), column(select, 2),
                         column(select, 3)});
        sqlite3_reset(select);
        benchmark::DoNotOptimize(read);
    }
    // `sqlite3_close` refuses to close while a statement is still open, so this must come before
    // `db` goes out of scope.
    sqlite3_finalize(select);
}

void BM_ParseMegabytePaste(benchmark::State& state) {
    const QList<OrderProduct> products = catalogue(static_cast<int>(state.range(0)));
    const QString text = orderOfSize(1 << 20);
    qsizetype lines = 0;
    for (auto _ : state) {
        // Counts the entries the parser returns, which need not equal the lines of text.
        lines = OrderParser::parse(text, products).size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["bytes"] = static_cast<double>(text.toUtf8().size());
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_ParseOrder(benchmark::State& state) {
    // The first argument is the number of products and the second the number of lines; both inputs
    // are made outside the timed loop.
    const QList<OrderProduct> products = catalogue(static_cast<int>(state.range(0)));
    const QString text = order(static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderParser::parse(text, products));
}

void BM_ParsePaste(benchmark::State& state) {
    const QList<OrderProduct> products = catalogue(static_cast<int>(state.range(0)));
    const QString text = repeatedOrder(static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderParser::parse(text, products));
}

}  // namespace

// One line on its own: what reading the catalogue costs.
BENCHMARK(BM_ParseOrder)
    ->Args({20000, 1})
    ->Args({100000, 1})
    ->Args({20000, 200})
    ->Args({100000, 200})
    ->Args({20000, 10000})
    ->Unit(benchmark::kMillisecond);
// The 20,000-product case has the same size as the last `BM_ParseOrder` case, so the two differ
// only in their text.
BENCHMARK(BM_ParsePaste)
    ->Args({20000, 10000})
    ->Args({100000, 10000})
    ->Unit(benchmark::kMillisecond);

// Uses the same 100,000 products as the paste below, so the two times can be compared directly.
BENCHMARK(BM_BareCatalogueRead)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMegabytePaste)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
