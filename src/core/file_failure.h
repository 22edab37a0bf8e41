#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be read or written, in Spanish. The system's own text
// (English, and meaningless to a shop) goes to the log, never to the screen.
class FileFailure {
public:
    // A short reason after "No se pudo ...: " for the last error of `file`.
    static QString reasonOf(const QFileDevice& file);
    // Logs `detail` (a system or library text) beside `sentence` and returns
    // the sentence alone, for what the user reads.
    static QString told(const QString& sentence, const QString& detail);
};
