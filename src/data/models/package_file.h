#pragma once

#include <QString>

// One report of the accountant's package.
struct PackageFile {
    QString name;     // inside the ZIP, and shown in the checklist
    QString text;     // CSV, without the byte-order mark
    QString summary;  // one line under the name
    int rows = 0;     // data lines; 0 is a report without movements
};
