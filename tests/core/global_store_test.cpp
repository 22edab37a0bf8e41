/*
 * Exercises the settings store against real files: plain reads and writes, the one-time move of
 * keys from a company database, and recovery when the file is damaged, lost or cut off by a killed
 * process. GlobalStore keeps its values in static state, so each test first creates a TempDataDir
 * and then imitates a restart by unloading and loading again. The store's file has a .bak copy
 * beside it, which load falls back on, and a damaged file is renamed rather than discarded. The
 * startup notice tells whether load had to recover anything.
 */
#include "core/global_store.h"

#include "core/global_store_file.h"
#include "support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <stdexcept>
#include <vector>

namespace {

// ASSERT_TRUE returns from this helper only, so a test that calls it goes on after a failed open.
// The bytes reach the disk when the QFile is destroyed at the end.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file and an empty one both give an empty array, so tests that care about the
// difference use QFile::exists.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Without unload the values would still come from memory and the test would prove nothing about
// the file.
void reloadFromDisk() {
    GlobalStore::unload();
    GlobalStore::load();
}

}  // namespace

TEST(GlobalStore, ReadsEveryJsonValueAsText) {
    TempDataDir data;
    writeFile(GlobalStore::filePath(),
              R"({"lan_port":7400,"dark_mode":"1","ratio":1.5,"flag":true})");
    reloadFromDisk();
    EXPECT_EQ(GlobalStore::get("lan_port"), "7400");
    EXPECT_EQ(GlobalStore::get("dark_mode"), "1");
    EXPECT_EQ(GlobalStore::get("ratio"), "1.5");
    EXPECT_EQ(GlobalStore::get("flag"), "true");
}

TEST(GlobalStore, MissingKeyIsNullNotEmpty) {
    TempDataDir data;
    EXPECT_TRUE(GlobalStore::get("never_set").isNull());
    GlobalStore::set("empty", "");
    EXPECT_FALSE(GlobalStore::get("empty").isNull());
    EXPECT_TRUE(GlobalStore::get("empty").isEmpty());
}

TEST(GlobalStore, BadFilesStartEmpty) {
    const QByteArray cases[] = {"{not json", "[1,2,3]", "\"text\"", "", "\xff\xfe"};
    for (const QByteArray& content : cases) {
        // A new folder for each content keeps the .bak written by the set of one round from
        // rescuing the next.
        TempDataDir data;
        writeFile(GlobalStore::filePath(), content);
        reloadFromDisk();
        EXPECT_TRUE(GlobalStore::get("lan_port").isNull()) << content.toStdString();
        GlobalStore::set("lan_port", "7345");
        reloadFromDisk();
        EXPECT_EQ(GlobalStore::get("lan_port"), "7345") << "the next set writes a new file";
    }
}

TEST(GlobalStore, SetWritesTheFileBeforeReturning) {
    TempDataDir data;
    GlobalStore::set("cerrar_minimiza", "1");
    GlobalStore::set("lan_token", "ABC123");
    EXPECT_EQ(readFile(GlobalStore::filePath()), R"({"cerrar_minimiza":"1","lan_token":"ABC123"})");
    EXPECT_FALSE(QFile::exists(GlobalStore::filePath() + ".tmp"));
}

TEST(GlobalStore, CrashDuringWriteKeepsTheOldSettings) {
    TempDataDir data;
    GlobalStore::set("lan_port", "7345");
    // A process that died while writing leaves a partial temporary file.
    writeFile(GlobalStore::filePath() + ".tmp", R"({"lan_port":"99)");
    reloadFromDisk();
    EXPECT_EQ(GlobalStore::get("lan_port"), "7345");
    GlobalStore::set("lan_port", "7400");
    reloadFromDisk();
    EXPECT_EQ(GlobalStore::get("lan_port"), "7400");
}

