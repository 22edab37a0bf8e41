// Transfers between branches on the 100,000-product company that already
// holds a year of 20,000 transfers with six branches, both directions:
// dispatching 300 lines and confirming the arrival of 300, on the file and as
// a LAN register over loopback, beside bare sqlite3 doing the same writes in
// one transaction; recording a 300-line shipment; and the shortage report
// over that year and over its first month, beside its two grouped queries on
// bare sqlite3. Every iteration works on a transfer of its own, made while
// the clock is paused on a second connection to the file. The LAN runs
// report what one more, untimed, run sends each way and in how many requests.
#include "bench_company.h"
#include "counted_lan_company.h"
#include "data/company/local_db.h"
#include "data/stock/transfer_document.h"
#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"
#include "sized_companies.h"
#include "waiting_till.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
constexpr int kLines = 300;
constexpr int kReportTransfers = 20'000;
constexpr int kReportBranches = 6;
constexpr int kLinesPerReportTransfer = 4;
const QString kBranch = QStringLiteral("Sucursal Centro");
const TransferActor kActor{QStringLiteral("La Esquina"), QStringLiteral("bench")};

// The file the dispatches and receipts write to, and the one holding the
// report's 20,000 transfers.
QString& writesFile() {
    static QString file;
    return file;
}
QString& reportFile() {
    static QString file;
    return file;
}

// The holder on `file`, as a till of the shop that owns it.
void openCompany(const QString& file) {
    LocalDb::instance().close();
    LocalDb::instance().switchTo(file, false);
}

// 300 products in a row of the catalogue, a different stretch at each call
// so that no product is sent twice before its stock of 50 runs low; 1, 1.5
// or 2 of each.
QList<TransferLine> nextProducts(AppExec& exec) {
    static int stretch = 0;
    const int first = (stretch++ * kLines) % (kProducts - kLines);
    QList<TransferLine> lines;
    for (const Row& row :
         exec.rawQuery(QStringLiteral("SELECT code, name, category, unit, cost, price, exempt, "
                                      "stock FROM products WHERE id > ? ORDER BY id LIMIT ?"),
                       {first, kLines})) {
        TransferLine line = TransferLine::fromProduct(row);
        line.qty = 1 + (lines.size() % 3) * 0.5;
        lines << line;
    }
    return lines;
}

// A shipment from another branch of 300 products this company also sells,
// under a reference of its own.
QString nextShipment(AppExec& exec) {
    static int made = 0;
    TransferRow transfer;
    transfer.reference = QStringLiteral("SUR-%1").arg(++made, 5, 10, QLatin1Char('0'));
    transfer.date = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
    transfer.userName = QStringLiteral("Bodega");
    transfer.note = QStringLiteral("Pedido de la semana");
    return TransferDocument::shipment(transfer, nextProducts(exec), QStringLiteral("Sucursal Sur"));
}

// What arrived of an incoming transfer: half a unit short on every tenth
// line, half of one broken on another line in 25; every line has some whole.
struct Arrival {
    QHash<QString, double> received;
    QHash<QString, double> damaged;
};

Arrival arrivalOf(const QList<TransferLine>& lines) {
    Arrival arrival;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TransferLine& line = lines.at(i);
        arrival.received.insert(line.code, i % 10 == 0 ? line.qty - 0.5 : line.qty);
        if (i % 25 == 1)
            arrival.damaged.insert(line.code, 0.5);
    }
    return arrival;
}

// An incoming transfer in transit, recorded through `preparing`.
qint64 incomingInTransit(AppDb& preparing) {
    return TransferRepository(&preparing).importDocument(nextShipment(preparing)).id;
}

// An incoming transfer in transit and what arrived of it.
struct Receipt {
    qint64 transferId = 0;
    Arrival arrival;
};

Receipt nextReceipt(AppDb& preparing) {
    const qint64 transferId = incomingInTransit(preparing);
    return {transferId, arrivalOf(TransferRepository(&preparing).itemsOf(transferId))};
}

// Each piece of work returns the reference of the transfer it wrote.
QString send(const QList<TransferLine>& lines) {
    return TransferRepository().send(kBranch, lines, {}, kActor).reference;
}

QString confirm(const Receipt& receipt) {
    return TransferRepository()
        .confirmReceipt(receipt.transferId, receipt.arrival.received, receipt.arrival.damaged, {},
                        kActor.userName)
        .reference;
}

