/*
 * Checks the dialog that takes a transfer document from a chosen file or from pasted text and
 * hands back its text. Each test goes through ask(), which opens the dialog, acts inside it and
 * returns the text, or nothing when it was closed without one. The system file dialog is replaced
 * by a hook that returns the fixture's answer and records the title it was given. Files are
 * written to a temporary folder, so the reading and its errors are real.
 */
#include "ui/transfers/receive_document_dialog.h"

#include "data/stock/transfer_document.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/file_chooser.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The two escaped bytes are the UTF-8 form of "ú". The literal is split after them because a hex
// escape takes in every hex digit that follows, and "ca" would be read as part of it.
const QByteArray kShipment = QByteArrayLiteral(
    "{\"tipo\": \"envio\", \"nota\": \"Az\xC3\xBA"
    "car\"}\n");

// Types `text` into the field key by key, a new line with the Return key.
void typeInto(QPlainTextEdit* field, const QString& text) {
    // Return goes between pieces only: "a\nb" is typed as a, Return, b. A text ending in a line
    // break has an empty last piece, so its Return is still pressed.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, lines.at(i));
    }
}

}  // namespace

// The "Recibir un traslado" dialog over a window, its file dialog answered
// with a path in a folder of the test's own.
class ReceiveDocumentDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = showHost(nullptr, 1366, 768);
        // The function reads answer when the chooser is opened, not now, so a test can set it at
        // any time before it clicks browse.
        FileChooser::answerForTesting([this](const QString& title) {
            titles << title;
            return answer;
        });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture and must be removed before the fixture is
        // destroyed.
        FileChooser::answerForTesting({});
        delete host;
        closeAllWindows();
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        // The file is flushed and closed when it goes out of scope, so the bytes are on disk by
        // the time the dialog reads them. Writing the same name again replaces the old content.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Opens the dialog, runs `act` in it and gives what it closed with.
    std::optional<QString> ask(const std::function<void(ReceiveDocumentDialog&)>& act) {
        // Registered first, because ReceiveDocumentDialog::ask does not return until the dialog
        // has closed.
        whenDialogOpens([&act](AppModalOverlay* overlay) {
            act(*static_cast<ReceiveDocumentDialog*>(overlay));
        });
        const std::optional<QString> text = ReceiveDocumentDialog::ask(host);
        // The wait refers to act, which belongs to the caller, so none may outlive this call.
        forgetDialogWaits();
        return text;
    }

    // Turns null if the window is destroyed elsewhere, and deleting null in TearDown does nothing.
    QPointer<QWidget> host;
    QTemporaryDir folder;
    // The path the file chooser returns. Empty stands for a cancelled chooser.
    QString answer;
    // One entry per opening of the chooser, so its size also tells how often it was asked.
    QStringList titles;
};

TEST_F(ReceiveDocumentDialogTest, AChosenFileClosesWithItsWholeText) {
    // kMaxBytes - 2 spaces and the two braces make exactly kMaxBytes, the largest size accepted.
    // One byte more is refused in the next test. The spaces must come back too, as text from a
    // file is not trimmed.
    const QByteArray atTheLimit = QByteArray(TransferDocument::kMaxBytes - 2, ' ') + "{}";
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"UTF-8", kShipment, QString::fromUtf8(kShipment)},
        {"with the mark some editors put first", "\xEF\xBB\xBF" + kShipment,
         QString::fromUtf8(kShipment)},
        {"just at the limit", atTheLimit, QString::fromLatin1(atTheLimit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answer = write(QStringLiteral("LAE-00001.tavrinenvio"), c.bytes);
        const std::optional<QString> text = ask([](ReceiveDocumentDialog& dialog) {
            QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
        });
        // Stops the test here, since the next line reads the value and an empty optional has none.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.text);
    }
    EXPECT_EQ(titles.first(), QStringLiteral("Recibir un traslado"));
}

