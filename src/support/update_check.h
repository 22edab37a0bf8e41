#pragma once

#include <QString>

// The answer of one update check.
struct UpdateCheck {
    // The service answered with a usable reply.
    bool ok = false;
    // The reported version is newer than the running one.
    bool newer = false;
    QString version;
    QString notes;
    QString url;
    // Empty when ok, else the Spanish sentence that says why not.
    QString message;
};
