/*
 * Lists print queues with lpstat and prints with lp, one process per call, and turns exit status
 * and error output into a result. A job goes in through lp's standard input, and closing that
 * channel marks its end. A program that overruns its time limit is killed and waited for before
 * its QProcess is destroyed.
 */
#include "platform/cups_spooler.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Messages of lp and lpstat in English, so an unknown queue can be told apart.
void useCLocale(QProcess& process) {
    // Starts from the system's environment so that PATH and the rest survive; LC_ALL overrides the
    // other locale variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
}

QString seconds(int ms) {
    // Rounds up, so a positive limit under a second does not read as 0: 10000 gives 10 and 1500
    // gives 2.
    return QString::number((ms + 999) / 1000);
}

QString firstLine(const QByteArray& output) {
    const QString text = QString::fromLocal8Bit(output).trimmed();
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

}  // namespace

QStringList CupsSpooler::list() {
    QProcess lpstat;
    useCLocale(lpstat);
    lpstat.start(programs_.lpstat, {QStringLiteral("-e")});
    lpstat.closeWriteChannel();
    // Also false when lpstat could not start, so a PC without it gets an empty list.
    if (!lpstat.waitForFinished(programs_.timeoutMs)) {
        lpstat.kill();
        lpstat.waitForFinished();
        return {};
    }
    if (lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0)
        return {};
    QStringList names;
    const QStringList lines =
        QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

std::optional<QString> CupsSpooler::printRaw(const QString& printer, const QByteArray& bytes) {
    QProcess lp;
    useCLocale(lp);
    lp.start(programs_.lp,
             {QStringLiteral("-d"), printer, QStringLiteral("-o"), QStringLiteral("raw"),
              QStringLiteral("-t"), QString::fromLatin1(kDocumentName)});
    if (!lp.waitForStarted(programs_.timeoutMs)) {
        lp.kill();
        lp.waitForFinished();
        // The system's own words are English: they go to the log.
        qWarning("lp did not start: %s", qUtf8Printable(lp.errorString()));
        return printFailure(QStringLiteral("no se pudo ejecutar %1.").arg(programs_.lp));
    }
    // The bytes are only queued here: they go out during the wait below, and the channel closes
    // once they are written.
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(programs_.timeoutMs)) {
        lp.kill();
        lp.waitForFinished();
        return printFailure(QStringLiteral("la cola de impresión no respondió en %1 s.")
                                .arg(seconds(programs_.timeoutMs)));
    }
    if (lp.exitStatus() != QProcess::NormalExit)
        return printFailure(QStringLiteral("lp terminó de forma inesperada."));
    if (lp.exitCode() == 0)
        return std::nullopt;
    const QString message = firstLine(lp.readAllStandardError());
    // This text can be matched only because lp ran in the C locale.
    if (message.contains(QLatin1String("does not exist")))
        return openFailure(printer);
    return printFailure(message.isEmpty()
                            ? QStringLiteral("lp terminó con el código %1.").arg(lp.exitCode())
                            : message);
}
