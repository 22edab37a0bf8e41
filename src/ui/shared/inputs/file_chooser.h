#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The program's file and folder dialogs (`AppFileDialog`), through one seam
// so that tests can answer them. Each answers the chosen path, or an empty text when the user
// cancels.
class FileChooser {
public:
    // What a test answers instead of a dialog, given the dialog's title.
    using Answer = std::function<QString(const QString& title)>;

    static QString saveFile(QWidget* context, const QString& title, const QString& suggestedName,
                            const QStringList& extensions);
    static QString openFile(QWidget* context, const QString& title, const QStringList& extensions);
    static QString pickFolder(QWidget* context, const QString& title);

    // Until reset with an empty function, every dialog is answered by `answer`.
    static void answerForTesting(Answer answer);
    // The file name the last save dialog offered, answered or not.
    static QString lastSuggestedName();
};
