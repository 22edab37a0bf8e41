#pragma once

#include <QString>

#include <functional>

class QWidget;

// Saves a transfer document where the user says, in one step, and shows it
// in the file manager.
class TransferFileSaver {
public:
    static constexpr int kLongestName = 120;

    // False when the user cancelled the dialog. Throws UserError when the
    // file cannot be written.
    static bool save(QWidget* context, const QString& text, const QString& suggestedName,
                     const QString& title);
    // A name another branch wrote, made fit to suggest as a file name.
    static QString fileNameOf(const QString& name);

    // Until reset with an empty function, a saved file is handed to
    // `revealer` instead of the file manager (tests see where it went).
    static void setRevealer(std::function<void(const QString& path)> revealer);
};
