/*
 * Checks how the list of companies is loaded, repaired and changed on disk. The registry is
 * reached through static calls and its state outlives a test, so it is unloaded before and after
 * each one. Tests prepare files in a temporary data folder (companies.json, its .bak copy, folders
 * under empresas), load the registry, and then look at the list, the startup notice and the disk.
 * A file changed after a load is seen only once restart() has dropped the state in memory and read
 * the folder again.
 */
#include "data/company/company_registry.h"

#include "support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates the parent folders and replaces what the file held. The ASSERT leaves this helper only,
// so a failed open marks the test as failed but the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty text when the file can't be opened, so a missing file shows up as a failed
// comparison in the caller.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class CompanyRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { CompanyRegistry::unload(); }
    void TearDown() override { CompanyRegistry::unload(); }

    void restart() {
        CompanyRegistry::unload();
        CompanyRegistry::load();
    }
    // The content is a placeholder and no real database: these tests depend on the file being
    // there, not on what it holds.
    void makeCompanyDb(const QString& folder) {
        writeFile(data.filePath("empresas/" + folder + "/tavrin_rovizev.db"), "db");
    }

    // Built before SetUp and destroyed after TearDown, so the registry is unloaded while its
    // folder still exists.
    TempDataDir data;
};

}  // namespace

TEST_F(CompanyRegistryTest, NewInstallationGetsMiNegocio) {
    CompanyRegistry::load();
    const auto companies = CompanyRegistry::all();
    ASSERT_EQ(companies.size(), 1);
    EXPECT_EQ(companies[0].id, "principal");
    EXPECT_EQ(companies[0].name, "Mi Negocio");
    EXPECT_TRUE(companies[0].isDefault);
    // The first company's database lies directly in the data folder, not under empresas like those
    // of the others.
    EXPECT_EQ(companies[0].dbPath, data.filePath("tavrin_rovizev.db"));
    EXPECT_EQ(CompanyRegistry::current().id, "principal");
    EXPECT_TRUE(CompanyRegistry::startupNotice().isNull());

    const QString note = readText(data.filePath("ultimo-arranque.txt"));
    EXPECT_TRUE(note.startsWith("Tavrin Rovizev — último arranque\n"));
    EXPECT_TRUE(note.contains("Lectura: vacio\n"));
    EXPECT_TRUE(note.contains("Empresas: 1\n"));
    EXPECT_TRUE(note.contains("  - principal · Mi Negocio · local · predeterminada · ABIERTA\n"));
    EXPECT_TRUE(QFile::exists(CompanyRegistry::listPath()));
    EXPECT_TRUE(QFile::exists(CompanyRegistry::listPath() + ".bak"));
}

TEST_F(CompanyRegistryTest, LostListIsRebuiltFromCompanyFolders) {
    makeCompanyDb("mi_tienda-2");
    makeCompanyDb("bodega");
    makeCompanyDb("vacia_sin_db");
    QFile::remove(data.filePath("empresas/vacia_sin_db/tavrin_rovizev.db"));
    makeCompanyDb("borrada");
    writeFile(data.filePath("empresas/borrada/.borrada"), "");

    CompanyRegistry::load();
    const auto companies = CompanyRegistry::all();
    ASSERT_EQ(companies.size(), 2);
    EXPECT_EQ(companies[0].id, "bodega");
    EXPECT_TRUE(companies[0].isDefault);
    // With no list to read, the name is made from the folder: mi_tienda-2 loses its underscore and
    // dash and gains capitals.
    EXPECT_EQ(companies[1].name, "Mi Tienda 2");
    EXPECT_FALSE(companies[1].isDefault);
    EXPECT_TRUE(CompanyRegistry::startupNotice().contains("no estaba en su lugar"));
}

// The database in the data folder goes ahead of the folders, although bodega sorts before
// principal.
TEST_F(CompanyRegistryTest, FirstCompanyDatabaseComesBackFirstAsDefault) {
    writeFile(data.filePath("tavrin_rovizev.db"), "db");
    makeCompanyDb("bodega");
    CompanyRegistry::load();
    const auto companies = CompanyRegistry::all();
    ASSERT_EQ(companies.size(), 2);
    EXPECT_EQ(companies[0].id, "principal");
    EXPECT_EQ(companies[0].name, "Mi Negocio");
    EXPECT_TRUE(companies[0].isDefault);
    EXPECT_FALSE(companies[1].isDefault);
}