// The stock movements a transfer's reference carries: what its work moved.
qint64 movesOf(AppExec& exec, const QString& reference) {
    return exec
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM stock_moves WHERE reference = ?"),
                  {reference})
        .first()
        .toInt(QStringLiteral("n"));
}

// Each iteration runs `run` on what `prepare` made on a second connection to
// the file with the clock paused. As a register the holder reaches the file
// through the LAN on loopback, and one more, untimed, run reports the bytes
// it sent each way and in how many requests. `moves`: the stock movements of
// the last transfer written; `longest_sale_wait_ms`: the longest another till
// waited meanwhile for the company's write lock.
template <typename Prepare, typename Run>
void timedOnWritesCompany(benchmark::State& state, bool asRegister, Prepare prepare, Run run) {
    openCompany(writesFile());
    const std::unique_ptr<AppDb> preparing = LocalDb::openSecondary(writesFile());
    std::optional<CountedLanCompany> lan;
    if (asRegister)
        lan.emplace();
    QString last;
    qint64 longestWait = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto input = prepare(*preparing);
        {
            WaitingTill till(writesFile());
            state.ResumeTiming();
            last = run(input);
            state.PauseTiming();
            longestWait = std::max(longestWait, till.longestWaitMs());
        }
        state.ResumeTiming();
    }
    if (lan) {
        const auto input = prepare(*preparing);
        const CountedLanCompany::Traffic traffic = lan->trafficOf([&] { last = run(input); });
        state.counters["KiB_to_principal"] = static_cast<double>(traffic.toPrincipal) / 1024;
        state.counters["KiB_to_register"] = static_cast<double>(traffic.toRegister) / 1024;
        state.counters["requests"] = static_cast<double>(traffic.requests);
    }
    lan.reset();
    state.counters["lines"] = kLines;
    state.counters["longest_sale_wait_ms"] = static_cast<double>(longestWait);
    state.counters["moves"] = static_cast<double>(movesOf(*preparing, last));
    preparing->close();
}

