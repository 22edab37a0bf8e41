// The maker's recovery tool run as the maker runs it: a process of its own.
#include "auth/auth_service.h"
#include "auth/pin_recovery.h"
#include "core/installation_id.h"
#include "recovery/recovery_key_pair.h"
#include "support/fixed_clock.h"
#include "support/temp_data_dir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// What one run of the tool left behind. The streams are kept apart because the tests expect
// results on `out` and messages on `err`.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The tool signs in its own process and this one verifies, so the two share nothing but the files
// in `data` and the text the tool prints.
class RecoveryToolTest : public ::testing::Test {
protected:
    void SetUp() override { AuthService::instance().resetForTesting(); }
    void TearDown() override {
        // Takes the test's public key away again, so that the next test does not verify against
        // it.
        PinRecovery::setPublicKeyForTesting(std::nullopt);
        AuthService::instance().resetForTesting();
    }

    // Runs the tool to its end, for up to one minute. The arguments go as a list without a shell,
    // so blanks and an empty list reach the tool as they are. A failed wait is recorded but does
    // not stop the test, which still gets a result to compare.
    static ToolRun run(const QStringList& arguments) {
        QProcess tool;
        tool.start(QStringLiteral(RECOVERY_TOOL), arguments);
        EXPECT_TRUE(tool.waitForFinished(60000)) << tool.errorString().toStdString();
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }
    // A key made by the tool, whose public half it printed.
    QString keygen(const QString& name, QByteArray* publicKey = nullptr) {
        const QString path = data.filePath(name);
        const ToolRun made = run({QStringLiteral("keygen"), path});
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
        // The key is printed in base64, so Latin-1 holds all of it; trimming takes off the line
        // end that would spoil its length.
        if (publicKey)
            *publicKey = made.out.trimmed().toLatin1();
        return path;
    }
    QString sign(const QString& key, const QString& installationId, const QString& date) {
        const ToolRun signed_ = run({QStringLiteral("sign"), key, installationId, date});
        EXPECT_EQ(signed_.exitCode, 0) << signed_.err.toStdString();
        return signed_.out.trimmed();
    }
    // The file closes when the function returns, so its content is on disk before the tool is
    // started on the path.
    QString writeFile(const QString& name, const QByteArray& content) {
        QFile file(data.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // A file that cannot be opened gives empty content, which the checks on the key's length then
    // catch.
    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempDataDir data;
    // The shop's last second of a year: tomorrow is another year.
    FixedClock clock{QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))};
};

}  // namespace

