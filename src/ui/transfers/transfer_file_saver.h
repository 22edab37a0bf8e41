#pragma once

#include <QString>

class QWidget;

// Saves a transfer document where the user says, in one step, and shows it
// in the file manager.
class TransferFileSaver {
public:
    // False when the user cancelled the dialog. Throws UserError when the
    // file cannot be written.
    static bool save(QWidget* context, const QString& text, const QString& suggestedName,
                     const QString& title);
    // A name another branch wrote, made fit to suggest as a file name.
    static QString fileNameOf(const QString& name);
};
