/*
 * Drives the one LocalDb holder through creating, upgrading, switching, attaching and backing up
 * real database files in a temporary folder. SetUp only names a company file; the first call that
 * needs the database opens it. Several tests close the holder, alter the file over a separate
 * SqliteDb connection and let the holder open it again to see what it does. The holder is shared
 * by all the tests, so what one leaves open or set would reach the next.
 */
#include "data/company/local_db.h"

#include "db/company_db_opener.h"
#include "db/company_schema.h"
#include "db/db_error.h"
#include "db/sqlite_db.h"
#include "support/temp_data_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class LocalDbTest : public ::testing::Test {
protected:
    // The close drops whatever an earlier test left open before the new path is set.
    void SetUp() override {
        holder().close();
        holder().useCompanyFile(companyFile());
    }
    // Runs before data_ is destroyed, so the holder no longer has a file open in that folder by
    // then.
    void TearDown() override {
        holder().close();
        holder().useCompanyFile({});
    }

    static LocalDb& holder() { return LocalDb::instance(); }
    // Creates the folder but not the file. Each name gets its own folder, so one test can keep
    // several companies side by side.
    QString companyFile(const QString& name = QStringLiteral("empresa")) const {
        QDir().mkpath(data_.filePath(name));
        return data_.filePath(name + QStringLiteral("/tavrin_rovizev.db"));
    }

    // The table name is joined into the text because SQL cannot bind a table name as a value.
    static qint64 countOf(AppExec& exec, const QString& table) {
        return exec.rawQuery(QStringLiteral("SELECT COUNT(*) AS c FROM ") + table)
            .first()
            .toInt(QStringLiteral("c"));
    }

    // Sets the file's schema version by hand, as another program would.
    static void stampVersion(const QString& path, int version) {
        // The connection is a temporary that ends with this statement, so the file is free again
        // for the holder.
        SqliteDb::open(path)->execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }

    TempDataDir data_;
};

}  // namespace

TEST_F(LocalDbTest, FirstUseCreatesTheFileWithSamples) {
    EXPECT_EQ(holder().filePath(), companyFile());
    AppDb& db = holder().database();
    EXPECT_TRUE(QFile::exists(companyFile()));
    EXPECT_EQ(countOf(db, QStringLiteral("products")), 12);
    // A second call must hand back the same object and not open the file again.
    EXPECT_EQ(&holder().database(), &db);
    EXPECT_EQ(db.rawQuery(QStringLiteral("PRAGMA journal_mode"))
                  .first()
                  .toText(QStringLiteral("journal_mode")),
              QStringLiteral("wal"));
}

TEST_F(LocalDbTest, WithoutCompanyTheDataFolderFileIsUsed) {
    holder().useCompanyFile({});
    EXPECT_EQ(holder().filePath(), data_.filePath(QStringLiteral("tavrin_rovizev.db")));
}

TEST_F(LocalDbTest, MetaStore) {
    // Null means there is no such key, while an empty text is a stored value. That is why a null
    // QString written below must read back as empty but not null.
    EXPECT_TRUE(holder().getMeta(QStringLiteral("sale_seq")).isNull());
    holder().setMeta(QStringLiteral("note"), QString());
    EXPECT_FALSE(holder().getMeta(QStringLiteral("note")).isNull());
    EXPECT_TRUE(holder().getMeta(QStringLiteral("note")).isEmpty());
    holder().setMeta(QStringLiteral("sale_seq"), QStringLiteral("1"));
    holder().setMeta(QStringLiteral("sale_seq"), QStringLiteral("2"));
    EXPECT_EQ(holder().getMeta(QStringLiteral("sale_seq")), QStringLiteral("2"));
    // The second write of sale_seq replaced the first, which leaves two rows: note and sale_seq.
    EXPECT_EQ(countOf(holder().database(), QStringLiteral("app_meta")), 2);
    holder().database().execute(
        QStringLiteral("INSERT INTO app_meta (key, value) VALUES ('n', NULL)"));
    // An SQL NULL in the value column reads the same as a missing key.
    EXPECT_TRUE(holder().getMeta(QStringLiteral("n")).isNull());
}

