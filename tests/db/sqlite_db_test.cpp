/*
 * Exercises SqliteDb against real database files in a temporary folder. The fixture opens a
 * database with one table, and the tests write through the holder, through the executor handed to
 * a transaction action, or through a batch, then read back what stayed. Much of the weight lies on
 * failure: what is rolled back, which error reaches the caller, and which objects refuse work once
 * closed or finished. Further tests open a second connection to the same file to observe locking
 * and commits. The last two check how engine errors become sentences for the user.
 */
#include "db/sqlite_db.h"

#include "db/db_error.h"
#include "db/sqlite_exec.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

// Members are destroyed in reverse order, so db_ goes before dir_ removes the folder that holds
// its file. The UNIQUE on code is what the tests use to provoke an engine error, and the column
// named key is a reserved word on purpose.
class SqliteDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        db_ = SqliteDb::open(path());
        db_->execute(QStringLiteral(
            "CREATE TABLE items (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT UNIQUE, "
            "qty REAL, n INTEGER, data BLOB, note TEXT, \"key\" TEXT)"));
    }

    QString path() const { return dir_.filePath(QStringLiteral("test.db")); }

    // Reads through db_, so call it after a transaction has ended: inside an action the holder
    // refuses work and this would throw.
    qint64 count() {
        return db_->rawQuery(QStringLiteral("SELECT COUNT(*) AS c FROM items"))
            .first()
            .toInt(QStringLiteral("c"));
    }

    // Takes the AppExec interface so that the same insert runs on the holder itself or on the
    // executor of a transaction.
    qint64 insertCode(AppExec& exec, const QString& code) {
        return exec.insert(QStringLiteral("items"), {{QStringLiteral("code"), code}});
    }

    QTemporaryDir dir_;
    std::unique_ptr<SqliteDb> db_;
};

// Deliberately not a DbError: if transaction() wrapped or replaced the action's error, the catch
// by this type would miss it. The tag shows that the content survived too.
struct TaggedFailure : std::runtime_error {
    explicit TaggedFailure(int t) : std::runtime_error("tagged"), tag(t) {}
    int tag;
};

}  // namespace

TEST_F(SqliteDbTest, ValuesKeepTheirKind) {
    db_->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("A")},
                                          {QStringLiteral("qty"), 2.0},
                                          {QStringLiteral("n"), 3},
                                          {QStringLiteral("data"), QByteArray("\x00\x01", 2)},
                                          {QStringLiteral("note"), QString()},
                                          {QStringLiteral("key"), QVariant()}});
    const Row row = db_->query(QStringLiteral("items")).first();
    // 2.0 has no fraction, yet it must return as a double and not collapse into an integer, while
    // the int 3 below comes back as SQLite's 64-bit integer.
    EXPECT_EQ(row.value(QStringLiteral("qty")).typeId(), QMetaType::Double);
    EXPECT_EQ(row.value(QStringLiteral("n")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(row.value(QStringLiteral("code")).typeId(), QMetaType::QString);
    // The length 2 is passed explicitly because the data starts with a zero byte, where a plain C
    // string would already end.
    EXPECT_EQ(row.value(QStringLiteral("data")).toByteArray(), QByteArray("\x00\x01", 2));
    // A null QString is stored as the empty text, an absent value as NULL.
    EXPECT_EQ(row.value(QStringLiteral("note")).typeId(), QMetaType::QString);
    EXPECT_FALSE(row.value(QStringLiteral("note")).toString().isNull());
    EXPECT_TRUE(row.value(QStringLiteral("key")).isNull());
    EXPECT_EQ(row.columns().first(), QStringLiteral("id"));
}

// SQLite's last insert id keeps the value of the previous successful insert. After A got id 1, an
// ignored duplicate would report 1 again unless the code checks that a row was really written, so
// both insert paths must give 0.
TEST_F(SqliteDbTest, IgnoredInsertReturnsZeroNotAStaleId) {
    EXPECT_EQ(insertCode(*db_, QStringLiteral("A")), 1);
    EXPECT_EQ(db_->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("A")}},
                          {}, ConflictRule::ignore),
              0);
    EXPECT_EQ(db_->rawInsert(QStringLiteral("INSERT OR IGNORE INTO items (code) VALUES (?)"),
                             {QStringLiteral("A")}),
              0);
    EXPECT_EQ(count(), 1);
}

