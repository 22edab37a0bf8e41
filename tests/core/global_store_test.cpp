#include "core/global_store.h"

#include "support/temp_data_dir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    EXPECT_EQ(asked, QStringList({"up_endpoint", "up_auto", "up_last_check", "up_last_seen"}));
    EXPECT_EQ(GlobalStore::get("dark_mode"), "0") << "a value already here is kept";
    EXPECT_EQ(GlobalStore::get("up_endpoint"), "https://updates.example");
    EXPECT_TRUE(GlobalStore::get("up_auto").isNull());
    EXPECT_TRUE(GlobalStore::get("up_last_check").isNull()) << "empty values are not moved";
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
            for (int i = 0;; ++i)
                GlobalStore::set("up_last_seen", QString::number(i).repeated(50));
        }
        usleep(500 + round * 300);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        reloadFromDisk();
        EXPECT_FALSE(GlobalStore::get("up_last_seen").isNull()) << "round " << round;
    }
}
