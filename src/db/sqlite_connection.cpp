#include "db/sqlite_connection.h"

#include "core/user_error.h"
#include "db/contains_text_function.h"
#include "db/db_error.h"
#include "db/search_has_function.h"
#include "db/sql_builder.h"
#include "db/statement_check.h"

#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using StatementHandle = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

QString closedMessage() {
    return QStringLiteral("La base de datos está cerrada.");
}

// A statement that a StatementCheck refused fails with the check's sentence.
[[noreturn]] void fail(sqlite3* handle, const QString& refusal, const SqlStatement& statement) {
    if (!refusal.isEmpty())
        throw UserError(refusal);
    throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)), statement.sql, statement.args,
                  sqlite3_extended_errcode(handle));
}

bool isIntegerKind(int typeId) {
    switch (typeId) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

// Empty texts and byte strings are bound as such, never as NULL (a null
// QString has no data pointer, which SQLite would read as NULL).
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (SqlBuilder::isNull(value))
        return sqlite3_bind_null(stmt, index);
    const int typeId = value.typeId();
    if (isIntegerKind(typeId))
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    if (typeId == QMetaType::Double || typeId == QMetaType::Float)
        return sqlite3_bind_double(stmt, index, value.toDouble());
    if (typeId == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())
            return sqlite3_bind_zeroblob(stmt, index, 0);
        return sqlite3_bind_blob64(stmt, index, bytes.constData(),
                                   static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
    }
    const QByteArray text = value.toString().toUtf8();
    return sqlite3_bind_text64(stmt, index, text.isNull() ? "" : text.constData(),
                               static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

// The last short text read from one column of a result. Columns such as a
// category, unit or brand repeat from row to row: such rows share one string
// instead of converting and allocating it again. A long text is converted
// every time instead of being kept twice more for as long as the result runs.
struct LastText {
    static constexpr int kKeptBytes = 4096;

    std::string bytes;
    QString text;

    QString read(const char* utf8, int size) {
        static const QString kEmpty = QStringLiteral("");
        if (size == 0)
            return kEmpty;
        if (size > kKeptBytes)
            return QString::fromUtf8(utf8, size);
        if (size_t(size) != bytes.size() || std::memcmp(utf8, bytes.data(), size_t(size)) != 0) {
            bytes.assign(utf8, size_t(size));
            text = QString::fromUtf8(utf8, size);
        }
        return text;
    }
};

// Hands the column's value to `put` as the kind it is stored as (nothing for
// NULL), so that a row's list builds each value in place.
template <typename Put>
void readColumn(sqlite3_stmt* stmt, int column, LastText& last, Put&& put) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            put(static_cast<qint64>(sqlite3_column_int64(stmt, column)));
            return;
        case SQLITE_FLOAT:
            put(sqlite3_column_double(stmt, column));
            return;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            put(last.read(text, sqlite3_column_bytes(stmt, column)));
            return;
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            const int size = sqlite3_column_bytes(stmt, column);
            put(size == 0 ? QByteArray("") : QByteArray(bytes, size));
            return;
        }
        default:
            put();
    }
}

bool onlyBlanks(const char* text) {
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r' && *text != ';')
            return false;
    }
    return true;
}

// Runs the statement to its end; `onRow` receives each result row.
// `refusal` is where the connection's authorizer leaves the sentence of a
// StatementCheck that refused the statement.
template <typename OnRow>
void step(sqlite3* handle, QString& refusal, const SqlStatement& statement, OnRow&& onRow) {
    refusal.clear();
    const QByteArray sql = statement.sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()) + 1, &raw,
                           &tail) != SQLITE_OK)
        fail(handle, refusal, statement);
    StatementHandle stmt(raw, &sqlite3_finalize);
    if (tail && !onlyBlanks(tail))
        throw DbError(QStringLiteral("Se mandó más de una sentencia a la vez."), statement.sql,
                      statement.args);
    if (!stmt)
        return;
    if (sqlite3_bind_parameter_count(raw) != statement.args.size())
        throw DbError(QStringLiteral("La sentencia espera %1 valores y recibió %2.")
                          .arg(sqlite3_bind_parameter_count(raw))
                          .arg(statement.args.size()),
                      statement.sql, statement.args);
    for (int i = 0; i < statement.args.size(); ++i) {
        if (bindValue(raw, i + 1, statement.args.at(i)) != SQLITE_OK)
            fail(handle, refusal, statement);
    }
    for (;;) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            fail(handle, refusal, statement);
        onRow(raw);
    }
}

}  // namespace