TEST_F(SqliteDbTest, UpdateAndDeleteWithoutConditionTouchEveryRow) {
    insertCode(*db_, QStringLiteral("A"));
    insertCode(*db_, QStringLiteral("B"));
    // With no condition both rows change and the result is 2; the raw update below names A and
    // reports 1. The count is of rows touched, not of statements.
    EXPECT_EQ(db_->update(QStringLiteral("items"), {{QStringLiteral("n"), 5}}), 2);
    EXPECT_EQ(db_->rawUpdate(QStringLiteral("UPDATE items SET n = ? WHERE code = ?"),
                             {6, QStringLiteral("A")}),
              1);
    EXPECT_EQ(db_->remove(QStringLiteral("items")), 2);
    EXPECT_EQ(count(), 0);
}

TEST_F(SqliteDbTest, KeywordColumnWorksLikeAnyOther) {
    db_->insert(QStringLiteral("items"), {{QStringLiteral("key"), QStringLiteral("k1")}});
    QueryOptions options;
    options.columns = {QStringLiteral("key")};
    // The column list is quoted by the builder, but the condition is passed on as raw SQL, so the
    // caller has to quote the reserved word here.
    options.where = QStringLiteral("\"key\" = ?");
    options.whereArgs = {QStringLiteral("k1")};
    const Rows rows = db_->query(QStringLiteral("items"), options);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().toText(QStringLiteral("key")), QStringLiteral("k1"));
}

TEST_F(SqliteDbTest, EngineErrorsCarryMessageStatementArgsAndCode) {
    insertCode(*db_, QStringLiteral("A"));
    try {
        insertCode(*db_, QStringLiteral("A"));
        FAIL() << "duplicate accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("UNIQUE")));
        EXPECT_EQ(e.statement(), QStringLiteral("INSERT INTO items (code) VALUES (?)"));
        EXPECT_EQ(e.args(), QVariantList{QStringLiteral("A")});
        // This is the extended result code. The primary SQLITE_CONSTRAINT would not tell a
        // duplicate from a missing NOT NULL value.
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT_UNIQUE);
    }
    EXPECT_THROW(db_->rawQuery(QStringLiteral("SELECT * FROM missing")), DbError);
    // SQLite itself treats an unbound parameter as NULL and would answer, so the mismatch between
    // placeholders and arguments has to be caught before the statement runs.
    EXPECT_THROW(db_->rawQuery(QStringLiteral("SELECT ?"), {}), DbError);
    // Two statements in one call are refused as a whole: the count of 1 below shows that the
    // leading DELETE had no effect either.
    EXPECT_THROW(db_->execute(QStringLiteral("DELETE FROM items; DROP TABLE items")), DbError);
    EXPECT_EQ(count(), 1);
}

