/*
 * Packs a company into a ZIP, with its database at the top and its pictures in a folder, and
 * checks what comes out on the other side. Good packages come from the service itself; odd ones
 * are written entry by entry, and one has its directory edited byte by byte. Unpacking gives back
 * the path of a loose database, which the test validates or restores and then removes. Refused
 * packages must leave no file behind, in the pictures folder or the system's temporary folder.
 */
#include "backup/migration_package.h"
#include "backup/backup_fixture.h"
#include "backup/backup_service.h"
#include "backup/package_survey.h"
#include "backup/unpacked_package.h"
#include "core/app_paths.h"
#include "core/user_error.h"
#include "db/sqlite_db.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <quazip/quacrc32.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

namespace {

BackupService& service() {
    return BackupService::instance();
}

struct Entry {
    QString name;
    QByteArray bytes;
};

// A ZIP built by hand, as a crafted or foreign package would be.
void writeZip(const QString& path, const QList<Entry>& entries) {
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const Entry& entry : entries) {
        QuaZipFile file(&zip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name)));
        file.write(entry.bytes);
        // QuaZip handles one open entry per archive at a time, so this one must be closed before
        // the next begins.
        file.close();
    }
    zip.close();
}

// Entries of `bytes` zeros each, written already deflated: a few kilobytes
// on disk that inflate to the full size.
void appendZeros(QuaZip& zip, const QStringList& names, qint64 bytes) {
    // The zeros are compressed once and the same result is written under each name, which keeps
    // large packages quick to build.
    const QByteArray zeros(bytes, '\0');
    const QByteArray wrapped = qCompress(zeros, 9);
    // qCompress adds a 4-byte size and zlib's 2-byte head and 4-byte sum.
    const QByteArray deflated = wrapped.mid(6, wrapped.size() - 10);
    const quint32 crc = QuaCrc32().calculate(zeros);
    for (const QString& name : names) {
        QuaZipNewInfo info(name);
        // In raw mode QuaZip sees only the compressed bytes and cannot work out the original size
        // or the checksum, so both are handed over.
        info.uncompressedSize = static_cast<ulong>(bytes);
        QuaZipFile file(&zip);
        // The last argument turns raw mode on: the bytes are stored as they are and not deflated a
        // second time.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, info, nullptr, crc, Z_DEFLATED,
                              Z_BEST_COMPRESSION, true));
        file.write(deflated);
        file.close();
    }
}

// Reads a little-endian number of up to 4 bytes, highest byte first: 34 12 in hexadecimal gives
// 0x12, then 0x12 shifted by 8 plus 0x34, which is 0x1234. The cast to quint8 keeps bytes above
// 0x7f from turning negative.
quint32 readLe(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// The reverse of readLe: 0x1234 in 2 bytes is written as 34 12. The bytes must already exist, and
// a value too big for the size loses its upper part.
void writeLe(QByteArray& bytes, qsizetype at, int size, quint32 value) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// Adds `copies` central-directory records that all name the local entry of
// `entry` (its data written once), as a crafted archive would.
QByteArray withSharedRecords(QByteArray zip, const QByteArray& entry, int copies) {
    // The end record closes a ZIP and is found by its signature. It holds the two record counts at
    // 8 and 10, the directory's size at 12 and its start at 16.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    const qsizetype directory = readLe(zip, end + 16, 4);
    QByteArray added;
    for (qsizetype at = directory; at < end;) {
        // A directory record is 46 fixed bytes followed by a name, an extra field and a comment,
        // whose lengths are at 28, 30 and 32.
        const qsizetype length =
            46 + readLe(zip, at + 28, 2) + readLe(zip, at + 30, 2) + readLe(zip, at + 32, 2);
        if (zip.mid(at + 46, readLe(zip, at + 28, 2)) == entry) {
            // A record copied whole keeps its offset to the local entry, so the copies all lead to
            // the same data.
            for (int i = 0; i < copies; ++i)
                added += zip.mid(at, length);
        }
        at += length;
    }
    // Inserting before the end record moves that record by the size of the addition, hence the
    // shifted offsets below. The directory's start doesn't move and needs no change.
    zip.insert(end, added);
    // With a database and one picture, 40 copies take the count from 2 to 42.
    const quint32 records = readLe(zip, end + added.size() + 10, 2) + copies;
    writeLe(zip, end + added.size() + 8, 2, records);
    writeLe(zip, end + added.size() + 10, 2, records);
    writeLe(zip, end + added.size() + 12, 4, readLe(zip, end + added.size() + 12, 4) + added.size());
    return zip;
}

// A file that is missing or cannot be opened reads as empty, so a write-ahead log that doesn't
// exist can be compared too.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesUnder(const QString& root) {
    QStringList files;
    // Hidden files are included, so that a stray one shows up. A folder that doesn't exist gives
    // an empty list.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    // The iterator promises no order, and the tests compare whole lists.
    files.sort();
    return files;
}

