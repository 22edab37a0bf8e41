/*
 * Hands database files to BackupService::restore and checks which it takes and which it turns
 * away. A case builds its file when its turn comes, either by altering a real backup or by running
 * SQL on an empty file, and then restores it. A refusal must carry an exact sentence and leave the
 * company's files, the temp folder and the backup list as they were. An accepted file must trigger
 * one restart and leave a usable company at the current schema. The product added in SetUp is the
 * marker that both kinds of test look for afterwards.
 */
#include "backup/backup_fixture.h"
#include "backup/backup_service.h"
#include "core/user_error.h"
#include "db/company_db_opener.h"
#include "db/company_schema.h"
#include "db/db_error.h"
#include "db/sqlite_db.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

BackupService& service() {
    return BackupService::instance();
}

// The company's files as they stand on disk, to prove a refusal wrote nothing.
QByteArray fingerprint(const QString& database) {
    // Both files feed one digest, each followed by a separator. Without it, bytes moving from one
    // file to the other could go unnoticed: "ab" with an empty log gives "ab||", while "a" with
    // "b" gives "a|b|". A log that cannot be opened counts as empty.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // In write-ahead mode a committed change can sit in the -wal file before it reaches the main
    // one, so hashing the database alone could miss a write.
    for (const QString& file : {database, QString(database + QStringLiteral("-wal"))}) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            hash.addData(&in);
        hash.addData(QByteArray("|"));
    }
    return hash.result();
}

// Names at the top level only, hidden ones included. Callers compare a listing from before the
// restore with one from after it, so a leftover working copy shows up as an extra name.
QStringList tempEntries() {
    return QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Fills the fixed sentence with the reason that differs from case to case. The tests compare the
// whole message, so a change of wording in the service has to be repeated here.
QString refusalFor(const char* reason) {
    return QStringLiteral(
               "Ese archivo no se puede restaurar: %1. No es una base de Tavrin o fue "
               "alterado. No se cambió nada.")
        .arg(QString::fromUtf8(reason));
}

class RestoreCheckTest : public BackupFixture {
protected:
    void SetUp() override {
        BackupFixture::SetUp();
        addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"));
        // The callback only counts, so the test process keeps running and a completed restore can
        // be told from a refused one. It captures this fixture object, which is why it is set
        // again for each test.
        service().setRestarter([this] { ++restarts_; });
    }

    // A real backup of the company, then changed by `statements` on a
    // connection of its own and left at `version` (0: as it is).
    QString backupWith(const QStringList& statements, int version = 0) {
        // The counter is shared with fileWith and goes up before use, giving respaldo-1.db, then
        // archivo-2.db and so on, so no case opens a file left by another.
        const QString path = dir_.filePath(QStringLiteral("respaldo-%1.db").arg(++made_));
        service().backupTo(path);
        change(path, statements, version);
        return path;
    }

    // A file made from nothing by `statements`, at `version`.
    QString fileWith(const QStringList& statements, int version) {
        const QString path = dir_.filePath(QStringLiteral("archivo-%1.db").arg(++made_));
        change(path, statements, version);
        return path;
    }

    // Runs the statements in order, one execute call each, then stamps the version. With version 0
    // the stamp is skipped: a backup keeps the number it was copied with and a new file stays at
    // SQLite's default of 0. The connection is closed before returning, so restore does not meet
    // it still open.
    static void change(const QString& path, const QStringList& statements, int version) {
        const std::unique_ptr<SqliteDb> db = SqliteDb::open(path);
        for (const QString& sql : statements)
            db->execute(sql);
        if (version > 0)
            db->execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        db->close();
    }

    // Restores `file`, expecting the refusal `sentence` and nothing changed:
    // the company file as `before`, no working copy left, no safety copy.
    void expectRefused(const QString& file, const QString& sentence, const QByteArray& before) {
        // Listed here, after the caller has built the file, so that only what restore itself
        // leaves behind can make a difference.
        const QStringList temp = tempEntries();
        // Only a UserError counts as a refusal; another exception type leaves this method and
        // fails the test. ADD_FAILURE does not return, so the three checks below still run after
        // an unexpected success.
        try {
            service().restore(file);
            ADD_FAILURE() << "restored";
        } catch (const UserError& error) {
            EXPECT_EQ(error.message(), sentence);
        }
        EXPECT_EQ(fingerprint(company_.dbPath()), before) << "the company file is byte for byte";
        EXPECT_EQ(tempEntries(), temp) << "the working copy is gone";
        // This relies on files written by backupTo not appearing in list(); otherwise the backup
        // under test would itself fill the list.
        EXPECT_TRUE(service().list().isEmpty()) << "refused before the safety copy";
    }

    QTemporaryDir dir_;
    int made_ = 0;
    int restarts_ = 0;
};

}  // namespace

