/*
 * Checks how TransferFileSaver makes a file name out of a transfer's reference and how it writes a
 * document where the user chose. The name tests call fileNameOf alone. The save tests go through
 * TransferFileSaverTest, where the chooser returns answer, the file lands in a temporary folder
 * and its path ends up in revealed. Each of them sets answer before calling save, since the
 * chooser callback reads it at that moment.
 */
#include "ui/transfers/transfer_file_saver.h"

#include "support/message_of.h"
#include "ui/shared/inputs/file_chooser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each forbidden or control character becomes one hyphen, leading dots and blanks are dropped, and
// a name with nothing left before its ending becomes "traslado". In "..\\..\\etc.tavrinenvio" the
// first two dots go, both backslashes turn into hyphens and the inner dots stay, which gives
// "-..-etc.tavrinenvio".
TEST(TransferFileName, CleansWhatAnotherBranchWrote) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"LAE-00001.tavrinenvio", "LAE-00001.tavrinenvio"},
        {"A/B\\C:D*E?F\"G<H>I|J.tavrinacuse", "A-B-C-D-E-F-G-H-I-J.tavrinacuse"},
        {"..\\..\\etc.tavrinenvio", "-..-etc.tavrinenvio"},
        {"../x.tavrinenvio", "-x.tavrinenvio"},
        {"LAE\t01\n.tavrinenvio", "LAE-01-.tavrinenvio"},
        {".oculto.tavrinenvio", "oculto.tavrinenvio"},
        {" . .oculto.tavrinenvio", "oculto.tavrinenvio"},
        {".tavrinenvio", "traslado.tavrinenvio"},
        {"...", "traslado"},
        {"", "traslado"},
        {"Sucursal Ñandú.tavrinenvio", "Sucursal Ñandú.tavrinenvio"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransferFileSaver::fileNameOf(QString::fromUtf8(c.name)).toStdString(),
                  std::string(c.file))
            << c.name;
}

TEST(TransferFileName, LongNamesAreCutKeepingTheirType) {
    const QString longReference = QString(300, u'A');
    const QString cut =
        TransferFileSaver::fileNameOf(longReference + QStringLiteral(".tavrinenvio"));
    // The ending takes 12 characters, so the stem is cut to kLongestName - 12 letters and the
    // whole name fills the limit exactly.
    EXPECT_EQ(cut.size(), TransferFileSaver::kLongestName);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("A.tavrinenvio"))) << cut.toStdString();

    // What follows a dot far back is part of the name.
    const QString dotted = QStringLiteral("LAE.") + longReference;
    EXPECT_EQ(TransferFileSaver::fileNameOf(dotted), dotted.left(TransferFileSaver::kLongestName));

    // A character outside the basic plane is never split in two.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\xA6");
    // The stem may hold kLongestName - 12 units and the letters take kLongestName - 13, so one
    // unit is left where the first emoji needs two. Cutting by count alone would keep half of it.
    const QString stem = QString(TransferFileSaver::kLongestName - 13, u'B') + emoji + emoji;
    const QString kept = TransferFileSaver::fileNameOf(stem + QStringLiteral(".tavrinenvio"));
    // At most and not exactly the limit, because dropping the whole emoji leaves a unit unused.
    EXPECT_LE(kept.size(), TransferFileSaver::kLongestName);
    // A lone half of a pair does not survive a round trip through UTF-8.
    EXPECT_EQ(QString::fromUtf8(kept.toUtf8()), kept);
    EXPECT_TRUE(kept.endsWith(QStringLiteral(".tavrinenvio")));
}

// The save dialog answered with a path in a folder of the test's own; the
// file manager replaced by a list of what it was asked to show.
class TransferFileSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback reads answer when the dialog is asked for, so a test can set it at any time
        // before save().
        FileChooser::answerForTesting([this](const QString& title) {
            titles << title;
            return answer;
        });
        TransferFileSaver::setRevealer([this](const QString& path) { revealed << path; });
    }
    void TearDown() override {
        // Both callbacks hold this fixture's pointer and are kept outside it, so they must be
        // cleared before the fixture is destroyed.
        FileChooser::answerForTesting({});
        TransferFileSaver::setRevealer({});
    }

    // The default text has letters outside ASCII, so a wrong encoding shows up in the bytes
    // written.
    bool save(const QString& text = QString::fromUtf8("{\"producto\": \"Azúcar ñ\"}")) {
        return TransferFileSaver::save(nullptr, text, QStringLiteral("LAE-00001.tavrinenvio"),
                                       QStringLiteral("Mandar el traslado LAE-00001"));
    }
    // A file that cannot be opened reads as empty, so compare with content that is not empty.
    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString answer;
    QStringList titles;
    QStringList revealed;
};

TEST_F(TransferFileSaverTest, WritesUtf8WhereChosenAndShowsIt) {
    answer = folder.filePath(QStringLiteral("LAE-00001.tavrinenvio"));
    ASSERT_TRUE(save());
    EXPECT_EQ(titles, QStringList{QStringLiteral("Mandar el traslado LAE-00001")});
    // The literal is split after \xBA because the "ca" that follows would be read as more hex
    // digits of the escape.
    EXPECT_EQ(contentOf(answer), QByteArray("{\"producto\": \"Az\xC3\xBA"
                                            "car \xC3\xB1\"}"));
    EXPECT_EQ(revealed, QStringList{answer});
    // Written in one step: nothing left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("LAE-00001.tavrinenvio")});
}

TEST_F(TransferFileSaverTest, ReplacesAFileOfThatName) {
    answer = folder.filePath(QStringLiteral("viejo.tavrinenvio"));
    QFile old(answer);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far longer than the two bytes saved over it, so a file that was overwritten but not
    // shortened would fail the comparison.
    old.write(QByteArray(4096, 'x'));
    old.close();
    ASSERT_TRUE(save(QStringLiteral("{}")));
    EXPECT_EQ(contentOf(answer), QByteArray("{}"));
}

TEST_F(TransferFileSaverTest, ANameTypedWithoutItsEndingGetsIt) {
    answer = folder.filePath(QStringLiteral("para Beto"));
    ASSERT_TRUE(save());
    // The ending comes from the suggested name, and the path shown is the completed one, not the
    // one typed.
    const QString saved = folder.filePath(QStringLiteral("para Beto.tavrinenvio"));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(QFile::exists(answer));
    EXPECT_EQ(revealed, QStringList{saved});
}

TEST_F(TransferFileSaverTest, CancelledWritesNothing) {
    // An empty path is how the chooser reports a cancel. The single title proves that the user was
    // asked.
    answer.clear();
    EXPECT_FALSE(save());
    EXPECT_EQ(titles.size(), 1);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(revealed.isEmpty());
}

TEST_F(TransferFileSaverTest, AFolderThatCannotTakeItIsRefusedByName) {
    // The subfolder is not created on the way. The refusal names the file alone, without the path
    // of its folder.
    answer = folder.filePath(QStringLiteral("no-existe/LAE-00001.tavrinenvio"));
    const QString refusal = messageOf([this] { save(); });
    EXPECT_EQ(refusal.toStdString(),
              std::string("No se pudo guardar \"LAE-00001.tavrinenvio\". Revisá que la carpeta "
                          "exista y que puedas escribir en ella."));
    EXPECT_TRUE(revealed.isEmpty());
}