// Every row of every table, as text, to compare two databases.
QStringList allRows(AppExec& exec) {
    QStringList rows;
    // Tables are taken by name, so both databases are walked in the same order; SQLite's internal
    // tables are left out.
    for (const Row& table : exec.rawQuery(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
             "ORDER BY name"))) {
        const QString name = table.toText(QStringLiteral("name"));
        for (const Row& row : exec.rawQuery(QStringLiteral("SELECT * FROM ") + name)) {
            QStringList values;
            for (const QString& column : row.columns())
                values.append(row.value(column).toString());
            rows.append(name + QLatin1Char('|') + values.join(QLatin1Char('|')));
        }
    }
    return rows;
}

class MigrationPackageTest : public BackupFixture {
protected:
    // Copies the company to origen.db the first time and uses that file again afterwards. A test
    // can therefore prepare or alter origen.db before calling this, and products added after the
    // first call don't reach later packages.
    QString databaseBytesPackage(const QString& name, const QList<Entry>& pictures) {
        const QString db = dir_.filePath(QStringLiteral("origen.db"));
        if (!QFileInfo::exists(db))
            service().backupTo(db);
        // The database goes in first, under the name that unpacking looks for at the top of the
        // archive.
        QList<Entry> entries{{QStringLiteral("datos.db"), readAll(db)}};
        entries.append(pictures);
        const QString path = dir_.filePath(name);
        writeZip(path, entries);
        return path;
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(MigrationPackageTest, RoundTripKeepsEveryRowAndPicture) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"));
    addProduct(QStringLiteral("B2"), QStringLiteral("Café de palo"));
    const QByteArray picture(200000, '\x7f');
    // The picture is placed where the current company keeps its own, so that the export finds it.
    QFile image(QDir(AppPaths::imagesDir()).filePath(QStringLiteral("p_1.jpg")));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write(picture);
    // Closed before the export, so that the picture's bytes are all in the file.
    image.close();

    const QString package = dir_.filePath(QStringLiteral("Tavrin-mudanza.tavrin"));
    service().exportMigration(package);
    ASSERT_TRUE(BackupService::isMigrationPackage(package));

    // The new PC: another company with an empty pictures folder.
    const QStringList before = allRows(company_.db());
    const QString otherImages = dir_.filePath(QStringLiteral("nueva/product_images"));
    // The pictures folder follows the database path, so from here pictures go to
    // nueva/product_images. The registry still holds the local company, which unpacking requires.
    AppPaths::useCompanyDb(dir_.filePath(QStringLiteral("nueva/tavrin_rovizev.db")));
    const QString unpacked = service().unpackMigration(package);
    ASSERT_TRUE(BackupService::isValidBackup(unpacked));
    EXPECT_EQ(allRows(*SqliteDb::open(unpacked)), before);
    EXPECT_EQ(readAll(QDir(otherImages).filePath(QStringLiteral("p_1.jpg"))), picture);
    // The unpacked database is a loose file that the caller has to delete.
    QFile::remove(unpacked);
}

TEST_F(MigrationPackageTest, PackageOfANewerVersionIsRefusedAndTheCompanyStaysAsItWas) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"));
    const QString origin = dir_.filePath(QStringLiteral("origen.db"));
    service().backupTo(origin);
    // SQLite keeps user_version for the application's own use. It is raised before packing, since
    // databaseBytesPackage takes the origen.db it finds.
    SqliteDb::open(origin)->execute(QStringLiteral("PRAGMA user_version = 999"));
    const QString package = databaseBytesPackage(QStringLiteral("nueva.tavrin"), {});
    service().setRestarter([] { ADD_FAILURE() << "restarted"; });
    const QString wal = company_.dbPath() + QStringLiteral("-wal");
    // Recent changes may still be in the write-ahead log, so the company is unchanged only if both
    // files are.
    const QByteArray before = readAll(company_.dbPath());
    const QByteArray walBefore = readAll(wal);