TEST_F(SqliteDbTest, OpeningWhatIsNoDatabaseFails) {
    // SQLite creates a missing file but not missing folders.
    EXPECT_THROW(SqliteDb::open(dir_.filePath(QStringLiteral("missing/folder/x.db"))), DbError);
    const QString textFile = dir_.filePath(QStringLiteral("notes.db"));
    QFile file(textFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Big enough to look like a page but without SQLite's header. SQLite reads the file lazily, so
    // open() has to touch its content for the error to appear here and not at the first query.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(SqliteDb::open(textFile), DbError);
}

TEST_F(SqliteDbTest, TransactionCommitsAndReturnsTheActionsValue) {
    // The type returned by the lambda becomes the type returned by transaction(), here the id 1 of
    // the new row.
    const qint64 id =
        db_->transaction([&](AppExec& exec) { return insertCode(exec, QStringLiteral("A")); });
    EXPECT_EQ(id, 1);
    EXPECT_EQ(count(), 1);
}

TEST_F(SqliteDbTest, ThrowingActionLeavesNoRowAndRethrowsTheSameError) {
    try {
        db_->transaction([&](AppExec& exec) {
            insertCode(exec, QStringLiteral("A"));
            throw TaggedFailure(42);
        });
        FAIL() << "nothing thrown";
    } catch (const TaggedFailure& e) {
        EXPECT_EQ(e.tag, 42);
    }
    EXPECT_EQ(count(), 0);
    // The database is usable again.
    insertCode(*db_, QStringLiteral("B"));
    EXPECT_EQ(count(), 1);
}

TEST_F(SqliteDbTest, BatchResultsFollowTheQueue) {
    insertCode(*db_, QStringLiteral("A"));
    auto batch = db_->batch();
    batch->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("B")}});
    batch->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("A")}}, {},
                  ConflictRule::ignore);
    batch->update(QStringLiteral("items"), {{QStringLiteral("n"), 1}}, {}, {});
    batch->remove(QStringLiteral("items"), QStringLiteral("code = ?"), {QStringLiteral("A")});
    batch->execute(QStringLiteral("UPDATE items SET n = ?"), {2});
    batch->rawInsert(QStringLiteral("INSERT INTO items (code) VALUES (?)"), {QStringLiteral("C")});
    batch->rawUpdate(QStringLiteral("UPDATE items SET n = ?"), {3});
    // Results line up with the queue by index. A has id 1, so B gets 2; the ignored duplicate
    // gives null, where a direct insert returns 0; the update touches A and B, giving 2; the
    // remove takes A, giving 1; execute gives null; C gives its id; the last update touches B and
    // C, giving 2.
    const QVariantList results = batch->commit();
    ASSERT_EQ(results.size(), 7);
    EXPECT_EQ(results[0].toLongLong(), 2);
    EXPECT_TRUE(results[1].isNull());
    EXPECT_EQ(results[2].toLongLong(), 2);
    EXPECT_EQ(results[3].toLongLong(), 1);
    EXPECT_TRUE(results[4].isNull());
    // The id is looked up instead of written as a number, so the check does not depend on how ids
    // advance after an ignored insert.
    EXPECT_EQ(results[5].toLongLong(),
              db_->rawQuery(QStringLiteral("SELECT id FROM items WHERE code = 'C'"))
                  .first()
                  .toInt(QStringLiteral("id")));
    EXPECT_EQ(results[6].toLongLong(), 2);
}

TEST_F(SqliteDbTest, BatchWithNoResultOrNothingQueuedReturnsEmptyList) {
    auto empty = db_->batch();
    EXPECT_TRUE(empty->commit().isEmpty());
    auto quiet = db_->batch();
    quiet->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("A")}});
    // Passing true drops the results but still runs the queue, as the row count below confirms.
    EXPECT_TRUE(quiet->commit(true).isEmpty());
    EXPECT_EQ(count(), 1);
}

// The first insert succeeds on its own and the second breaks the UNIQUE rule. Without a
// surrounding transaction the batch must supply its own, or the first row would remain.
TEST_F(SqliteDbTest, BatchOutsideTransactionIsAllOrNone) {
    auto batch = db_->batch();
    batch->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("A")}});
    batch->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("A")}});
    EXPECT_THROW(batch->commit(true), DbError);
    EXPECT_EQ(count(), 0);
}

// The row inserted before the batch has to vanish as well, so the batch's error must leave the
// action and undo the whole transaction, not just the batch's share.
TEST_F(SqliteDbTest, BatchFailureInsideTransactionRollsBackEverything) {
    EXPECT_THROW(db_->transaction([&](AppExec& exec) {
        insertCode(exec, QStringLiteral("A"));
        auto batch = exec.batch();
        batch->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("B")}});
        batch->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("A")}});
        batch->commit(true);
    }),
                 DbError);
    EXPECT_EQ(count(), 0);
}

