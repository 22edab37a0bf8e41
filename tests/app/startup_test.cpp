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
        return version;
    }
    QProcess& process() { return process_; }

private:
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
