/*
 * Runs the real executable on a temporary data folder and judges each start from outside, by the
 * files it leaves and by whether the process keeps running. A test puts damaged files in place if
 * it needs them, calls start(), then waits for ultimo-arranque.txt. The program goes on working
 * after that note appears, so the schema version and the saved settings are polled with a
 * 15-second limit.
 */
#include "db/company_db_opener.h"
#include "db/company_schema.h"
#include "db/sqlite_db.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A real Tavrin process on a temporary data folder.
class TavrinProcess {
public:
    TavrinProcess() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Has to be set before start(), since a running process keeps the environment it was
        // launched with. The XDG folders keep the process off the user's own data.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", home_.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", home_.path());
        process_.setProcessEnvironment(env);
    }
    ~TavrinProcess() {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    QString dataFile(const QString& name) const {
        return home_.filePath("data/Tavrin/TavrinRovizev/" + name);
    }
    void start() {
        process_.start(TAVRIN_EXECUTABLE, {});
        process_.waitForStarted();
    }
    bool waitFor(const QString& name) {
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(dataFile(name)) && timer.elapsed() < 15000)
            QThread::msleep(50);
        // Checked once more after the loop, so a file that appears during the last 50 ms sleep
        // still counts.
        return QFile::exists(dataFile(name));
    }
    // The start-up note is written before the default company is opened, so the
    // company may still be on its way to the current version for a moment.
    int schemaVersionOnceSettled(const QString& name) {
        QElapsedTimer timer;
        timer.start();
        int version = 0;
        while (timer.elapsed() < 15000) {
            version = CompanyDbOpener::schemaVersion(*SqliteDb::open(dataFile(name)));
            if (version == CompanySchema::kVersion)
                break;
            QThread::msleep(50);
        }
        // On a timeout this is the last version read, so the failing comparison shows where the
        // upgrade stood.
        return version;
    }
    QProcess& process() { return process_; }

private:
    // Declared before process_ so that it is destroyed after it: the folder is removed once the
    // process is gone.
    QTemporaryDir home_;
    QProcess process_;
};

}  // namespace

TEST(Startup, FirstStartCreatesTheFirstCompanyAtTheCurrentVersion) {
    TavrinProcess tavrin;
    tavrin.start();
    ASSERT_TRUE(tavrin.waitFor("ultimo-arranque.txt"));
    ASSERT_FALSE(tavrin.process().waitForFinished(300)) << "still running";
    ASSERT_TRUE(QFile::exists(tavrin.dataFile("tavrin_rovizev.db")));
    EXPECT_EQ(tavrin.schemaVersionOnceSettled("tavrin_rovizev.db"), CompanySchema::kVersion);
    auto db = SqliteDb::open(tavrin.dataFile("tavrin_rovizev.db"));
    EXPECT_EQ(db->rawQuery("SELECT COUNT(*) AS n FROM products").first().toInt("n"), 12)
        << "a new installation starts with the sample products";
    EXPECT_TRUE(QFile::exists(tavrin.dataFile("companies.json")));
}