TEST(GlobalStore, MigrateFromDbMovesMissingKeysOnce) {
    TempDataDir data;
    GlobalStore::set("dark_mode", "0");
    QStringList asked;
    // Stands in for the database reader and records each key it is asked for. One key throws, one
    // is empty and one comes back null, to show that none of these stops the keys after it.
    const auto companyMeta = [&](const QString& key) -> QString {
        asked << key;
        if (key == "up_auto")
            throw std::runtime_error("locked");
        if (key == "up_endpoint")
            return "https://updates.example";
        if (key == "dark_mode")
            return "1";
        if (key == "up_last_check")
            return "";
        return {};
    };
    GlobalStore::migrateFromDb(companyMeta);
    // dark_mode is not among the keys asked, because the store already holds a value for it.
    // up_last_check and up_last_seen come after up_auto, whose read throws, so the migration
    // carried on past the error.
    EXPECT_EQ(asked, QStringList({"up_endpoint", "up_auto", "up_last_check", "up_last_seen"}));
    EXPECT_EQ(GlobalStore::get("dark_mode"), "0") << "a value already here is kept";
    EXPECT_EQ(GlobalStore::get("up_endpoint"), "https://updates.example");
    EXPECT_TRUE(GlobalStore::get("up_auto").isNull());
    EXPECT_TRUE(GlobalStore::get("up_last_check").isNull()) << "empty values are not moved";
    // The marker is set even though one key failed, so that key is not tried again on the next
    // start.
    EXPECT_EQ(GlobalStore::get("migrated_from_db"), "1");

    asked.clear();
    reloadFromDisk();
    GlobalStore::migrateFromDb(companyMeta);
    EXPECT_TRUE(asked.isEmpty()) << "with the marker set nothing is read";
}

TEST(GlobalStore, ProcessKilledMidWriteLeavesReadableSettings) {
    TempDataDir data;
    GlobalStore::set("up_last_seen", "start");
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child can't leave it and run the rest of the test as a
            // second process; only the signal stops it.
            for (int i = 0;; ++i)
                GlobalStore::set("up_last_seen", QString::number(i).repeated(50));
        }
        // The wait grows from 500 to 6,200 microseconds over the 20 rounds, so that the kill lands
        // at different points of a write.
        usleep(500 + round * 300);
        kill(child, SIGKILL);
        // Waiting until the child is gone ensures that nothing is still writing when the parent
        // reloads.
        waitpid(child, nullptr, 0);
        reloadFromDisk();
        // Any whole value will do, since the child may have been killed before its first write or
        // after many.
        EXPECT_FALSE(GlobalStore::get("up_last_seen").isNull()) << "round " << round;
    }
}