TEST_F(RecoveryToolTest, AKeyPairItMakesOpensThisInstallationWithTheCodesItSigns) {
    QByteArray publicKey;
    const QString key = keygen(QStringLiteral("olvantec.key"), &publicKey);
    // 32 bytes are ten groups of three and two bytes over: eleven groups of four characters make
    // 44, and the last one ends in a single "=".
    ASSERT_EQ(publicKey.size(), 44) << "the build setting's form: 32 bytes in base64";
    EXPECT_TRUE(publicKey.endsWith('='));
    // Qt reports the rights of the owner and of the current user as separate flags. Both pairs are
    // expected because the user running the test made the file.
    EXPECT_EQ(QFile::permissions(key), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser)
        << "only its owner may read the secret key";
    EXPECT_EQ(run({QStringLiteral("public-key"), key}).out.trimmed().toLatin1(), publicKey);

    // From here on `verify` in this process checks against the key the tool just printed.
    PinRecovery::setPublicKeyForTesting(publicKey);
    const QString id = InstallationId::get();
    // The clock stands at 23:59:59 on 31 December 2026, so a code dated 1 January 2027 is one day
    // ahead and accepted, and one dated 2 January is refused.
    const struct {
        const char* label;
        QString installationId;
        QString date;
        bool accepted;
    } cases[] = {
        {"this installation today", id, QStringLiteral("2026-12-31"), true},
        {"the id typed in small letters", id.toLower(), QStringLiteral("2026-12-31"), true},
        {"tomorrow, in the next year", id, QStringLiteral("2027-01-01"), true},
        {"two days ahead", id, QStringLiteral("2027-01-02"), false},
        {"another installation", QStringLiteral("ABCD-EFGH-JKMN"), QStringLiteral("2026-12-31"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // `sign` itself expects the tool to succeed, so the tool signs the refused cases as well
        // and the refusal comes from `verify`.
        EXPECT_EQ(PinRecovery::verify(sign(key, c.installationId, c.date)), c.accepted);
    }
    // Same installation and date as the first accepted case, so the key is the only difference.
    const QString stranger = keygen(QStringLiteral("otra.key"));
    EXPECT_FALSE(PinRecovery::verify(sign(stranger, id, QStringLiteral("2026-12-31"))))
        << "signed with another maker's key";
}

TEST_F(RecoveryToolTest, TheSecretKeyIsWrittenOnlyToItsFile) {
    const QString path = data.filePath(QStringLiteral("olvantec.key"));
    const ToolRun made = run({QStringLiteral("keygen"), path});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString secret = QString::fromLatin1(contentOf(path).trimmed());
    ASSERT_EQ(QByteArray::fromBase64(secret.toLatin1()).size(), RecoveryKeyPair::kSecretKeyBytes);
    // The first 16 characters stand for 12 bytes of the key, so printing just the beginning of it
    // would be noticed too.
    EXPECT_FALSE(QString(made.out + made.err).contains(secret.left(16)));
    EXPECT_TRUE(made.err.contains(QStringLiteral("-DTAVRIN_RECOVERY_PUBLIC_KEY=")))
        << "says how to build";

    // Signing reads the secret key from the file, so its output is searched in the same way.
    const ToolRun signed_ = run({QStringLiteral("sign"), path, QStringLiteral("ABCD-EFGH-JKMN"),
                                 QStringLiteral("2026-12-31")});
    EXPECT_FALSE(QString(signed_.out + signed_.err).contains(secret.left(16)));

    // The same path again: a new pair written over the old one would no longer match the public
    // key already handed out, so the tool has to refuse and leave the file as it was.
    const ToolRun again = run({QStringLiteral("keygen"), path});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains(QStringLiteral("Ya existe"))) << again.err.toStdString();
    EXPECT_EQ(QString::fromLatin1(contentOf(path).trimmed()), secret) << "the key is kept";
}

TEST_F(RecoveryToolTest, WrongArgumentsAndBadKeyFilesAreRefusedWithAClearMessage) {
    const QString key = keygen(QStringLiteral("olvantec.key"));
    const RecoveryKeyPair one = RecoveryKeyPair::generate();
    const RecoveryKeyPair other = RecoveryKeyPair::generate();
    // The first 32 bytes of one secret key joined to the public key of another pair. The tool has
    // to call this damaged, and not just say that it is no secret key, so it must notice that the
    // halves differ.
    const QString damaged =
        writeFile(QStringLiteral("damaged.key"),
                  QByteArray(one.secretKey().left(32) + other.publicKey()).toBase64() + '\n');
    // Proper base64, but 32 bytes are too few for a secret key.
    const QString publicOnly = writeFile(QStringLiteral("public.key"), one.publicKeyBase64());
    const QString text = writeFile(QStringLiteral("notes.txt"), "clave: la de siempre\n");
    const QString missing = data.filePath(QStringLiteral("no-existe.key"));
    const QString id = QStringLiteral("ABCD-EFGH-JKMN");
    const QString date = QStringLiteral("2026-12-31");
    const QString sign = QStringLiteral("sign");
    // Exit code 2 stands for a wrong command line, 1 for a proper one whose file, date or
    // installation id cannot be used. `message` is only a part of the expected text. 30 February
    // has the right form, so it is refused for being no real day.
    const struct {
        const char* label;
        QStringList arguments;
        int exitCode;
        QString message;
    } cases[] = {
        {"no command", {}, 2, "Falta el comando."},
        {"an unknown command", {"firmar"}, 2, "No conozco el comando «firmar»."},
        {"keygen without a file", {"keygen"}, 2, "Al comando keygen le faltan datos"},
        {"sign without a date", {sign, key, id}, 2, "Al comando sign le faltan datos"},
        {"sign with one too many", {sign, key, id, date, "hoy"}, 2, "le sobran datos"},
        {"public-key without a file", {"public-key"}, 2, "Al comando public-key le faltan"},
        {"a key file that is not there", {sign, missing, id, date}, 1, "No existe «"},
        {"a text that is no key", {sign, text, id, date}, 1, "no es una clave secreta"},
        {"the public key in its place", {sign, publicOnly, id, date}, 1, "no es una clave secreta"},
        {"halves that do not belong together", {sign, damaged, id, date}, 1, "está dañada"},
        {"a damaged key has no public key", {"public-key", damaged}, 1, "está dañada"},
        {"a date written otherwise",
         {sign, key, id, "31/12/2026"},
         1,
         "La fecha «31/12/2026» no sirve: escribila como aaaa-mm-dd"},
        {"a date that does not exist", {sign, key, id, "2026-02-30"}, 1, "no sirve"},
        {"a blank installation id", {sign, key, "  ", date}, 1, "Falta el código del equipo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ToolRun refused = run(c.arguments);
        EXPECT_EQ(refused.exitCode, c.exitCode);
        EXPECT_TRUE(refused.err.contains(c.message)) << refused.err.toStdString();
        // Nothing may appear on `out`, where a caller would take it for a code or a key.
        EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
        EXPECT_EQ(refused.err.contains(QStringLiteral("Uso:")), c.exitCode == 2)
            << "the usage follows a wrong command line";
    }
}