// sqlite3 alone on the company file.
class BareDb {
public:
    explicit BareDb(const QString& file) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_busy_timeout(db_, 5000);
    }
    ~BareDb() {
        for (sqlite3_stmt* statement : statements_)
            sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }
    BareDb(const BareDb&) = delete;
    BareDb& operator=(const BareDb&) = delete;

    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        statements_.push_back(statement);
        return statement;
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    // Runs a statement that returns no row.
    void step(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(statement);
    }
    // Runs a statement that returns one row, left for reading until `done`.
    void stepRow(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    static void done(sqlite3_stmt* statement) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
        }
        sqlite3_reset(statement);
    }
    static void bindText(sqlite3_stmt* statement, int column, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        sqlite3_bind_text(statement, column, bytes.constData(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
    }
    qint64 lastId() const { return sqlite3_last_insert_rowid(db_); }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

// A stock change and its movement: the product's new stock read back in the
// same statement.
class BareStockMove {
public:
    explicit BareStockMove(BareDb& db)
        : db_(db),
          stock_(db.prepare("UPDATE products SET stock = stock + ? WHERE code = ? "
                            "RETURNING id, stock, cost, price")),
          move_(db.prepare("INSERT INTO stock_moves (product_id, code, date, kind, reference, "
                           "qty, balance, cost, price, user_name, note) "
                           "VALUES (?, ?, strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime'), "
                           "?, ?, ?, ?, ?, ?, 'bench', ?)")) {}

    void apply(const QString& code, double qty, const char* kind, const QString& reference,
               const QString& note) {
        sqlite3_bind_double(stock_, 1, qty);
        BareDb::bindText(stock_, 2, code);
        db_.stepRow(stock_);
        sqlite3_bind_int64(move_, 1, sqlite3_column_int64(stock_, 0));
        BareDb::bindText(move_, 2, code);
        sqlite3_bind_text(move_, 3, kind, -1, SQLITE_STATIC);
        BareDb::bindText(move_, 4, reference);
        sqlite3_bind_double(move_, 5, qty);
        sqlite3_bind_double(move_, 6, sqlite3_column_double(stock_, 1));
        sqlite3_bind_double(move_, 7, sqlite3_column_double(stock_, 2));
        sqlite3_bind_double(move_, 8, sqlite3_column_double(stock_, 3));
        BareDb::bindText(move_, 9, note);
        BareDb::done(stock_);
        db_.step(move_);
    }

private:
    BareDb& db_;
    sqlite3_stmt* stock_;
    sqlite3_stmt* move_;
};

// A dispatch with sqlite3 alone: the reference counted, the transfer, its
// 300 lines, 300 stock changes and their movements in one transaction; then
// the activity entry.
class BareSend {
public:
    explicit BareSend(const QString& file)
        : db_(file),
          moves_(db_),
          count_(db_.prepare("SELECT COUNT(*) FROM transfers WHERE direction = 'out'")),
          transfer_(db_.prepare(
              "INSERT INTO transfers (reference, date, direction, other_company, items, units, "
              "value, user_name, note, status) VALUES (?, strftime('%Y-%m-%dT%H:%M:%f', 'now', "
              "'localtime'), 'out', ?, ?, ?, ?, 'bench', '', 'sent')")),
          line_(db_.prepare("INSERT INTO transfer_items (transfer_id, code, name, category, "
                            "unit, price, exempt, qty, cost) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          entry_(db_.prepare("INSERT INTO activity_log (date, kind, description, reference, "
                             "user_name) VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now', "
                             "'localtime'), 'transfer', ?, ?, 'bench')")) {}

    QString send(const QList<TransferLine>& lines) {
        double units = 0;
        double value = 0;
        for (const TransferLine& line : lines) {
            units += line.qty;
            value += line.qty * line.cost;
        }
        db_.exec("BEGIN IMMEDIATE");
        db_.stepRow(count_);
        const QString reference = QStringLiteral("LAE-%1").arg(sqlite3_column_int64(count_, 0) + 1,
                                                               5, 10, QLatin1Char('0'));
        BareDb::done(count_);
        BareDb::bindText(transfer_, 1, reference);
        BareDb::bindText(transfer_, 2, kBranch);
        sqlite3_bind_int64(transfer_, 3, lines.size());
        sqlite3_bind_double(transfer_, 4, units);
        sqlite3_bind_double(transfer_, 5, value);
        db_.step(transfer_);
        const qint64 transferId = db_.lastId();
        for (const TransferLine& line : lines) {
            sqlite3_bind_int64(line_, 1, transferId);
            BareDb::bindText(line_, 2, line.code);
            BareDb::bindText(line_, 3, line.name);
            BareDb::bindText(line_, 4, line.category);
            BareDb::bindText(line_, 5, line.unit);
            sqlite3_bind_double(line_, 6, line.price);
            sqlite3_bind_int(line_, 7, line.exempt ? 1 : 0);
            sqlite3_bind_double(line_, 8, line.qty);
            sqlite3_bind_double(line_, 9, line.cost);
            db_.step(line_);
        }
        const QString note = QStringLiteral("Hacia ") + kBranch;
        for (const TransferLine& line : lines)
            moves_.apply(line.code, -line.qty, "transfer_out", reference, note);
        db_.exec("COMMIT");
        BareDb::bindText(entry_, 1, QStringLiteral("Despachó %1 producto(s)").arg(lines.size()));
        BareDb::bindText(entry_, 2, reference);
        db_.step(entry_);
        return reference;
    }

private:
    BareDb db_;
    BareStockMove moves_;
    sqlite3_stmt* count_;
    sqlite3_stmt* transfer_;
    sqlite3_stmt* line_;
    sqlite3_stmt* entry_;
};

// A confirmation with sqlite3 alone: the transfer's lines read, the transfer
// claimed, 300 arrivals, 300 stock changes and their movements in one
// transaction; then the activity entry.
class BareConfirm {
public:
    explicit BareConfirm(const QString& file)
        : db_(file),
          moves_(db_),
          lines_(db_.prepare("SELECT code, qty FROM transfer_items WHERE transfer_id = ?")),
          claim_(db_.prepare(
              "UPDATE transfers SET status = 'received', received_at = "
              "strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime'), received_by = 'bench' "
              "WHERE id = ? AND status = 'sent' RETURNING reference")),
          arrival_(db_.prepare("UPDATE transfer_items SET received_qty = ?, damaged_qty = ? "
                               "WHERE transfer_id = ? AND code = ?")),
          entry_(db_.prepare("INSERT INTO activity_log (date, kind, description, reference, "
                             "user_name) VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now', "
                             "'localtime'), 'transfer', ?, ?, 'bench')")) {}

    QString confirm(qint64 transferId, const Arrival& arrival) {
        QList<std::pair<QString, double>> lines;
        sqlite3_bind_int64(lines_, 1, transferId);
        while (sqlite3_step(lines_) == SQLITE_ROW)
            lines.append(
                {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lines_, 0))),
                 sqlite3_column_double(lines_, 1)});
        sqlite3_reset(lines_);
        db_.exec("BEGIN IMMEDIATE");
        sqlite3_bind_int64(claim_, 1, transferId);
        db_.stepRow(claim_);
        const QString reference =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(claim_, 0)));
        BareDb::done(claim_);
        for (const auto& [code, qty] : lines) {
            sqlite3_bind_double(arrival_, 1, arrival.received.value(code));
            sqlite3_bind_double(arrival_, 2, arrival.damaged.value(code));
            sqlite3_bind_int64(arrival_, 3, transferId);
            BareDb::bindText(arrival_, 4, code);
            db_.step(arrival_);
        }
        const QString note = QStringLiteral("Desde Sucursal Sur");
        for (const auto& [code, qty] : lines) {
            const double whole = arrival.received.value(code) - arrival.damaged.value(code);
            if (whole > 0)
                moves_.apply(code, whole, "transfer_in", reference, note);
        }
        db_.exec("COMMIT");
        BareDb::bindText(entry_, 1, QStringLiteral("Recibió el traslado ") + reference);
        BareDb::bindText(entry_, 2, reference);
        db_.step(entry_);
        return reference;
    }

