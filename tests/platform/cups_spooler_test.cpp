/*
 * Runs CupsSpooler against a small shell script in place of the real `lp` and `lpstat`, so no
 * print queue is needed. The script leaves its arguments and standard input as files in a
 * temporary folder, and the tests read them back after the call. Its last lines differ by test: a
 * clean exit, a message on stderr, a hang or a list of queues. The spooler's answer is an optional
 * message, empty when the job was taken.
 */
#include "platform/cups_spooler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A stand-in `lp` in a temporary folder: records its arguments (one a line)
// and its standard input, then runs `tail` (exit status, messages, a hang).
class StandInLp {
public:
    // Only the fixed part goes through arg(), so a percent sign in `tail` stays as it is. `cat`
    // reads until the spooler closes stdin, and `tail` runs after that.
    explicit StandInLp(const QString& tail) {
        QFile script(path());
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s\\n' \"$@\" > '%1/args'\n"
                                    "cat > '%1/stdin'\n")
                         .arg(dir_.path())
                         .toUtf8() +
                     tail.toUtf8() + "\n");
        // Closed before it is run: the text must be on disk, and Linux refuses to execute a file
        // still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString path() const { return dir_.filePath(QStringLiteral("lp")); }
    QByteArray read(const QString& name) const {
        QFile file(dir_.filePath(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // One script plays both programs. Its folder goes away with this object, which must therefore
    // outlive the calls made on the spooler.
    CupsSpooler spooler(int timeoutMs = 10000) const {
        CupsSpooler::Programs programs;
        programs.lp = path();
        programs.lpstat = path();
        programs.timeoutMs = timeoutMs;
        return CupsSpooler(programs);
    }

private:
    QTemporaryDir dir_;
};

// The length is given because the bytes hold a NUL: without it the array would end after 10 of the
// 15. The literal is split after \x02 because C, a and f are hex digits and would join the escape.
const QByteArray kTicket = QByteArray(
    "\x1B\x40\x1B\x74\x02"
    "Caf\x82\n\x00\xFF\x1D\x56\x01",
    15);

}  // namespace

TEST(CupsSpooler, SendsTheBytesOnStdinAsOneRawJob) {
    StandInLp lp(QStringLiteral("exit 0"));
    EXPECT_EQ(lp.spooler().printRaw(QStringLiteral("Caja 1; rm -rf ~"), kTicket), std::nullopt);
    EXPECT_EQ(lp.read("args"), "-d\nCaja 1; rm -rf ~\n-o\nraw\n-t\nTavrin Recibo\n")
        << "the name reaches lp whole, never a shell";
    EXPECT_EQ(lp.read("stdin"), kTicket);
}

TEST(CupsSpooler, RefusalsBecomeSpanishMessages) {
    struct Case {
        const char* label;
        const char* tail;
        const char* message;
    };
    // Text on stderr is passed on without its line end, silence falls back to the exit code, and
    // the message about an unknown printer is replaced by one naming the queue.
    const Case cases[] = {
        {"lp's own message", "echo 'lp: Error - scheduler not responding.' >&2; exit 1",
         "Error de impresión: lp: Error - scheduler not responding."},
        {"silent failure", "exit 3", "Error de impresión: lp terminó con el código 3."},
        {"unknown queue", "echo 'lp: The printer or class does not exist.' >&2; exit 1",
         "No se pudo abrir la impresora \"Cocina\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StandInLp lp(QString::fromUtf8(c.tail));
        const auto error = lp.spooler().printRaw(QStringLiteral("Cocina"), kTicket);
        EXPECT_EQ(error.value_or(QString()).toStdString(), c.message);
    }
}

TEST(CupsSpooler, AHangingLpIsKilledWithinTheBound) {
    // `exec` puts sleep in the shell's own process, so the kill hits the sleeper itself and leaves
    // no child holding the pipes.
    StandInLp lp(QStringLiteral("exec sleep 60"));
    QElapsedTimer clock;
    clock.start();
    const auto error = lp.spooler(500).printRaw(QStringLiteral("Caja"), kTicket);
    EXPECT_EQ(error.value_or(QString()).toStdString(),
              "Error de impresión: la cola de impresión no respondió en 1 s.");
    EXPECT_LT(clock.elapsed(), 30000) << "far below the hang";
}

TEST(CupsSpooler, MissingProgramAndListing) {
    CupsSpooler::Programs programs;
    programs.lp = QStringLiteral("/nonexistent/lp");
    programs.lpstat = QStringLiteral("/nonexistent/lpstat");
    CupsSpooler missing(programs);
    EXPECT_TRUE(missing.printRaw(QStringLiteral("Caja"), kTicket)
                    .value_or(QString())
                    .startsWith(QStringLiteral("Error de impresión: no se pudo ejecutar")));
    EXPECT_TRUE(missing.list().isEmpty());

    // The name with a space must stay one entry, and the blank last line must not become a queue.
    StandInLp lpstat(QStringLiteral("printf 'Caja\\nCocina Principal\\n\\n'"));
    EXPECT_EQ(lpstat.spooler().list(), QStringList({"Caja", "Cocina Principal"}));
}
