#include "ui/shared/inputs/file_chooser.h"

#include <QDir>
#include <QFileDialog>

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

QString FileChooser::filterFor(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return patterns.join(QLatin1Char(' '));
}

QString FileChooser::saveFile(QWidget* context, const QString& title, const QString& suggestedName,
                              const QStringList& extensions) {
    lastSuggestion() = suggestedName;
    if (testAnswer())
        return testAnswer()(title);
    return QFileDialog::getSaveFileName(context, title, QDir::home().filePath(suggestedName),
                                        filterFor(extensions));
}

QString FileChooser::openFile(QWidget* context, const QString& title,
                              const QStringList& extensions) {
    if (testAnswer())
        return testAnswer()(title);
    return QFileDialog::getOpenFileName(context, title, QDir::homePath(), filterFor(extensions));
}

QString FileChooser::pickFolder(QWidget* context, const QString& title) {
    if (testAnswer())
        return testAnswer()(title);
    return QFileDialog::getExistingDirectory(context, title, QDir::homePath());
}

void FileChooser::answerForTesting(Answer answer) {
    testAnswer() = std::move(answer);
}

QString FileChooser::lastSuggestedName() {
    return lastSuggestion();
}