template <typename Work>
auto SqliteConnection::serialised(Work&& work) {
    if (transactionThread_.load() == std::this_thread::get_id())
        throw DbError(QStringLiteral(
            "Dentro de una transacción solo se usa el ejecutor que recibe la acción: la base de "
            "datos esperaría a esa misma transacción."));
    std::lock_guard lock(mutex_);
    return work();
}

int SqliteConnection::authorize(void* self, int action, const char* first, const char* second,
                                const char* database, const char*) noexcept {
    auto* connection = static_cast<SqliteConnection*>(self);
    const StatementCheck::Rule rule = StatementCheck::current();
    if (!rule || connection->ownStatement_)
        return SQLITE_OK;
    try {
        QString refusal = rule(action, first, second, database);
        if (refusal.isEmpty())
            return SQLITE_OK;
        if (connection->refusal_.isEmpty())
            connection->refusal_ = std::move(refusal);
    } catch (...) {
        // Refused all the same: nothing may leave SQLite's callback.
    }
    return SQLITE_DENY;
}

template <typename Work>
void SqliteConnection::own(Work&& work) {
    ownStatement_ = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clearOnExit{ownStatement_};
    work();
}

std::shared_ptr<SqliteConnection> SqliteConnection::open(const QString& path) {
    sqlite3* handle = nullptr;
    // Every use of the handle goes through this object's own lock (or the
    // transaction that holds it), so SQLite's lock on each call is not needed:
    // a large result reads several calls per value.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                       : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = handle ? sqlite3_extended_errcode(handle) : rc;
        sqlite3_close_v2(handle);
        throw DbError(QStringLiteral("%1: %2").arg(path, message), {}, {}, code);
    }
    sqlite3_extended_result_codes(handle, 1);
    // A file's view or trigger must never reach load_extension(), whatever
    // the SQLite build defaults to.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    registerSearchHas(handle);
    registerContainsText(handle);
    std::shared_ptr<SqliteConnection> connection(new SqliteConnection(handle));
    // Installed before the first statement: installing an authorizer expires
    // every statement prepared until then.
    sqlite3_set_authorizer(handle, &SqliteConnection::authorize, connection.get());
    sqlite3_busy_handler(handle, &SqliteConnection::waitWhileBusy, connection.get());
    connection->own([&] {
        // Also the first read of the file: a file that is no database fails here.
        connection->select({QStringLiteral("PRAGMA journal_mode = WAL"), {}});
        // Room for a large catalogue and its indexes (32 MiB, taken only as
        // pages are read): a search visits its matches in the catalogue's
        // order, all over the table, and would otherwise read most pages from
        // the file.
        connection->run({QStringLiteral("PRAGMA cache_size = -32768"), {}});
    });
    return connection;
}

SqliteConnection::SqliteConnection(sqlite3* handle) : handle_(handle) {}

SqliteConnection::~SqliteConnection() {
    if (handle_)
        sqlite3_close_v2(handle_);
}

void SqliteConnection::close() {
    serialised([this] {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    });
}

void SqliteConnection::requireOpen(const QString& sql) const {
    if (!handle_)
        throw DbError(closedMessage(), sql);
}

Rows SqliteConnection::select(const SqlStatement& statement) {
    Rows rows;
    selectEach(statement, [&rows](const Row& row) { rows.append(row); });
    return rows;
}

