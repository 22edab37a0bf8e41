#pragma once

#include <QString>

// Shows files in the desktop's file manager.
class FileManager {
public:
    // Opens the folder that holds `file`. The path travels as one argument of
    // its own, never through a shell. False when the file manager did not start.
    static bool reveal(const QString& file);
    // Opens the file with the desktop's handler for its type. False when
    // that could not be started.
    static bool open(const QString& file);
};