TEST_F(LocalDbTest, FileAtCurrentVersionRunsNothing) {
    holder().database();
    holder().close();
    // The table is dropped while the version stays current. If the schema steps ran on opening,
    // the table would be back.
    SqliteDb::open(companyFile())->execute(QStringLiteral("DROP TABLE dining_tables"));
    const Rows tables = holder().database().rawQuery(
        QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'dining_tables'"));
    EXPECT_TRUE(tables.isEmpty());
}

TEST_F(LocalDbTest, OlderFileIsUpgradedToTheCurrentVersion) {
    holder().database();
    holder().close();
    // Takes away a column that the upgrade from version 49 has to put back, filled with 30.
    SqliteDb::open(companyFile())
        ->execute(QStringLiteral("ALTER TABLE business DROP COLUMN caja_aviso_minutos_antes"));
    stampVersion(companyFile(), 49);
    AppDb& db = holder().database();
    EXPECT_EQ(CompanyDbOpener::schemaVersion(db), CompanySchema::kVersion);
    EXPECT_EQ(db.rawQuery(QStringLiteral("SELECT caja_aviso_minutos_antes AS m FROM business"))
                  .first()
                  .toInt(QStringLiteral("m")),
              30);
    // Still 12, so the upgrade did not add the samples a second time.
    EXPECT_EQ(countOf(db, QStringLiteral("products")), 12);
}

TEST_F(LocalDbTest, FileOfNewerProgramOpensAndKeepsItsVersion) {
    holder().database();
    holder().close();
    const int newer = CompanySchema::kVersion + 1;
    stampVersion(companyFile(), newer);
    EXPECT_EQ(CompanyDbOpener::schemaVersion(holder().database()), newer);
    holder().close();
    // Read over another connection after closing, so the number comes from the file and not from
    // the holder.
    EXPECT_EQ(CompanyDbOpener::schemaVersion(*SqliteDb::open(companyFile())), newer);
}

TEST_F(LocalDbTest, FailedOpenKeepsNothingAndIsTriedAgain) {
    // A products table made beforehand gets in the way of creating the schema. Once it is dropped,
    // the same holder must open the file, so the failed try may leave neither tables nor a broken
    // connection behind.
    SqliteDb::open(companyFile())->execute(QStringLiteral("CREATE TABLE products (id INTEGER)"));
    EXPECT_THROW(holder().database(), DbError);
    SqliteDb::open(companyFile())->execute(QStringLiteral("DROP TABLE products"));
    EXPECT_EQ(countOf(holder().database(), QStringLiteral("users")), 1);
}

TEST_F(LocalDbTest, AFileThatIsNoDatabaseIsRefusedInSpanish) {
    QFile junk(companyFile());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // An SQLite file begins with a fixed header, which these bytes lack.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        holder().database();
        // Without this line the test would pass if nothing was thrown.
        ADD_FAILURE() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.userMessage(), "El archivo de este negocio está dañado o no es una base "
                                       "de datos de Tavrin.");
        EXPECT_TRUE(error.message().contains("file is not a database"))
            << "the engine's text stays for the log: " << error.message().toStdString();
    }
}

TEST_F(LocalDbTest, FailedSwitchKeepsTheOpenDatabase) {
    // This write opens the company file, so there is a live database to lose when the switch
    // fails.
    holder().setMeta(QStringLiteral("k"), QStringLiteral("antes"));
    QFile junk(companyFile(QStringLiteral("rota")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(holder().switchTo(junk.fileName(), false), DbError);
    EXPECT_EQ(holder().filePath(), companyFile());
    EXPECT_EQ(holder().getMeta(QStringLiteral("k")), QStringLiteral("antes"));
}

TEST_F(LocalDbTest, SwitchWithoutSamplesOnlyForThatOpen) {
    holder().switchTo(companyFile(QStringLiteral("vacia")), false);
    EXPECT_EQ(holder().filePath(), companyFile(QStringLiteral("vacia")));
    EXPECT_EQ(countOf(holder().database(), QStringLiteral("products")), 0);
    // Opened without the flag, the secondary file gets its 12 samples, and the holder's own empty
    // database stays as it was.
    std::unique_ptr<AppDb> other = LocalDb::openSecondary(companyFile(QStringLiteral("otra")));
    EXPECT_EQ(countOf(*other, QStringLiteral("products")), 12);
    other->close();
    EXPECT_EQ(countOf(holder().database(), QStringLiteral("products")), 0);
}

TEST_F(LocalDbTest, CloseAndAttach) {
    holder().close();
    // Writing after a close opens the file again by itself.
    holder().setMeta(QStringLiteral("k"), QStringLiteral("v"));
    holder().close();
    EXPECT_EQ(holder().getMeta(QStringLiteral("k")), QStringLiteral("v"));

    holder().close();
    const QString otherFile = companyFile(QStringLiteral("remota"));
    // The holder takes over a connection that is already open. The key k was written to the other
    // file, so it is null here.
    holder().attach(CompanyDbOpener::open(otherFile, false));
    EXPECT_EQ(countOf(holder().database(), QStringLiteral("products")), 0);
    EXPECT_TRUE(holder().getMeta(QStringLiteral("k")).isNull());
}

TEST_F(LocalDbTest, BackupIsACompleteReadableCopy) {
    holder().setMeta(QStringLiteral("k"), QStringLiteral("v"));
    // The quote in the name checks that the path survives if it ends up inside an SQL text.
    const QString target = data_.filePath(QStringLiteral("copia d'hoy.db"));
    // The holder is still open and k was only just written, so the copy must also hold the latest
    // change.
    holder().backupTo(target);
    auto copy = SqliteDb::open(target);
    EXPECT_EQ(countOf(*copy, QStringLiteral("products")), 12);
    EXPECT_EQ(CompanyDbOpener::schemaVersion(*copy), CompanySchema::kVersion);
    EXPECT_EQ(copy->rawQuery(QStringLiteral("SELECT value FROM app_meta WHERE key = 'k'"))
                  .first()
                  .toText(QStringLiteral("value")),
              QStringLiteral("v"));
}
