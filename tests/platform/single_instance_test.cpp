/*
 * Starts real processes to check that one copy runs per data folder. Most tests use a small probe
 * program that prints what became of it: "running", "raised" or "refused" with whether the first
 * copy came forward. The last one starts the application itself and asks it over its local socket
 * whether its window can be raised. A first copy must be known to be up before a second is
 * started, since otherwise the outcome would depend on timing.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Output may arrive in pieces, so it is gathered before the search. What was read past `line` is
// lost on return, and a later call sees only newer output. The short waits of 100 ms let the loop
// notice the time limit.
bool waitForLine(QProcess& process, const QByteArray& line, int timeoutMs = 10000) {
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        process.waitForReadyRead(100);
        seen += process.readAllStandardOutput();
        if (seen.contains(line))
            return true;
    }
    return false;
}

// A refused start is a normal end, so the exit code must be 0 here too. The checks are EXPECT
// because gtest's ASSERT cannot be used in a function that returns a value.
QByteArray runToEnd(const QStringList& args) {
    QProcess second;
    second.start(SINGLE_INSTANCE_PROBE, args);
    EXPECT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    return second.readAllStandardOutput().trimmed();
}

// Until its window is up, a starting copy holds its guard but cannot yet
// bring itself forward, and a second start meeting it then stays with the
// "already open" screen. Waits until the copy guarding `runtimeDir` answers
// that its window came forward.
bool waitUntilRaisable(const QString& runtimeDir, int timeoutMs = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // Qt lists Unix sockets as system files, so without QDir::System the folder would look
        // empty.
        const QStringList sockets = QDir(runtimeDir).entryList({"tavrin-*.sock"}, QDir::System);
        if (!sockets.isEmpty()) {
            QLocalSocket socket;
            socket.connectToServer(QDir(runtimeDir).filePath(sockets.first()));
            if (socket.waitForConnected(1000)) {
                socket.write("raise\n");
                socket.waitForBytesWritten(1000);
                // Reads until a full line is there or nothing comes for a second. Any answer but
                // "ok" leads to another try on a new connection.
                while (!socket.canReadLine() && socket.waitForReadyRead(1000)) {
                }
                if (socket.canReadLine() && socket.readLine() == "ok\n")
                    return true;
            }
        }
        QThread::msleep(100);
    }
    return false;
}

}  // namespace

TEST(SingleInstance, SecondStartRaisesTheFirstAndLeaves) {
    QTemporaryDir scope;
    QProcess first;
    first.start(SINGLE_INSTANCE_PROBE, {scope.path(), "yes"});
    ASSERT_TRUE(waitForLine(first, "running"));

    EXPECT_EQ(runToEnd({scope.path(), "yes"}), "refused raised=1");
    EXPECT_TRUE(waitForLine(first, "raised"));
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

TEST(SingleInstance, WindowThatCannotComeForwardIsReported) {
    QTemporaryDir scope;
    QProcess first;
    first.start(SINGLE_INSTANCE_PROBE, {scope.path(), "no"});
    ASSERT_TRUE(waitForLine(first, "running"));
    EXPECT_EQ(runToEnd({scope.path(), "no"}), "refused raised=0");
    first.kill();
    first.waitForFinished();
}

TEST(SingleInstance, GuardOfADeadCopyIsTakenOver) {
    QTemporaryDir scope;
    QProcess first;
    first.start(SINGLE_INSTANCE_PROBE, {scope.path(), "yes"});
    ASSERT_TRUE(waitForLine(first, "running"));
    // The kill gives the process no chance to clean up, so its guard stays as it was. Waiting for
    // the end makes sure that the next start meets a dead owner and not a dying one.
    first.kill();
    first.waitForFinished();

    QProcess next;
    next.start(SINGLE_INSTANCE_PROBE, {scope.path(), "yes"});
    EXPECT_TRUE(waitForLine(next, "running"));
    next.kill();
    next.waitForFinished();
}

TEST(SingleInstance, DifferentDataFoldersRunSideBySide) {
    QTemporaryDir scopeA;
    QTemporaryDir scopeB;
    QProcess a;
    QProcess b;
    a.start(SINGLE_INSTANCE_PROBE, {scopeA.path(), "yes"});
    b.start(SINGLE_INSTANCE_PROBE, {scopeB.path(), "yes"});
    EXPECT_TRUE(waitForLine(a, "running"));
    EXPECT_TRUE(waitForLine(b, "running"));
    a.kill();
    b.kill();
    a.waitForFinished();
    b.waitForFinished();
}

TEST(SingleInstance, SecondTavrinExitsZeroWhileTheFirstRuns) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display is needed, and data and runtime folders lie in the temporary home, so a copy
    // already running for this user is not met. Both processes get the same environment and so
    // compete for one guard.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_RUNTIME_DIR", home.path());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(TAVRIN_EXECUTABLE, {});
    ASSERT_TRUE(first.waitForStarted());
    // Having started is not enough: a second copy that came too early would stay open and the wait
    // for its end below would run out.
    ASSERT_TRUE(waitUntilRaisable(home.path()));
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(TAVRIN_EXECUTABLE, {});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
}