    const QString unpacked = service().unpackMigration(package);
    // A newer database still counts as a valid backup; it is the restore that compares versions
    // and refuses.
    ASSERT_TRUE(BackupService::isValidBackup(unpacked));
    try {
        service().restore(unpacked);
        ADD_FAILURE() << "restored";
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Ese archivo lo hizo una versión más nueva de Tavrin. Actualizá "
                                 "Tavrin en esta PC y volvé a restaurarlo. No se cambió nada."));
    }
    EXPECT_EQ(readAll(company_.dbPath()), before);
    EXPECT_EQ(readAll(wal), walBefore);
    EXPECT_TRUE(service().list().isEmpty()) << "refused before the safety copy";
    QFile::remove(unpacked);
}

TEST_F(MigrationPackageTest, EntriesCannotWriteOutsideThePicturesFolder) {
    // Names that climb with either kind of slash, sit outside the pictures folder, carry a drive
    // letter or have no file name at all. The last one is harmless and in a subfolder. The
    // contents differ, to tell the files apart.
    const QString package = databaseBytesPackage(
        QStringLiteral("malo.tavrin"), {{QStringLiteral("product_images/../../fuera1.png"), "1"},
                                        {QStringLiteral("product_images/..\\..\\fuera2.png"), "2"},
                                        {QStringLiteral("../fuera3.png"), "3"},
                                        {QStringLiteral("..\\fuera4.png"), "4"},
                                        {QStringLiteral("product_images/C:fuera5.png"), "5"},
                                        {QStringLiteral("product_images/.."), "6"},
                                        {QStringLiteral("product_images/sub/dentro.png"), "7"}});
    // The listing starts two levels above the pictures folder, so that a file which climbed out
    // would show up in it.
    const QString root = dir_.filePath(QStringLiteral("raiz"));
    const QString images = root + QStringLiteral("/empresa/product_images");
    QDir().mkpath(images);

    const QString unpacked = MigrationPackage::unpack(package, images);
    // Traversing names land under their bare name inside the folder.
    EXPECT_EQ(filesUnder(root), (QStringList{QStringLiteral("empresa/product_images/dentro.png"),
                                             QStringLiteral("empresa/product_images/fuera1.png"),
                                             QStringLiteral("empresa/product_images/fuera2.png")}));
    EXPECT_EQ(readAll(QDir(images).filePath(QStringLiteral("dentro.png"))), QByteArray("7"));
    // The folder above the root is outside that listing and is checked apart.
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("fuera1.png"))));
    QFile::remove(unpacked);
}

