// A principal on a PC without a network, the normal case of an offline shop:
// the probe runs in a network namespace of its own with only loopback up.
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// `ip` lives in /usr/sbin, which an ordinary user's PATH may leave out.
const QString kLoopbackOnly =
    QStringLiteral("PATH=\"$PATH:/usr/sbin:/sbin\"; ip link set lo up && exec \"$@\"");

void startInLoopbackNamespace(QProcess& process, const QStringList& command) {
    process.start(QStringLiteral("unshare"),
                  QStringList{QStringLiteral("-rn"), QStringLiteral("sh"), QStringLiteral("-c"),
                              kLoopbackOnly, QStringLiteral("sh")} +
                      command);
}

// Why this machine cannot make such a namespace, empty when it can.
QString namespaceRefusal() {
    QProcess check;
    startInLoopbackNamespace(check, {QStringLiteral("true")});
    if (!check.waitForStarted(10000))
        return QStringLiteral("unshare is not installed (util-linux)");
    if (!check.waitForFinished(10000) || check.exitStatus() != QProcess::NormalExit ||
        check.exitCode() != 0)
        return QStringLiteral(
                   "this machine refuses a network namespace with only loopback "
                   "(unshare -rn, ip link set lo up): ") +
               QString::fromLocal8Bit(check.readAllStandardError()).trimmed();
    return {};
}

// The probe's "name value" lines.
QMap<QString, double> figuresOf(const QByteArray& output) {
    QMap<QString, double> figures;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            figures.insert(QString::fromLatin1(parts[0]), parts[1].toDouble());
    }
    return figures;
}

}  // namespace

TEST(LanQuiet, AnOfflinePrincipalLeftAMinuteStaysIdleAndStillAnswersDiscovery) {
    const QString refusal = namespaceRefusal();
    if (!refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    QProcess probe;
    startInLoopbackNamespace(probe, {QStringLiteral(LAN_QUIET_PROBE), QStringLiteral("60")});
    ASSERT_TRUE(probe.waitForFinished(180000));
    const QByteArray output = probe.readAllStandardOutput();
    ASSERT_EQ(probe.exitCode(), 0)
        << output.toStdString() << probe.readAllStandardError().toStdString();
    const QMap<QString, double> figures = figuresOf(output);
    ASSERT_TRUE(figures.contains(QStringLiteral("idle_cpu"))) << output.toStdString();
    EXPECT_LT(figures.value(QStringLiteral("idle_cpu")), 2.0) << output.toStdString();
    EXPECT_EQ(figures.value(QStringLiteral("answered")), 1.0) << output.toStdString();
    // A search whose general broadcast cannot leave the PC waits for answers, never spins.
    EXPECT_LT(figures.value(QStringLiteral("search_cpu")), 20.0) << output.toStdString();
}