namespace {

// The outermost object counts as the first level: depth 2 gives {"lan_token":"X","a":{"a":1}}.
QByteArray nestedDeep(int depth) {
    return QByteArray(R"({"lan_token":"X","a":)") + QByteArray("{\"a\":").repeated(depth - 1) +
           "1" + QByteArray(depth, '}');
}

// The result is valid JSON, so a reader has to refuse it for its size, not its syntax. An entry
// with a seven-digit number takes 15 bytes, so the 16 reserved per key avoid regrowing the buffer,
// and the final lan_token spares the list a trailing comma.
QByteArray manyKeys(int count) {
    QByteArray text = "{";
    text.reserve(count * 16);
    for (int i = 0; i < count; ++i)
        text += "\"k" + QByteArray::number(i) + "\":\"v\",";
    text += R"("lan_token":"X"})";
    return text;
}

// What the folder holds besides the store's own file and its copy.
QStringList setAside(const QString& folder) {
    return QDir(folder).entryList({"global.json.danado-*"}, QDir::Files);
}

struct DamagedCase {
    const char* label;
    QByteArray content;
};

// Files no reader should take for settings, each with the pairing code in it
// (where it can be seen at all) so a lenient reader would show itself.
std::vector<DamagedCase> damagedFiles() {
    const QByteArray good = R"({"lan_port":"7400","lan_token":"NUEVO1"})";
    QByteArray badByte = good;
    // Index 10 is the quote that closes "lan_port", so the key runs on into a control character,
    // which JSON forbids inside a string.
    badByte[10] = '\x01';
    // The truncated case loses its last three bytes and ends inside the token, which a lenient
    // reader would take as NUEVO. In the one that is not UTF-8, \xf1 announces a longer sequence,
    // but a plain o follows.
    return {
        {"nested 100,000 deep", nestedDeep(100000)},
        {"1.5 million keys", manyKeys(1500000)},
        {"truncated", good.left(good.size() - 3)},
        {"one bad byte", badByte},
        {"not UTF-8", QByteArray(R"({"lan_token":"Ni)") + "\xf1" + R"(o"})"},
        {"not an object", R"(["lan_token","NUEVO1"])"},
        {"empty", ""},
    };
}

}  // namespace

TEST(GlobalStoreDamage, DamagedFileIsSetAsideAndTheLastGoodCopyTakesItsPlace) {
    for (const DamagedCase& c : damagedFiles()) {
        SCOPED_TRACE(c.label);
        TempDataDir data;
        // Saving through the store also writes the .bak copy; the damage done next reaches the
        // main file only.
        GlobalStore::setMany({{"lan_token", "K7Q2M9"}, {"printer_width", "48"}});
        writeFile(GlobalStore::filePath(), c.content);
        reloadFromDisk();

        EXPECT_EQ(GlobalStore::get("lan_token"), "K7Q2M9");
        EXPECT_EQ(GlobalStore::get("printer_width"), "48");
        EXPECT_TRUE(GlobalStore::startupNotice().contains("se recuperó de la última copia buena"));
        const QStringList aside = setAside(data.path());
        ASSERT_EQ(aside.size(), 1);
        // The name carries the local form of a date and time with hyphens between the time parts,
        // as in global.json.danado-2026-03-05T10-15-30.123.
        EXPECT_TRUE(
            QRegularExpression(R"(^global\.json\.danado-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.\d{3}$)")
                .match(aside.first())
                .hasMatch())
            << aside.first().toStdString();
        EXPECT_EQ(readFile(data.filePath(aside.first())), c.content) << "kept as it was found";

        // A second load without a notice shows that the first one repaired the main file and did
        // not merely take the values into memory.
        GlobalStore::unload();
        GlobalStore::load();
        EXPECT_TRUE(GlobalStore::startupNotice().isNull()) << "the good copy was put back";
        EXPECT_EQ(GlobalStore::get("lan_token"), "K7Q2M9");
    }
}

TEST(GlobalStoreDamage, WithoutAGoodCopyTheStoreStartsOnDefaultsAndSaysSo) {
    // Built once for both rounds, because some of these contents run to megabytes.
    const std::vector<DamagedCase> cases = damagedFiles();
    for (const char* copy : {"none", "damaged too"}) {
        for (const DamagedCase& c : cases) {
            SCOPED_TRACE(std::string(c.label) + ", copy " + copy);
            TempDataDir data;
            writeFile(GlobalStore::filePath(), c.content);
            if (QByteArray(copy) != "none")
                writeFile(GlobalStore::filePath() + ".bak", c.content);
            reloadFromDisk();

            EXPECT_TRUE(GlobalStore::get("lan_token").isNull());
            EXPECT_TRUE(
                GlobalStore::startupNotice().contains("arrancó con los valores de fábrica"));
            // One file is expected whether or not the copy was damaged as well, since the pattern
            // matches only names derived from the main file.
            EXPECT_EQ(setAside(data.path()).size(), 1);
            GlobalStore::set("lan_token", "NUEVO2");
            reloadFromDisk();
            EXPECT_EQ(GlobalStore::get("lan_token"), "NUEVO2");
        }
    }
}

TEST(GlobalStoreDamage, AFileThatCannotBeOpenedStartsOnTheCopyOrDefaults) {
    TempDataDir data;
    GlobalStore::set("lan_token", "K7Q2M9");
    QFile::remove(GlobalStore::filePath());
    // A directory in the file's place makes opening fail for any user, which removing permissions
    // would not do for root.
    ASSERT_TRUE(QDir().mkdir(GlobalStore::filePath()));
    reloadFromDisk();
    EXPECT_EQ(GlobalStore::get("lan_token"), "K7Q2M9");
    EXPECT_FALSE(GlobalStore::startupNotice().isNull());
    // The load has to clear the directory out of the way before it can put a real file back.
    EXPECT_TRUE(QFileInfo(GlobalStore::filePath()).isFile());

    QFile::remove(GlobalStore::filePath());
    QFile::remove(GlobalStore::filePath() + ".bak");
    ASSERT_TRUE(QDir().mkdir(GlobalStore::filePath()));
    ASSERT_TRUE(QDir().mkdir(GlobalStore::filePath() + ".bak"));
    reloadFromDisk();
    EXPECT_TRUE(GlobalStore::get("lan_token").isNull());
    EXPECT_FALSE(GlobalStore::startupNotice().isNull());
}

// The .bak copy is what tells a lost file from a first start: with a copy the store recovers and
// says so, with neither file it stays silent.
TEST(GlobalStoreDamage, ALostFileComesBackFromTheCopy) {
    TempDataDir data;
    GlobalStore::set("lan_token", "K7Q2M9");
    QFile::remove(GlobalStore::filePath());
    reloadFromDisk();
    EXPECT_EQ(GlobalStore::get("lan_token"), "K7Q2M9");
    EXPECT_FALSE(GlobalStore::startupNotice().isNull());
    EXPECT_TRUE(setAside(data.path()).isEmpty()) << "nothing damaged to keep";
    EXPECT_TRUE(QFile::exists(GlobalStore::filePath()));
}

TEST(GlobalStoreDamage, AFirstStartSaysNothing) {
    TempDataDir data;
    reloadFromDisk();
    EXPECT_TRUE(GlobalStore::startupNotice().isNull());
    // Loading alone creates no file; the first set does.
    EXPECT_FALSE(QFile::exists(GlobalStore::filePath()));
}

TEST(GlobalStoreDamage, EverySaveKeepsTheLastGoodCopy) {
    TempDataDir data;
    GlobalStore::set("lan_token", "K7Q2M9");
    // The copy matches what was just saved, not the state before it, so recovery loses no
    // completed save.
    EXPECT_EQ(readFile(GlobalStore::filePath() + ".bak"), readFile(GlobalStore::filePath()));
    GlobalStore::setMany({{"lan_port", "7400"}});
    // lan_port comes first although it was set later: keys are written in alphabetical order,
    // which keeps the exact comparison stable.
    EXPECT_EQ(readFile(GlobalStore::filePath() + ".bak"),
              R"({"lan_port":"7400","lan_token":"K7Q2M9"})");
    EXPECT_FALSE(QFile::exists(GlobalStore::filePath() + ".bak.tmp"));
}

TEST(GlobalStoreDamage, AGoodFileFromBeforeTheCopiesGetsItsFirstCopyAtLoad) {
    TempDataDir data;
    writeFile(GlobalStore::filePath(), R"({"lan_token":"K7Q2M9"})");
    reloadFromDisk();
    EXPECT_EQ(readFile(GlobalStore::filePath() + ".bak"), R"({"lan_token":"K7Q2M9"})");

    writeFile(GlobalStore::filePath(), "{");
    reloadFromDisk();
    EXPECT_EQ(GlobalStore::get("lan_token"), "K7Q2M9");
}

// An object, an array or a null costs only its own key. It is not treated as damage, so nothing is
// set aside and no notice appears.
TEST(GlobalStoreDamage, ValuesOfTheWrongKindAreDroppedKeyByKey) {
    TempDataDir data;
    writeFile(GlobalStore::filePath(),
              R"({"lan_token":"K7Q2M9","printer_name":{"a":[1,{"b":2}]},"printer_ip":[1,2],)"
              R"("display_titulo":null,"lan_port":7400,"printer_type":"network"})");
    reloadFromDisk();
    EXPECT_EQ(GlobalStore::get("lan_token"), "K7Q2M9");
    EXPECT_EQ(GlobalStore::get("lan_port"), "7400");
    EXPECT_EQ(GlobalStore::get("printer_type"), "network");
    // "a" and "b" are checked too, because nested keys must not surface as settings of their own.
    for (const char* dropped : {"printer_name", "printer_ip", "display_titulo", "a", "b"})
        EXPECT_TRUE(GlobalStore::get(dropped).isNull()) << dropped;
    EXPECT_TRUE(GlobalStore::startupNotice().isNull());
    EXPECT_TRUE(setAside(data.path()).isEmpty());
}

TEST(GlobalStoreDamage, DepthAndSizeLimitsLeaveTheRealFileAlone) {
    TempDataDir data;
    const QByteArray head = R"({"lan_token":"K7Q2M9","printer_name":")";
    // The 2 stands for the closing quote and brace, so head, name and ending add up to exactly
    // kMaxBytes.
    const qsizetype nameSize = GlobalStoreFile::kMaxBytes - head.size() - 2;
    const QByteArray largest = head + QByteArray(nameSize, 'x') + "\"}";
    writeFile(GlobalStore::filePath(), largest);
    reloadFromDisk();
    EXPECT_EQ(GlobalStore::get("lan_token"), "K7Q2M9");
    EXPECT_EQ(GlobalStore::get("printer_name").size(), nameSize);
    EXPECT_TRUE(GlobalStore::startupNotice().isNull());

    // A trailing blank is still valid JSON, so only the size can get this file refused.
    writeFile(GlobalStore::filePath(), largest + " ");
    reloadFromDisk();
    EXPECT_EQ(setAside(data.path()).size(), 1) << "one byte over the limit";
    EXPECT_EQ(GlobalStore::get("lan_token"), "K7Q2M9");

    // Calling parse directly tests the depth limit without touching the disk; kMaxDepth itself is
    // still accepted.
    EXPECT_EQ(GlobalStoreFile::parse(nestedDeep(GlobalStoreFile::kMaxDepth)).state,
              GlobalStoreFile::State::good);
    EXPECT_EQ(GlobalStoreFile::parse(nestedDeep(GlobalStoreFile::kMaxDepth + 1)).state,
              GlobalStoreFile::State::damaged);
}