void SqliteConnection::selectEach(const SqlStatement& statement, const RowSink& onRow) {
    requireOpen(statement.sql);
    std::shared_ptr<const RowColumns> columns;
    bool distinctNames = true;
    std::vector<LastText> lastTexts;
    step(handle_, refusal_, statement, [&](sqlite3_stmt* stmt) {
        const int count = sqlite3_column_count(stmt);
        if (!columns) {
            lastTexts.resize(size_t(count));
            QStringList names;
            for (int i = 0; i < count; ++i)
                names << QString::fromUtf8(sqlite3_column_name(stmt, i));
            distinctNames = QSet<QString>(names.cbegin(), names.cend()).size() == names.size();
            columns = std::make_shared<RowColumns>(distinctNames ? names : QStringList());
        }
        if (!distinctNames) {
            // A name given twice keeps its first place and its last value.
            Row row;
            for (int i = 0; i < count; ++i) {
                const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
                readColumn(stmt, i, lastTexts[size_t(i)],
                           [&](const auto&... value) { row.insert(name, QVariant(value...)); });
            }
            onRow(row);
            return;
        }
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i) {
            readColumn(stmt, i, lastTexts[size_t(i)],
                       [&values](const auto&... value) { values.emplaceBack(value...); });
        }
        onRow(Row(columns, std::move(values)));
    });
}

SqliteConnection::Outcome SqliteConnection::run(const SqlStatement& statement) {
    requireOpen(statement.sql);
    const sqlite3_int64 before = sqlite3_total_changes64(handle_);
    step(handle_, refusal_, statement, [](sqlite3_stmt*) {});
    // The rows this statement changed itself: the count of the last change
    // stays from an earlier statement when this one changed nothing, and the
    // total also counts what triggers wrote.
    const bool changedRows = sqlite3_total_changes64(handle_) != before;
    return {changedRows ? sqlite3_changes64(handle_) : 0, sqlite3_last_insert_rowid(handle_)};
}

Rows SqliteConnection::selectSerialised(const SqlStatement& statement) {
    Rows rows;
    selectEachSerialised(statement, [&rows](const Row& row) { rows.append(row); });
    return rows;
}

void SqliteConnection::selectEachSerialised(const SqlStatement& statement, const RowSink& onRow) {
    serialised([&] {
        selectEach(statement, onRow);
        requireAutocommit(statement);
    });
}

SqliteConnection::Outcome SqliteConnection::runSerialised(const SqlStatement& statement) {
    return serialised([&] {
        const Outcome outcome = run(statement);
        requireAutocommit(statement);
        return outcome;
    });
}

void SqliteConnection::requireAutocommit(const SqlStatement& statement) {
    // A stray "BEGIN" or "SAVEPOINT" would leave the connection inside a
    // transaction that nobody ends: later writes would never reach the file.
    if (!handle_ || sqlite3_get_autocommit(handle_))
        return;
    rollbackQuietly();
    throw DbError(QStringLiteral("Las transacciones no se abren con una instrucción suelta; "
                                 "se deshizo lo que quedó abierto."),
                  statement.sql, statement.args);
}

void SqliteConnection::limitValueBytes(int bytes) {
    serialised([&] {
        if (handle_)
            sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, bytes);
    });
}

void SqliteConnection::setBusyTimeout(std::chrono::milliseconds limit) {
    busyTimeoutMs_ = static_cast<int>(std::max<qint64>(limit.count(), 1));
}

// SQLite's own handler sleeps longer the longer it waits, up to 100 ms a try:
// a writer that commits often (an import between its groups of rows) would
// find the lock free only in gaps that those sleeps step over, and keep a
// register's sale waiting until the timeout. Trying every few milliseconds
// finds each gap.
int SqliteConnection::waitWhileBusy(void* self, int tries) noexcept {
    auto* connection = static_cast<SqliteConnection*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        connection->busySince_ = now;
    if (now - connection->busySince_ >= std::chrono::milliseconds(connection->busyTimeoutMs_))
        return 0;
    sqlite3_sleep(kBusyRetryMs);
    return 1;
}

void SqliteConnection::rollbackQuietly() {
    if (handle_ && !sqlite3_get_autocommit(handle_))
        own([this] { sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr); });
}

void SqliteConnection::runTransaction(const std::function<void()>& body) {
    serialised([&] {
        own([this] { run({QStringLiteral("BEGIN IMMEDIATE"), {}}); });
        transactionThread_ = std::this_thread::get_id();
        struct ThreadMark {
            std::atomic<std::thread::id>& mark;
            ~ThreadMark() { mark = std::thread::id(); }
        } clearOnExit{transactionThread_};
        try {
            body();
            own([this] { run({QStringLiteral("COMMIT"), {}}); });
        } catch (...) {
            rollbackQuietly();
            throw;
        }
    });
}