private:
    BareDb db_;
    BareStockMove moves_;
    sqlite3_stmt* lines_;
    sqlite3_stmt* claim_;
    sqlite3_stmt* arrival_;
    sqlite3_stmt* entry_;
};

void BM_Send300Lines(benchmark::State& state) {
    timedOnWritesCompany(state, false, nextProducts, send);
}
BENCHMARK(BM_Send300Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Send300LinesAsLanRegister(benchmark::State& state) {
    timedOnWritesCompany(state, true, nextProducts, send);
}
BENCHMARK(BM_Send300LinesAsLanRegister)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Send300LinesBareSqlite(benchmark::State& state) {
    BareSend bare(writesFile());
    timedOnWritesCompany(state, false, nextProducts,
                         [&bare](const QList<TransferLine>& lines) { return bare.send(lines); });
}
BENCHMARK(BM_Send300LinesBareSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConfirmReceipt300Lines(benchmark::State& state) {
    timedOnWritesCompany(state, false, nextReceipt, confirm);
}
BENCHMARK(BM_ConfirmReceipt300Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConfirmReceipt300LinesAsLanRegister(benchmark::State& state) {
    timedOnWritesCompany(state, true, nextReceipt, confirm);
}
BENCHMARK(BM_ConfirmReceipt300LinesAsLanRegister)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConfirmReceipt300LinesBareSqlite(benchmark::State& state) {
    BareConfirm bare(writesFile());
    timedOnWritesCompany(state, false, nextReceipt, [&bare](const Receipt& receipt) {
        return bare.confirm(receipt.transferId, receipt.arrival);
    });
}
BENCHMARK(BM_ConfirmReceipt300LinesBareSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportShipment300Lines(benchmark::State& state) {
    timedOnWritesCompany(state, false, nextShipment, [](const QString& shipment) {
        return TransferRepository().importDocument(shipment).reference;
    });
}
BENCHMARK(BM_ImportShipment300Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The report's year: 20,000 transfers of four lines, one every 26 minutes
// through 2025, to and from six branches; one in twenty still in transit, one
// in twenty cancelled, the rest received with some missing and some broken.
void seedReport(AppDb& db) {
    db.transaction([](AppExec& exec) {
        exec.execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO transfers (reference, date, direction, other_company, items, "
            "user_name, status, received_at) "
            "SELECT 'R-' || i, strftime('%Y-%m-%dT%H:%M:%S.000', '2025-01-01', "
            "'+' || (i * 26) || ' minutes'), CASE WHEN i % 2 = 0 THEN 'out' ELSE 'in' END, "
            "'Sucursal ' || (i / 2 % ?), ?, 'bench', "
            "CASE i % 20 WHEN 0 THEN 'sent' WHEN 1 THEN 'cancelled' ELSE 'received' END, '' "
            "FROM n",
            {kReportTransfers, kReportBranches, kLinesPerReportTransfer});
        exec.execute(
            "WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < ? - 1) "
            "INSERT INTO transfer_items (transfer_id, code, name, qty, cost, received_qty, "
            "damaged_qty) "
            "SELECT t.id, '750' || printf('%09d', (t.id * 7 + j) % ?), 'Producto ' || j, 2 + j, "
            "10 + (t.id + j) % 50, "
            "CASE WHEN t.status <> 'received' THEN 0 "
            "WHEN (t.id + j) % 7 = 0 THEN 1 + j ELSE 2 + j END, "
            "CASE WHEN t.status = 'received' AND (t.id + j) % 11 = 0 THEN 0.5 ELSE 0 END "
            "FROM transfers t CROSS JOIN k",
            {kLinesPerReportTransfer, kProducts});
        exec.execute(
            "UPDATE transfers SET units = (SELECT SUM(qty) FROM transfer_items i "
            "WHERE i.transfer_id = transfers.id), value = (SELECT SUM(qty * cost) FROM "
            "transfer_items i WHERE i.transfer_id = transfers.id)");
    });
}

QDateTime reportStart() {
    return QDateTime(QDate(2025, 1, 1), QTime(0, 0));
}

// Over the whole year (12) or its first month (1).
QDateTime reportEnd(int months) {
    return reportStart().addMonths(months).addMSecs(-1);
}

void shortagesOver(benchmark::State& state) {
    const QDateTime to = reportEnd(static_cast<int>(state.range(0)));
    qsizetype groups = 0;
    qint64 received = 0;
    for (auto _ : state) {
        const QList<TransferShortage> report = TransferRepository().shortages(reportStart(), to);
        groups = report.size();
        received = 0;
        for (const TransferShortage& shortage : report)
            received += shortage.transfers;
    }
    state.counters["groups"] = static_cast<double>(groups);
    state.counters["received_transfers"] = static_cast<double>(received);
}

void BM_Shortages(benchmark::State& state) {
    openCompany(reportFile());
    shortagesOver(state);
}
BENCHMARK(BM_Shortages)
    ->ArgName("months")
    ->Arg(12)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ShortagesAsLanRegister(benchmark::State& state) {
    openCompany(reportFile());
    CountedLanCompany lan;
    shortagesOver(state);
}
BENCHMARK(BM_ShortagesAsLanRegister)
    ->ArgName("months")
    ->Arg(12)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The report's two grouped statements with sqlite3 alone, every value read.
void BM_ShortagesBareSqlite(benchmark::State& state) {
    openCompany(reportFile());
    BareDb bare(reportFile());
    sqlite3_stmt* received = bare.prepare(
        "SELECT t.other_company AS sucursal, t.direction AS direccion, "
        "COUNT(DISTINCT t.id) AS traslados, SUM(i.qty) AS enviado, "
        "SUM(i.received_qty) AS recibido, SUM(i.damaged_qty) AS quebrado, "
        "SUM((i.qty - i.received_qty) * i.cost) AS valor_faltante, "
        "SUM(i.damaged_qty * i.cost) AS valor_quebrado "
        "FROM transfers t JOIN transfer_items i ON i.transfer_id = t.id "
        "WHERE t.status = 'received' AND t.date >= ? AND t.date <= ? "
        "GROUP BY t.other_company, t.direction "
        "ORDER BY valor_faltante DESC, valor_quebrado DESC");
    sqlite3_stmt* travelling = bare.prepare(
        "SELECT other_company AS sucursal, direction AS direccion, COUNT(*) AS n, "
        "SUM(value) AS valor FROM transfers WHERE status = 'sent' AND date >= ? AND date <= ? "
        "GROUP BY other_company, direction");
    const QString from = reportStart().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const QString to = reportEnd(static_cast<int>(state.range(0)))
                           .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    qint64 groups = 0;
    for (auto _ : state) {
        groups = 0;
        double sum = 0;
        for (sqlite3_stmt* statement : {received, travelling}) {
            BareDb::bindText(statement, 1, from);
            BareDb::bindText(statement, 2, to);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                ++groups;
                benchmark::DoNotOptimize(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
                benchmark::DoNotOptimize(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))));
                for (int c = 2; c < sqlite3_column_count(statement); ++c)
                    sum += sqlite3_column_double(statement, c);
            }
            sqlite3_reset(statement);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(groups);
}
BENCHMARK(BM_ShortagesBareSqlite)
    ->ArgName("months")
    ->Arg(12)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    const QDir folder(company.folder());
    reportFile() = folder.filePath(QStringLiteral("report.db"));
    SizedCompanies::copyTo(kProducts, reportFile());
    openCompany(reportFile());
    seedReport(LocalDb::instance().database());
    LocalDb::instance().close();
    // The dispatches and receipts write beside the same year of transfers.
    writesFile() = folder.filePath(QStringLiteral("writes.db"));
    if (!QFile::copy(reportFile(), writesFile()))
        throw std::runtime_error("could not copy the report's company");
    openCompany(writesFile());
    return BenchCompany::run(argc, argv);
}
