#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTextStream>

// The maker's command line for PIN recovery: makes the key pair whose public
// half a build takes, and signs the code that lets a shop's administrator
// set a new PIN on one installation.
class RecoveryTool {
public:
    static constexpr int kDone = 0;
    static constexpr int kRefused = 1;
    static constexpr int kBadUsage = 2;

    // Runs one command. What a script may take (the public key, a code) goes
    // to `out`, alone on its line; everything said to the person, to `err`.
    // Returns the process's exit code.
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

private:
    static QString usage();
    // Raises a usage error unless the command got exactly what it takes.
    static void expectArguments(const QString& command, const QStringList& arguments,
                                qsizetype wanted, const QString& whatItTakes);
    static void makeKeyPair(const QString& path, QTextStream& out, QTextStream& err);
    static void printPublicKey(const QString& path, QTextStream& out);
    static void signCode(const QString& path, const QString& installationId, const QString& date,
                         QTextStream& out, QTextStream& err);
    static QString installationIdOf(const QString& typed);
    static QDate dateOf(const QString& typed);
};