TEST_F(SqliteDbTest, BatchCommittedInsideTransactionRollsBackWithIt) {
    EXPECT_THROW(db_->transaction([&](AppExec& exec) {
        auto batch = exec.batch();
        batch->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("B")}});
        // Inside a transaction, commit() runs the queue but must not end the outer transaction;
        // otherwise B would outlive the throw on the next line.
        batch->commit(true);
        throw TaggedFailure(1);
    }),
                 TaggedFailure);
    EXPECT_EQ(count(), 0);
}

TEST_F(SqliteDbTest, ClosedDatabaseRefusesWork) {
    db_->close();
    // Closing twice is allowed and does nothing more.
    db_->close();
    try {
        db_->query(QStringLiteral("items"));
        FAIL() << "closed database answered";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("cerrada")));
    }
    EXPECT_THROW(db_->batch()->commit(), DbError);
    EXPECT_THROW(db_->transaction([](AppExec&) {}), DbError);
}

TEST_F(SqliteDbTest, ExecutorAndItsBatchesRefuseWorkAfterTheActionEnded) {
    std::unique_ptr<AppBatch> late;
    // The batch is moved out of the action on purpose, so it outlives the executor that made it.
    // Queueing on it still works, and the refusal comes at commit().
    db_->transaction([&](AppExec& exec) { late = exec.batch(); });
    late->insert(QStringLiteral("items"), {{QStringLiteral("code"), QStringLiteral("A")}});
    EXPECT_THROW(late->commit(), DbError);

    // An executor on its own connection, finished by hand, to reach the ended state without going
    // through transaction(). Here batch() itself throws, unlike the batch above, which was
    // obtained while its executor was live.
    SqliteExec finished(SqliteConnection::open(path()));
    finished.finish();
    try {
        finished.query(QStringLiteral("items"));
        FAIL() << "finished executor answered";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("transacción")));
    }
    EXPECT_THROW(finished.batch(), DbError);
    EXPECT_EQ(count(), 0);
}

// Calling the holder from inside its own action must throw instead of waiting for a transaction
// that cannot end until the call returns. The error leaves the action, so A is rolled back; a
// nested transaction() on the holder is refused the same way.
TEST_F(SqliteDbTest, HolderUsedInsideItsOwnTransactionFailsAtOnce) {
    EXPECT_THROW(db_->transaction([&](AppExec& exec) {
        insertCode(exec, QStringLiteral("A"));
        db_->query(QStringLiteral("items"));
    }),
                 DbError);
    EXPECT_THROW(db_->transaction([&](AppExec&) { db_->transaction([](AppExec&) {}); }), DbError);
    EXPECT_EQ(count(), 0);
}

