#include "ui/shared/inputs/file_chooser.h"

#include "ui/shared/inputs/app_file_dialog.h"
#include "ui/shared/inputs/file_dialog_words.h"

#include <QDir>

namespace {

FileChooser::Answer& testAnswer() {
    static FileChooser::Answer answer;
    return answer;
}

QString& lastSuggestion() {
    static QString name;
    return name;
}

}  // namespace

QString FileChooser::saveFile(QWidget* context, const QString& title, const QString& suggestedName,
                              const QStringList& extensions) {
    lastSuggestion() = suggestedName;
    if (testAnswer())
        return testAnswer()(title);
    FileDialogWords::install();
    AppFileDialog dialog(context, title, QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.acceptExtensions(extensions);
    dialog.selectFile(suggestedName);
    return dialog.choose();
}

QString FileChooser::openFile(QWidget* context, const QString& title,
                              const QStringList& extensions) {
    if (testAnswer())
        return testAnswer()(title);
    FileDialogWords::install();
    AppFileDialog dialog(context, title, QDir::homePath());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.acceptExtensions(extensions);
    return dialog.choose();
}

QString FileChooser::pickFolder(QWidget* context, const QString& title) {
    if (testAnswer())
        return testAnswer()(title);
    FileDialogWords::install();
    AppFileDialog dialog(context, title, QDir::homePath());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return dialog.choose();
}

void FileChooser::answerForTesting(Answer answer) {
    testAnswer() = std::move(answer);
}

QString FileChooser::lastSuggestedName() {
    return lastSuggestion();
}
