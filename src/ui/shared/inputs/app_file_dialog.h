#pragma once

#include <QFileDialog>

class QShowEvent;

// The toolkit's own file dialog (never the system's), so that it takes the
// program's theme and words: the list in detail view, columns wide enough for
// their headers, dates in the program's format and a size that fits the
// screen. Its texts are the program's once `FileDialogWords` is installed.
class AppFileDialog : public QFileDialog {
public:
    AppFileDialog(QWidget* parent, const QString& title, const QString& directory);

    // Offers only files with these endings, under the shop's names for them;
    // a save dialog (its accept mode set first) adds the first ending to a
    // name typed without one.
    void acceptExtensions(const QStringList& extensions);
    // Shows the dialog until the user chooses or cancels: the chosen path, or
    // an empty text.
    QString choose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The compact fields of the program's forms, and Cancelar as a secondary
    // button beside the blue one that saves or opens.
    void lookLikeTheProgram();
    void fitSidebar();
    void fitScreen();
    void fitColumnHeaders();
};