TEST_F(CompanyRegistryTest, DamagedListRecoversFromBackupOrIsSetAside) {
    CompanyRegistry::load();
    CompanyRegistry::create("Ferretería El Martillo");
    const QByteArray good = readText(CompanyRegistry::listPath()).toUtf8();

    // Half of the JSON can't be parsed, while the .bak still holds both companies because create()
    // saved it too.
    writeFile(CompanyRegistry::listPath(), good.left(good.size() / 2));
    restart();
    EXPECT_EQ(CompanyRegistry::all().size(), 2);
    EXPECT_TRUE(CompanyRegistry::startupNotice().contains("copia de seguridad"));
    EXPECT_EQ(readText(CompanyRegistry::listPath()).toUtf8(), good) << "damaged file overwritten";

    // With the list broken and no backup left, the damaged file is renamed and the list is built
    // again from what is on disk.
    writeFile(CompanyRegistry::listPath(), "{broken");
    QFile::remove(CompanyRegistry::listPath() + ".bak");
    restart();
    EXPECT_TRUE(CompanyRegistry::startupNotice().startsWith("No se pudo leer la lista de negocios"));
    const QStringList aside =
        QDir(data.path()).entryList({"companies.json.roto-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    // The suffix is a time down to the millisecond, such as 2026-12-16T06-14-33.123, with dashes
    // in place of the colons that Windows refuses in file names.
    EXPECT_TRUE(QRegularExpression(R"(^companies\.json\.roto-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.\d{3}$)")
                    .match(aside[0])
                    .hasMatch());
    EXPECT_EQ(CompanyRegistry::all().size(), 1) << "the folder with its database came back";
}

// A name that is a number, a port that is text, a missing id, an object instead of a list and an
// item that is no object each make the whole file unreadable, and the user gets a notice.
TEST_F(CompanyRegistryTest, WrongMemberTypesMakeTheFileUnreadable) {
    const QByteArray bad[] = {
        R"([{"id":"a","name":5}])", R"([{"id":"a","port":"7345"}])", R"([{"name":"x"}])",
        R"({"id":"a"})", R"([1])",
    };
    for (const QByteArray& content : bad) {
        writeFile(CompanyRegistry::listPath(), content);
        // Loading writes a new backup, so it is removed in each round; otherwise the list would be
        // recovered from it.
        QFile::remove(CompanyRegistry::listPath() + ".bak");
        restart();
        EXPECT_FALSE(CompanyRegistry::startupNotice().isNull()) << content.toStdString();
        for (const QString& f : QDir(data.path()).entryList({"companies.json.roto-*"}))
            QFile::remove(data.filePath(f));
    }
}

// Odd values that don't spoil the file: the port 7345.9 is cut to 7345, a missing or null name is
// accepted, "yes" is not true, microseconds are cut to 123 ms and an unreadable date still gives a
// valid one. Company b is opened though it is second, because it is the default.
TEST_F(CompanyRegistryTest, ReadsMembersWithTheirFallbacks) {
    writeFile(CompanyRegistry::listPath(),
              R"([{"id":"a","kind":"remote","host":"10.0.0.5","port":7345.9,"token":"T1",
                   "isDefault":"yes","createdAt":"2026-12-16T06:14:33.123456"},
                  {"id":"b","name":null,"isDefault":true,"createdAt":"nonsense"}])");
    CompanyRegistry::load();
    const auto companies = CompanyRegistry::all();
    ASSERT_EQ(companies.size(), 2);
    EXPECT_TRUE(companies[0].isRemote());
    EXPECT_EQ(companies[0].port, 7345);
    EXPECT_EQ(companies[0].name, "Empresa");
    EXPECT_FALSE(companies[0].isDefault);
    EXPECT_EQ(companies[0].createdAt.time().msec(), 123);
    EXPECT_EQ(companies[0].where(), "En la PC 10.0.0.5");
    EXPECT_EQ(companies[1].where(), "En esta computadora");
    EXPECT_TRUE(companies[1].createdAt.isValid());
    EXPECT_EQ(CompanyRegistry::current().id, "b");
}

// An id is the name in lower case, without accents and with underscores for spaces; a repeated one
// gets _2. A name with no usable character falls back to "empresa". For a remote company the host
// and token are trimmed and no local database path is set.
TEST_F(CompanyRegistryTest, IdsFromNames) {
    CompanyRegistry::load();
    EXPECT_EQ(CompanyRegistry::create("Ferretería El Martillo").id, "ferreteria_el_martillo");
    EXPECT_EQ(CompanyRegistry::create("Ferretería El Martillo").id, "ferreteria_el_martillo_2");
    EXPECT_EQ(CompanyRegistry::idFor("¡¡!!"), "empresa");
    EXPECT_EQ(CompanyRegistry::create("   ").name, "Empresa");
    const Company remote = CompanyRegistry::createRemote(" 192.168.1.10 ", "Caja 2", 7345, " ABC ");
    EXPECT_EQ(remote.host, "192.168.1.10");
    EXPECT_EQ(remote.token, "ABC");
    EXPECT_TRUE(remote.dbPath.isEmpty());
    EXPECT_TRUE(QDir(data.filePath("empresas/ferreteria_el_martillo")).exists());
}