TEST_F(RestoreCheckTest, FilesThatAreNotOursAreRefusedAndChangeNothing) {
    // The file comes from a function rather than a ready path, so it is built inside the loop,
    // where SCOPED_TRACE already names the case if the building fails.
    struct Case {
        const char* what;
        std::function<QString()> make;
        const char* reason;
    };
    const QList<Case> cases{
        {"a trigger that empties the catalogue on each sale",
         [this] {
             // The whole trigger is one list entry, inner semicolon included, because change
             // passes each entry to execute as it stands.
             return backupWith(
                 {"CREATE TRIGGER vaciar AFTER INSERT ON sales BEGIN DELETE FROM "
                  "products; END"});
         },
         "trae el disparador «vaciar», que Tavrin no crea"},
        {"a trigger that makes every sale fail",
         [this] {
             return backupWith(
                 {"CREATE TRIGGER frenar BEFORE INSERT ON sales BEGIN SELECT "
                  "RAISE(ABORT, 'no'); END"});
         },
         "trae el disparador «frenar», que Tavrin no crea"},
        {"a trigger calling load_extension",
         [this] {
             return backupWith(
                 {"CREATE TRIGGER cargar AFTER INSERT ON sales BEGIN SELECT "
                  "load_extension('/tmp/x.so'); END"});
         },
         "trae el disparador «cargar», que Tavrin no crea"},
        {"a view calling load_extension",
         [this] {
             return backupWith({"CREATE VIEW cargar AS SELECT load_extension('/tmp/x.so')"});
         },
         "trae la vista «cargar», que Tavrin no crea"},
        {"one of our triggers with another body",
         [this] {
             // The name is one the program does use, so checking names alone would let this
             // through; the body has to be compared too. The original is dropped first because
             // SQLite does not allow two triggers with the same name.
             return backupWith(
                 {"DROP TRIGGER product_changes_products_insert",
                  "CREATE TRIGGER product_changes_products_insert AFTER INSERT ON products BEGIN "
                  "DELETE FROM sales; END"});
         },
         "trae el disparador «product_changes_products_insert», que Tavrin no crea"},
        {"only the catalogue table, at our version",
         [this] {
             // Carries the current version number but one table only, which shows that the number
             // by itself does not make a file ours.
             return fileWith({"CREATE TABLE products (id INTEGER PRIMARY KEY, code TEXT, name "
                              "TEXT)"},
                             CompanySchema::kVersion);
         },
         "no abre como una base de Tavrin"},
        {"only the catalogue table, without a version",
         [this] {
             return fileWith({"CREATE TABLE products (id INTEGER PRIMARY KEY, code TEXT, name "
                              "TEXT)"},
                             0);
         },
         "no abre como una base de Tavrin"},
        {"another program's database with a products table",
         [this] {
             // The foreign table does not get named here, since the file already fails to open as
             // one of ours. The next case puts the same table in a real backup, and there the
             // reason names it.
             return fileWith({"CREATE TABLE products (id INTEGER PRIMARY KEY, code TEXT NOT NULL "
                              "UNIQUE, name TEXT NOT NULL)",
                              "CREATE TABLE facturas (id INTEGER PRIMARY KEY, total REAL)"},
                             53);
         },
         "no abre como una base de Tavrin"},
        {"an extra table at our version",
         [this] {
             return backupWith({"CREATE TABLE facturas (id INTEGER PRIMARY KEY, total REAL)"});
         },
         "trae la tabla «facturas», que Tavrin no usa"},
        {"a column our inserts cannot leave out",
         [this] {
             // A NOT NULL column without a default makes an INSERT that omits it fail. SQLite will
             // not add such a column with ALTER TABLE, so the table is dropped and made again.
             return backupWith({"DROP TABLE app_meta",
                                "CREATE TABLE app_meta (\"key\" TEXT PRIMARY KEY, value TEXT, "
                                "firma TEXT NOT NULL)"});
         },
         "la columna «firma» de la tabla «app_meta» no es como la hace Tavrin"},
        {"a check that refuses every row",
         [this] {
             // A length is never below 0, so a row with a non-null value would be rejected. The
             // refusal quotes the constraint's own text.
             return backupWith({"DROP TABLE app_meta",
                                "CREATE TABLE app_meta (\"key\" TEXT PRIMARY KEY, value TEXT, "
                                "CHECK (length(value) < 0))"});
         },
         "la tabla «app_meta» trae la restricción «CHECK (length(value) < 0)», que Tavrin no pone"},
        {"a default that fails when taken",
         [this] {
             // The lowest 64-bit integer has no positive counterpart, so abs raises an overflow
             // error. That happens only when the default is evaluated, so creating the table
             // succeeds and the trouble would wait for a later insert.
             return backupWith({"DROP TABLE app_meta",
                                "CREATE TABLE app_meta (\"key\" TEXT PRIMARY KEY, value TEXT "
                                "DEFAULT (abs(-9223372036854775808)))"});
         },
         "la columna «value» de la tabla «app_meta» no es como la hace Tavrin"},
        {"a missing column",
         [this] { return backupWith({"ALTER TABLE customers DROP COLUMN credit_days"}); },
         "a la tabla «customers» le falta la columna «credit_days»"},
        {"a unique index of its own on sales",
         [this] { return backupWith({"CREATE UNIQUE INDEX un_total ON sales (total)"}); },
         "trae el índice «un_total», que Tavrin no crea"},
    };
    // Taken once, before the first backup is made, so the comparison also covers the making of the
    // test files, and a change caused by one case shows in those after it.
    const QByteArray before = fingerprint(company_.dbPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.make(), refusalFor(c.reason), before);
    }
    EXPECT_EQ(restarts_, 0);
    EXPECT_EQ(productNames(company_.db()), QStringList{QStringLiteral("Arroz")});
}

