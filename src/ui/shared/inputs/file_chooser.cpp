/*
 * Runs the save, open and folder dialogs through one helper, choose(), to which each public method
 * hands a lambda with its own settings. The answer set for tests comes first; without one, the
 * words are installed and the dialog is built, set up and run. The test answer and the last
 * suggested name are statics shared by the whole program.
 */
#include "ui/shared/inputs/file_chooser.h"

#include "ui/shared/inputs/app_file_dialog.h"
#include "ui/shared/inputs/file_dialog_words.h"

#include <QDir>

#include <functional>

namespace {

// Handed out by reference so that answerForTesting can replace it. It starts as an empty function,
// which tests as false.
FileChooser::Answer& testAnswer() {
    static FileChooser::Answer answer;
    return answer;
}

QString& lastSuggestion() {
    static QString name;
    return name;
}

// The answer set for tests, else the dialog, opened on the home folder and
// set up by `setUp`.
QString choose(QWidget* context, const QString& title,
               const std::function<void(AppFileDialog&)>& setUp) {
    // Returns before a dialog exists, so `setUp` does not run and the extensions play no part in a
    // test's answer.
    if (testAnswer())
        return testAnswer()(title);
    // Goes before the dialog is built, as the dialog looks up its labels while it is being made.
    FileDialogWords::install();
    AppFileDialog dialog(context, title, QDir::homePath());
    setUp(dialog);
    return dialog.choose();
}

}  // namespace

QString FileChooser::saveFile(QWidget* context, const QString& title, const QString& suggestedName,
                              const QStringList& extensions) {
    // Noted before choose() runs, so the name is kept when the user cancels too.
    lastSuggestion() = suggestedName;
    return choose(context, title, [&](AppFileDialog& dialog) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.acceptExtensions(extensions);
        dialog.selectFile(suggestedName);
    });
}

QString FileChooser::openFile(QWidget* context, const QString& title,
                              const QStringList& extensions) {
    return choose(context, title, [&](AppFileDialog& dialog) {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.acceptExtensions(extensions);
    });
}

QString FileChooser::pickFolder(QWidget* context, const QString& title) {
    return choose(context, title, [](AppFileDialog& dialog) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    });
}

void FileChooser::answerForTesting(Answer answer) {
    testAnswer() = std::move(answer);
}

QString FileChooser::lastSuggestedName() {
    return lastSuggestion();
}