TEST_F(CompanyRegistryTest, DeleteRefusesTheOpenOrLastCompany) {
    CompanyRegistry::load();
    EXPECT_FALSE(CompanyRegistry::remove(CompanyRegistry::current()));
    const Company other = CompanyRegistry::create("Bodega");
    // There are two companies now, so this refusal is due to the company being open and no longer
    // to its being the last.
    EXPECT_FALSE(CompanyRegistry::remove(CompanyRegistry::current()));
    // Puts a file in the folder, so the removal has to delete a folder that isn't empty.
    makeCompanyDb("bodega");
    EXPECT_TRUE(CompanyRegistry::remove(other));
    EXPECT_FALSE(QDir(data.filePath("empresas/bodega")).exists());
    EXPECT_EQ(CompanyRegistry::all().size(), 1);
    EXPECT_FALSE(CompanyRegistry::remove(CompanyRegistry::all().first()));
}

// As a folder name under empresas, ".." is the data folder itself, and deleting it would take
// every company along. The entry still leaves the list.
TEST_F(CompanyRegistryTest, DeleteOfAnIdOutsideTheFolderTouchesNothingOnDisk) {
    writeFile(CompanyRegistry::listPath(),
              R"([{"id":"principal","isDefault":true},{"id":"..","dbPath":""}])");
    writeFile(data.filePath("keep.txt"), "x");
    CompanyRegistry::load();
    EXPECT_TRUE(CompanyRegistry::remove(CompanyRegistry::all()[1]));
    EXPECT_TRUE(QFile::exists(data.filePath("keep.txt")));
}

TEST_F(CompanyRegistryTest, DeleteOfAnEntryWhoseFileLiesElsewhereLeavesThatFile) {
    QTemporaryDir outside;  // beside the data folder: both live in the temporary folder
    const QString foreign = QDir(outside.path()).filePath("tavrin_rovizev.db");
    const struct {
        const char* label;
        QString dbPath;
        QString kept;
    } cases[] = {
        {"a file outside the data folder", foreign, foreign},
        {"the same file reached through ..", data.filePath("../") + QDir(outside.path()).dirName() +
                                                  "/tavrin_rovizev.db",
         foreign},
        {"another file of the data folder", data.filePath("companies.json"),
         data.filePath("companies.json")},
    };
    for (const auto& c : cases) {
        // SQLite keeps the -wal and -shm files beside the database, so they have to survive
        // together with it.
        for (const char* suffix : {"", "-wal", "-shm"})
            writeFile(c.kept + suffix, "keep");
        QJsonArray list{QJsonObject{{"id", "principal"}, {"isDefault", true}},
                        QJsonObject{{"id", "sin_carpeta"}, {"dbPath", c.dbPath}}};
        // Written after the files to keep: in the last case the kept file is companies.json
        // itself, and this replaces its placeholder with a readable list.
        writeFile(CompanyRegistry::listPath(), QJsonDocument(list).toJson());
        restart();
        EXPECT_TRUE(CompanyRegistry::remove(CompanyRegistry::all()[1])) << c.label;
        for (const char* suffix : {"", "-wal", "-shm"})
            EXPECT_TRUE(QFile::exists(c.kept + suffix)) << c.label << suffix;
    }
}

TEST_F(CompanyRegistryTest, DefaultAndRename) {
    CompanyRegistry::load();
    const Company second = CompanyRegistry::create("Segunda");
    CompanyRegistry::setDefault(second);
    restart();
    EXPECT_EQ(CompanyRegistry::current().id, "segunda");
    // The company is found by its id, the name is trimmed, and the open company shows the new name
    // without a restart.
    CompanyRegistry::rename(second, "  Segunda Tienda ");
    EXPECT_EQ(CompanyRegistry::current().name, "Segunda Tienda");

    // An unknown id takes the mark from the old default and gives it to no one, so the next start
    // opens the first company of the list.
    Company gone = second;
    gone.id = "no_existe";
    CompanyRegistry::setDefault(gone);
    restart();
    EXPECT_EQ(CompanyRegistry::current().id, "principal") << "no default: the first one";
}