TEST_F(SqliteDbTest, WriterOnSecondConnectionWaitsForTheLock) {
    std::unique_ptr<SqliteDb> other = SqliteDb::open(path());
    std::promise<void> started;
    // Declared outside the action because the destructor of a future from std::async blocks until
    // its task ends. Inside, it would wait for a writer that is itself waiting for this
    // transaction. It also comes after the second connection, which must outlive the task.
    std::future<qint64> written;
    db_->transaction([&](AppExec& exec) {
        insertCode(exec, QStringLiteral("A"));
        written = std::async(std::launch::async, [&] {
            started.set_value();
            return insertCode(*other, QStringLiteral("B"));
        });
        // Makes sure the thread is running before the 200 ms are measured; otherwise a slow start
        // could pass for waiting on the lock.
        started.get_future().wait();
        // The other writer meets the lock now and must wait, not fail.
        EXPECT_EQ(written.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    });
    // The commit released the lock, so the waiting insert completes with the id after A's, 2.
    EXPECT_EQ(written.get(), 2);
    EXPECT_EQ(count(), 2);
}

TEST_F(SqliteDbTest, AStatementThatLeavesATransactionOpenIsRolledBack) {
    for (const QString sql : {"BEGIN", "BEGIN IMMEDIATE", "SAVEPOINT s"}) {
        // Each of these statements succeeds in SQLite but leaves a transaction open, which would
        // silently swallow later writes. The call must report an error and roll back.
        EXPECT_THROW(db_->execute(sql), DbError) << sql.toStdString();
        insertCode(*db_, sql);
        // Another connection sees the write at once: it reached the file.
        const auto other = SqliteDb::open(path());
        EXPECT_EQ(other->rawQuery(QStringLiteral("SELECT code FROM items WHERE code = ?"), {sql})
                      .size(),
                  1)
            << sql.toStdString();
        other->close();
        // SQLite refuses BEGIN within an open transaction, so this also fails if one was left
        // behind. Every round adds two rows, which makes 6 after three rounds.
        db_->transaction([&](AppExec& exec) { insertCode(exec, sql + QStringLiteral(" 2")); });
    }
    EXPECT_EQ(count(), 6);
}

TEST(DbErrorText, EngineFailuresReadAsSpanishAndTheirEnglishTextStaysOffTheScreen) {
    struct Case {
        const char* label;
        int code;
        QString engineText;
        QString sentence;
    };
    // The fallback sentence, for failures where the engine's English text would tell the user
    // nothing.
    const QString general = QStringLiteral(
        "La base de datos no pudo hacer lo pedido. Volvé a intentar; si sigue pasando, avisale a "
        "soporte.");
    // The code picks the sentence, and extended codes count too, as with SQLITE_READONLY_DBMOVED.
    // SQLITE_ERROR is too broad for that, so its text decides: "no such table" has its own
    // sentence, a syntax error gets the general one. Code 0 and trigger errors already carry a
    // sentence meant for the user and pass through unchanged.
    const QList<Case> cases{
        {"not a database", SQLITE_NOTADB, "file is not a database",
         "El archivo de este negocio está dañado o no es una base de datos de Tavrin."},
        {"corrupt", SQLITE_CORRUPT, "database disk image is malformed",
         "El archivo de este negocio está dañado o no es una base de datos de Tavrin."},
        {"busy", SQLITE_BUSY, "database is locked",
         "La base de datos está ocupada por otra caja o programa. Esperá un momento y volvé a "
         "intentar."},
        {"read-only", SQLITE_READONLY_DBMOVED, "attempt to write a readonly database",
         "El archivo de este negocio no se puede modificar (es de solo lectura). Revisá los "
         "permisos de la carpeta de datos."},
        {"disk full", SQLITE_FULL, "database or disk is full",
         "El disco está lleno: no se pudo guardar. Liberá espacio y volvé a intentar."},
        {"no such table", SQLITE_ERROR, "no such table: ventas",
         "A la base de datos de este negocio le falta una tabla: puede ser de otra versión del "
         "programa o estar dañada."},
        {"other statement error", SQLITE_ERROR, "near \"SELEC\": syntax error", general},
        {"a constraint", SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: products.code",
         general},
        {"our own sentence", 0, "La base de datos está cerrada.", "La base de datos está cerrada."},
        {"a trigger's own sentence", SQLITE_CONSTRAINT_TRIGGER, "Los precios están bloqueados.",
         "Los precios están bloqueados."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const DbError error(c.engineText, "SELECT 1", {}, c.code);
        EXPECT_EQ(error.userMessage(), c.sentence);
    }
}

// The table above builds its errors by hand. Here the error comes from a real failed query, which
// proves that the engine's code reaches DbError: with code 0 the English text would be shown as it
// is.
TEST(DbErrorText, AStatementOnAMissingTableCarriesItsCode) {
    QTemporaryDir dir;
    auto db = SqliteDb::open(dir.filePath("t.db"));
    try {
        db->rawQuery("SELECT * FROM ventas");
        ADD_FAILURE() << "no error";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.userMessage().startsWith("A la base de datos de este negocio le falta"))
            << error.userMessage().toStdString();
    }
}