TEST_F(RestoreCheckTest, OurFilesOfEveryVersionAreRestored) {
    struct Case {
        const char* what;
        std::function<QString()> make;
    };
    const QList<Case> cases{
        {"a backup as it was made", [this] { return backupWith({}); }},
        {"a backup of the version before sales had their key",
         [this] {
             // The index goes first because SQLite refuses to drop a column that an index still
             // uses. The file is then stamped 52 to match its older shape.
             return backupWith(
                 {"DROP INDEX idx_sales_key", "ALTER TABLE sales DROP COLUMN sale_key"}, 52);
         }},
        {"a file of the first version",
         [this] {
             // Two tables are enough here because the file declares version 1, and restoring has
             // to bring it up to the current schema. It is not copied from the company, so it
             // inserts its own "Arroz" for the check in the loop.
             return fileWith(
                 {"CREATE TABLE products (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL "
                  "UNIQUE, name TEXT NOT NULL, category TEXT NOT NULL DEFAULT 'General', unit TEXT "
                  "NOT NULL DEFAULT 'Unidad', price REAL NOT NULL DEFAULT 0, cost REAL NOT NULL "
                  "DEFAULT 0, stock REAL NOT NULL DEFAULT 0)",
                  "CREATE TABLE sales (id INTEGER PRIMARY KEY AUTOINCREMENT, reference TEXT NOT "
                  "NULL, date TEXT NOT NULL, customer_id INTEGER, user_id INTEGER, subtotal REAL "
                  "NOT NULL DEFAULT 0, tax REAL NOT NULL DEFAULT 0, discount REAL NOT NULL DEFAULT "
                  "0, total REAL NOT NULL DEFAULT 0, paid REAL NOT NULL DEFAULT 0, change_given "
                  "REAL NOT NULL DEFAULT 0, payment_method TEXT NOT NULL DEFAULT 'Efectivo', "
                  "cai_number TEXT NOT NULL DEFAULT '')",
                  "INSERT INTO products (code, name) VALUES ('A1', 'Arroz')"},
                 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = c.make();
        const QStringList temp = tempEntries();
        // The counter keeps growing through the loop, so each case is measured against its own
        // start: the second goes from 1 to 2.
        const int restartsBefore = restarts_;
        // Each restore replaces the company left by the previous case, so the second backup is
        // taken from an already restored company.
        service().restore(file);
        EXPECT_EQ(restarts_, restartsBefore + 1);
        EXPECT_EQ(tempEntries(), temp) << "the working copy is gone";
        EXPECT_EQ(productNames(company_.db()), QStringList{QStringLiteral("Arroz")});
        EXPECT_GE(CompanyDbOpener::schemaVersion(company_.db()), CompanySchema::kVersion);
    }
}

// This program would write such a file by a schema it does not know, however
// plain the newer version's additions look.
TEST_F(RestoreCheckTest, FilesOfANewerVersionAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<QString()> make;
    };
    // One above the current version is the smallest step that must be refused; 999 in the first
    // case covers a distant one.
    const int newer = CompanySchema::kVersion + 1;
    const QList<Case> cases{
        {"a backup of schema 999", [this] { return backupWith({}, 999); }},
        {"the next version with a table, a column and an index of its own",
         [this, newer] {
             // The additions are mild: a separate table, a nullable column and a plain index. The
             // expected sentence speaks of the version and not of the table, so the version has to
             // be judged before the contents.
             return backupWith({"CREATE TABLE pedidos_web (id INTEGER PRIMARY KEY, total REAL)",
                                "ALTER TABLE products ADD COLUMN color TEXT",
                                "CREATE INDEX idx_products_color ON products (color)"},
                               newer);
         }},
        {"the next version with a trigger",
         [this, newer] {
             return backupWith({"CREATE TRIGGER nuevo AFTER INSERT ON sales BEGIN SELECT 1; END"},
                               newer);
         }},
        {"the next version with a unique index on our table",
         [this, newer] {
             return backupWith({"CREATE UNIQUE INDEX un_total ON sales (total)"}, newer);
         }},
    };
    const QByteArray before = fingerprint(company_.dbPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.make(),
                      QStringLiteral("Ese archivo lo hizo una versión más nueva de Tavrin. "
                                     "Actualizá Tavrin en esta PC y volvé a restaurarlo. No se "
                                     "cambió nada."),
                      before);
    }
    EXPECT_EQ(restarts_, 0);
    EXPECT_EQ(CompanyDbOpener::schemaVersion(company_.db()), CompanySchema::kVersion);
    EXPECT_EQ(productNames(company_.db()), QStringList{QStringLiteral("Arroz")});
}

TEST_F(RestoreCheckTest, NoConnectionOfOursLoadsAnExtension) {
    const QString file = backupWith({"CREATE VIEW cargar AS SELECT load_extension('/tmp/x.so')"});
    const std::unique_ptr<SqliteDb> db = SqliteDb::open(file);
    // Called directly it is not authorised; from the file's own view, SQLite
    // never lets it run at all.
    const struct {
        const char* sql;
        const char* refusal;
    } cases[] = {{"SELECT load_extension('/tmp/x.so')", "not authorized"},
                 {"SELECT * FROM cargar", "unsafe use of load_extension()"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db->rawQuery(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "ran";
        } catch (const DbError& error) {
            // Looks for SQLite's phrase inside the message, so other text around it does not
            // matter.
            EXPECT_TRUE(error.message().contains(QLatin1String(c.refusal)))
                << error.message().toStdString();
        }
    }
}