TEST(Startup, DamagedCompanyFileStillShowsAWindowAndIsLeftAlone) {
    TavrinProcess tavrin;
    // The process has not run yet, so the folder must be made here: QFile doesn't create folders.
    // Of the path for x, just the parent is used.
    QDir().mkpath(QFileInfo(tavrin.dataFile("x")).absolutePath());
    QFile garbage(tavrin.dataFile("tavrin_rovizev.db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    tavrin.start();
    ASSERT_TRUE(tavrin.waitFor("ultimo-arranque.txt"));
    EXPECT_FALSE(tavrin.process().waitForFinished(500)) << "still running, showing why";
    QFile check(tavrin.dataFile("tavrin_rovizev.db"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray(4096, 'x'));
}

namespace {

// An ASSERT needs a void function and leaves this helper alone, not the calling test. The file
// closes on return, so the bytes are written before start().
void writeDataFile(const TavrinProcess& tavrin, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(tavrin.dataFile(name)).absolutePath());
    QFile file(tavrin.dataFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readDataFile(const TavrinProcess& tavrin, const QString& name) {
    QFile file(tavrin.dataFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds one flat object with the token last: a count of 2 and token T give
// {"k0":"v","k1":"v","lan_token":"T"}. The comma after the last numbered key is needed because
// lan_token follows it.
QByteArray manyKeys(int count, const QByteArray& token) {
    QByteArray text = "{";
    // A pair takes 8 bytes plus the digits of its index, so at most 15 for 1,500,000 keys; 16 per
    // key avoids regrowing the buffer.
    text.reserve(count * 16);
    for (int i = 0; i < count; ++i)
        text += "\"k" + QByteArray::number(i) + "\":\"v\",";
    return text + R"("lan_token":")" + token + "\"}";
}

// Once the company is open the start moves older keys to the machine
// settings and marks it there; each of those saves rewrites the whole file.
bool savedAfterStart(const TavrinProcess& tavrin) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        // The marker is in none of the files the tests write, so finding it proves that the
        // process itself has saved.
        if (readDataFile(tavrin, "global.json").contains(R"("migrated_from_db":"1")"))
            return true;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace

TEST(Startup, ADamagedMachineSettingsFileStartsOnTheLastGoodCopy) {
    const QByteArray copy = R"({"lan_principal":"1","lan_token":"K7Q-2M9-PQR"})";
    struct Case {
        const char* label;
        QByteArray content;
        // True when the file can't be used and is expected to be kept under a global.json.danado-*
        // name while the copy takes over.
        bool setAside;
    };
    // Where the file holds OTRO-1, finding K7Q-2M9-PQR afterwards shows that the copy was used.
    // The truncated case keeps 30 bytes, ending inside the name lan_token, so its token has to
    // come from the copy too.
    const Case cases[] = {
        {"nested 100,000 deep",
         R"({"lan_token":"OTRO-1","a":)" + QByteArray("[").repeated(100000) +
             QByteArray("]").repeated(100000) + "}",
         true},
        {"1.5 million keys", manyKeys(1500000, "OTRO-1"), true},
        {"truncated", copy.left(30), true},
        {"one bad byte", QByteArray(copy).replace(':', '\x02'), true},
        {"not UTF-8",
         R"({"lan_token":"K7Q-2M9-PQR","printer_name":"Ca)"
         "\xf1"
         R"(a"})",
         true},
        // Within the size limit: read, and every later save of it stays quick.
        {"80,000 keys, just under the size limit", manyKeys(80000, "K7Q-2M9-PQR"), false},
        {"wrong types",
         R"({"lan_token":"K7Q-2M9-PQR","lan_principal":"1","lan_port":{"x":1},"printer_width":[2]})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TavrinProcess tavrin;
        writeDataFile(tavrin, "global.json", c.content);
        writeDataFile(tavrin, "global.json.bak", copy);
        tavrin.start();
        ASSERT_TRUE(tavrin.waitFor("ultimo-arranque.txt"));
        EXPECT_FALSE(tavrin.process().waitForFinished(300)) << "still running";
        EXPECT_TRUE(savedAfterStart(tavrin)) << "the settings the start writes went through";
        EXPECT_TRUE(readDataFile(tavrin, "global.json").contains(R"("lan_token":"K7Q-2M9-PQR")"))
            << "the pairing code survives";
        const QStringList aside = QDir(QFileInfo(tavrin.dataFile("x")).absolutePath())
                                      .entryList({"global.json.danado-*"}, QDir::Files);
        EXPECT_EQ(aside.size(), c.setAside ? 1 : 0);
    }
}

// Neither file can be parsed: the main one stops after a colon, and the backup holds two bytes
// that can't occur in UTF-8. The program must still come up and keep running.
TEST(Startup, MachineSettingsWithNoGoodCopyStartOnDefaults) {
    TavrinProcess tavrin;
    writeDataFile(tavrin, "global.json", "{\"lan_token\":");
    writeDataFile(tavrin, "global.json.bak", "\xff\xfe");
    tavrin.start();
    ASSERT_TRUE(tavrin.waitFor("ultimo-arranque.txt"));
    EXPECT_FALSE(tavrin.process().waitForFinished(300)) << "still running";
    EXPECT_TRUE(readDataFile(tavrin, "global.json").contains("\"lan_token\":"))
        << "a new pairing code";
}
