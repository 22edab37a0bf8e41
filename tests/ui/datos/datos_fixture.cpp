/*
 * Prepares the backups page for tests: file choosers answer from a field and restarts are only
 * counted. showPage() comes before clickAndWait() and waitIdle(), which work on the page it
 * stores. Backup files are placed directly on disk with a chosen size and time.
 */
#include "datos_fixture.h"

#include "backup/backup_service.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/datos/datos_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/file_chooser.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

DatosFixture::DatosFixture() {
    applyKitTheme(false);
    FileChooser::answerForTesting([this](const QString& title) {
        askedTitles_ << title;
        return fileAnswer_;
    });
    BackupService::instance().setRestarter([this] { ++restarts_; });
}

// Both hooks hold a pointer to this fixture and are kept outside it, so they are replaced before
// it goes.
DatosFixture::~DatosFixture() {
    closeAllWindows();
    FileChooser::answerForTesting({});
    BackupService::instance().setRestarter([] {});
}

DatosPage* DatosFixture::showPage(int width, int height) {
    page_ = new DatosPage;
    host_ = showHost(page_, width, height);
    settleLayouts();
    return page_;
}

QString DatosFixture::backupsDir() const {
    return BackupService::instance().defaultDir();
}

// The content is only filler: name, size and modification time are what matter, not a database
// that opens.
QString DatosFixture::placeBackup(const QString& name, const QDateTime& when, qint64 bytes) const {
    const QString path = QDir(backupsDir()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    file.flush();  // else closing would stamp the file with the time of the write
    EXPECT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    return path;
}

// The query must return a row and name its figure "n", as in "SELECT COUNT(*) AS n".
qint64 DatosFixture::count(const QString& sql) {
    return company_.db().rawQuery(sql).first().toInt(QStringLiteral("n"));
}

void DatosFixture::clickAndWait(const QString& text) {
    QPushButton* button = buttonWithText(page_, text);
    ASSERT_TRUE(button) << text.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    waitIdle();
}

void DatosFixture::waitIdle() {
    // Handles events for up to 30 seconds while the page works; a timeout fails the test.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page_->busy(); }, 30000));
    settleLayouts();
}

QString DatosFixture::lastToast() const {
    return newestToast();
}

// Call it before the step that opens the dialog. The cast is unchecked, so that dialog must be an
// AppDialog.
void DatosFixture::answerNextDialog(bool confirm) {
    whenDialogOpens([confirm](AppModalOverlay* overlay) {
        auto* dialog = static_cast<AppDialog*>(overlay);
        if (confirm)
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        else
            dialog->reject();
    });
}