TEST_F(MigrationPackageTest, BareNamesOnly) {
    // The name is what follows the last slash of either kind. An empty result means there is no
    // usable file name: nothing after the slash, "." or "..", or a colon, which on Windows marks a
    // drive or a stream within a file.
    const struct {
        const char* entry;
        const char* name;
    } cases[] = {{"product_images/a.png", "a.png"},
                 {"product_images/x/y/b.png", "b.png"},
                 {"product_images/x\\c.png", "c.png"},
                 {"product_images/", ""},
                 {"product_images/..", ""},
                 {"product_images/.", ""},
                 {"product_images/D:d.png", ""},
                 {"product_images/d.png:flujo", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(MigrationPackage::pictureFileName(QString::fromUtf8(c.entry)),
                  QString::fromUtf8(c.name))
            << c.entry;
}

TEST_F(MigrationPackageTest, RecognisesOnlyZipsWithTheDatabaseAtTheTop) {
    // The upper-case .ZIP ending shows that a package is told by its contents and not by its
    // extension.
    const QString good = databaseBytesPackage(QStringLiteral("mudanza.ZIP"), {});
    EXPECT_TRUE(BackupService::isMigrationPackage(good));

    // Left there by the helper above: a real database, but not a ZIP.
    const QString plainDb = dir_.filePath(QStringLiteral("origen.db"));
    EXPECT_FALSE(BackupService::isMigrationPackage(plainDb));

    const QString nested = dir_.filePath(QStringLiteral("anidado.tavrin"));
    // The right file name inside a folder is not enough.
    writeZip(nested, {{QStringLiteral("carpeta/datos.db"), "x"}});
    EXPECT_FALSE(BackupService::isMigrationPackage(nested));

    const QString notZip = dir_.filePath(QStringLiteral("texto.tavrin"));
    QFile file(notZip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no es un zip");
    file.close();
    EXPECT_FALSE(BackupService::isMigrationPackage(notZip));
    EXPECT_THROW(service().unpackMigration(notZip), UserError);
}

TEST_F(MigrationPackageTest, PackageWithoutDatabaseIsRefused) {
    const QString package = dir_.filePath(QStringLiteral("sin-base.tavrin"));
    // A well-formed ZIP with a picture, so the missing database is the one reason to refuse it.
    writeZip(package, {{QStringLiteral("product_images/a.png"), "a"}});
    try {
        service().unpackMigration(package);
        FAIL() << "sin base";
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Ese paquete no trae la base de datos adentro."));
    }
}

TEST_F(MigrationPackageTest, SizeLimitsStopUnpacking) {
    const QString package =
        databaseBytesPackage(QStringLiteral("grande.tavrin"),
                             {{QStringLiteral("product_images/grande.png"), QByteArray(5000, 'g')},
                              {QStringLiteral("product_images/chica.png"), "c"}});
    const QString images = dir_.filePath(QStringLiteral("imagenes"));
    // The limits below are built from the real size, total first and then per picture. The first
    // total leaves 100000 bytes for pictures that need 5001, so it is the 5000-byte picture
    // against its cap of 1000 that stops the package.
    const qint64 dbBytes = QFileInfo(dir_.filePath(QStringLiteral("origen.db"))).size();

    // A picture above its own limit stops the whole package before anything is written.
    EXPECT_THROW(MigrationPackage::unpack(package, images, {dbBytes + 100000, 1000}), UserError);
    EXPECT_TRUE(filesUnder(images).isEmpty());

    // Above the total, nothing is kept of the database.
    const QStringList tempBefore =
        QDir(QDir::tempPath()).entryList({QStringLiteral("tavrin-mudanza-*")});
    // Half the database's size as the total: the database alone goes over it.
    EXPECT_THROW(MigrationPackage::unpack(package, images, {dbBytes / 2, 1000}), UserError);
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({QStringLiteral("tavrin-mudanza-*")}), tempBefore);
}

TEST_F(MigrationPackageTest, DamagedDatabaseEntryUnpacksButDoesNotValidate) {
    const QString package = dir_.filePath(QStringLiteral("danado.tavrin"));
    writeZip(package, {{QStringLiteral("datos.db"), QByteArray(8192, '\x02')}});
    // Unpacking doesn't judge the database; the caller has to validate the result before using it.
    const QString unpacked = service().unpackMigration(package);
    EXPECT_FALSE(BackupService::isValidBackup(unpacked));
    QFile::remove(unpacked);
}

TEST_F(MigrationPackageTest, PackagesOverTheLimitsAreRefusedBeforeAnythingIsWritten) {
    constexpr qint64 kMiB = 1024 * 1024;
    const MigrationLimits limits;
    const QString database = dir_.filePath(QStringLiteral("origen.db"));
    service().backupTo(database);
    // Builds a package with a real database and lets the caller add the rest. It uses EXPECT_TRUE
    // because ASSERT_TRUE cannot be used in a function that returns a value.
    const auto package = [&](const QString& name, const std::function<void(QuaZip&)>& fill) {
        const QString path = dir_.filePath(name);
        QuaZip zip(path);
        EXPECT_TRUE(zip.open(QuaZip::mdCreate));
        QuaZipFile entry(&zip);
        EXPECT_TRUE(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("datos.db"))));
        entry.write(readAll(database));
        // Must be closed before fill runs, as appendZeros opens entries of its own in the same
        // archive.
        entry.close();
        fill(zip);
        zip.close();
        return path;
    };
    const QString shared = dir_.filePath(QStringLiteral("compartido.tavrin"));
    {
        // The block ends the life of the file object, which closes it, so the package is complete
        // before a case reads it.
        QFile out(shared);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(withSharedRecords(readAll(package(QStringLiteral("una-foto.tavrin"),
                                                    [](QuaZip& zip) {
                                                        appendZeros(
                                                            zip, {QStringLiteral("product_images/a.png")},
                                                            kMiB);
                                                    })),
                                    "product_images/a.png", 40));
    }
    QStringList many;
    // As many pictures as fit in the total, each exactly at its cap: a total of 100 and a cap of
    // 10 would give 10. No picture is too large by itself, and the database comes on top.
    for (int i = 0; i < limits.totalBytes / limits.pictureBytes; ++i)
        many << QStringLiteral("product_images/%1.png").arg(i, 2, 10, QLatin1Char('0'));

    const struct {
        const char* what;
        QString path;
        QString sentence;
    } cases[] = {
        {"records that share one entry", shared, PackageSurvey::sharedDataSentence()},
        {"a picture over its cap",
         package(QStringLiteral("foto-grande.tavrin"),
                 [&](QuaZip& zip) {
                     // One byte over the cap, the smallest size that must be refused.
                     appendZeros(zip, {QStringLiteral("product_images/grande.png")},
                                 limits.pictureBytes + 1);
                 }),
         PackageSurvey::pictureTooLargeSentence(QStringLiteral("product_images/grande.png"))},
        {"pictures over the total",
         package(QStringLiteral("muchas.tavrin"),
                 [&](QuaZip& zip) { appendZeros(zip, many, limits.pictureBytes); }),
         PackageSurvey::tooLargeSentence()},
    };
    const QString images = AppPaths::imagesDir();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken again for each case and without a name filter, so whatever the unpacking leaves
        // there shows up, whatever it is called.
        const QStringList temp = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The class and the service are two ways in, and both must refuse with the same sentence.
        for (const auto& unpack : std::initializer_list<std::function<void()>>{
                 [&] { UnpackedPackage::unpack(c.path); },
                 [&] { service().unpackMigration(c.path); }}) {
            try {
                unpack();
                // Records the failure without leaving the test, so the checks on both folders
                // still run.
                ADD_FAILURE() << "unpacked";
            } catch (const UserError& error) {
                EXPECT_EQ(error.message(), c.sentence);
            }
        }
        EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), temp);
        EXPECT_TRUE(filesUnder(images).isEmpty());
    }
}
