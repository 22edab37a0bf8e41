#pragma once

#include <QTranslator>

// The shop's own words for the toolkit's file dialog: the labels, buttons,
// tooltips, column headers and questions of QFileDialog and of the file list
// it shows, in Honduran Spanish ("archivo", never "fichero"). Texts it does not
// know fall through to the toolkit's own translation.
class FileDialogWords : public QTranslator {
public:
    // Installs the words once for the whole program, ahead of any translation
    // loaded before.
    static void install();

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    FileDialogWords();
};