TEST_F(ReceiveDocumentDialogTest, AFileThatIsNoDocumentLeavesTheDialogOpen) {
    // Each failure has its own message. The oversized file holds only spaces, so it also shows
    // that the size is reported rather than emptiness. In the Latin-1 case the lone byte 0xFA is
    // not valid UTF-8.
    const struct {
        const char* what;
        QString name;
        std::optional<QByteArray> bytes;  // none: no such file
        QString error;
        bool folder = false;  // a folder of that name instead
    } cases[] = {
        {"missing", QStringLiteral("ya-no-esta.tavrinenvio"), std::nullopt,
         QStringLiteral("No se pudo abrir \"ya-no-esta.tavrinenvio\". Revisá que el archivo siga "
                        "ahí y que puedas leerlo.")},
        {"a folder", QStringLiteral("carpeta.json"), std::nullopt,
         QStringLiteral("No se pudo abrir \"carpeta.json\". Revisá que el archivo siga ahí y que "
                        "puedas leerlo."),
         true},
        {"too big", QStringLiteral("enorme.json"), QByteArray(TransferDocument::kMaxBytes + 1, ' '),
         QStringLiteral("\"enorme.json\" pesa más de 8 MB: no es un traslado de Tavrin.")},
        {"not UTF-8", QStringLiteral("foto.json"), QByteArray("\x89PNG\r\n\x1a\n\xff\xfe", 10),
         QStringLiteral("\"foto.json\" no es texto: no es un traslado de Tavrin.")},
        {"Latin-1", QStringLiteral("viejo.tavrinenvio"),
         QByteArray("{\"nota\": \"Az\xFA"
                    "car\"}"),
         QStringLiteral("\"viejo.tavrinenvio\" no es texto: no es un traslado de Tavrin.")},
        {"empty", QStringLiteral("vacio.tavrinacuse"), QByteArray("  \n"),
         QStringLiteral("\"vacio.tavrinacuse\" está vacío.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without bytes only a path is made and no file, which is the missing case. The folder
        // case then creates a directory at that path.
        answer = c.bytes ? write(c.name, *c.bytes) : folder.filePath(c.name);
        if (c.folder)
            QDir().mkpath(answer);
        QString shown;
        bool open = false;
        const std::optional<QString> text = ask([&](ReceiveDocumentDialog& dialog) {
            QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
            // Error and visibility are read before the pasting below, which ends by closing the
            // dialog.
            shown = dialog.fileError();
            open = dialog.isVisible();
            // What is pasted next still goes through.
            typeInto(dialog.pasteField(), QStringLiteral("{\"tipo\": \"acuse\"}"));
            QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(shown.toStdString(), c.error.toStdString());
        // Only the pasted text comes back, with nothing left over from the file that failed.
        EXPECT_EQ(text, std::optional<QString>(QStringLiteral("{\"tipo\": \"acuse\"}")));
    }
}

TEST_F(ReceiveDocumentDialogTest, CancellingTheFileDialogChangesNothing) {
    answer.clear();
    bool open = false;
    // Starts as something other than the expected empty text, so the check below cannot pass
    // unless the error was really read.
    QString shown = QStringLiteral("untouched");
    const std::optional<QString> text = ask([&](ReceiveDocumentDialog& dialog) {
        QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
        open = dialog.isVisible();
        shown = dialog.fileError();
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(titles.size(), 1);
    EXPECT_TRUE(open);
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(text, std::nullopt);
}

TEST_F(ReceiveDocumentDialogTest, PastedTextIsUsedTrimmedAndNeverEmpty) {
    // The chat lines around the document stay: the page takes it out.
    const QString chat = QStringLiteral("Hola, aqui va\n--- Tavrin: copia de aqui ---\n{}\n");
    // The blank line and the spaces around the text are cut, and the line breaks inside it stay.
    // The expected value is trimmed as well because chat itself ends in a line break.
    std::optional<QString> text = ask([&](ReceiveDocumentDialog& dialog) {
        typeInto(dialog.pasteField(), QStringLiteral("  \n") + chat + QStringLiteral("  "));
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
    });
    EXPECT_EQ(text, std::optional<QString>(chat.trimmed()));

    bool stillOpen = false;
    text = ask([&](ReceiveDocumentDialog& dialog) {
        typeInto(dialog.pasteField(), QStringLiteral("   \n  "));
        // Only blanks were typed, so the button must neither close the dialog nor return an empty
        // text.
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        stillOpen = dialog.isVisible();
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(text, std::nullopt);
    // Pasting never goes through the file chooser.
    EXPECT_TRUE(titles.isEmpty());
}
