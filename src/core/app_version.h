#pragma once

#include <QString>

// The running program's version as the build fixed it.
class AppVersion {
public:
    static QString text();       // "1.2.29"
    static int build();          // 37
    static QString buildDate();  // "2026-11-10"
};

// Names under which the platform files this program's data folder, and its
// version, set on the running application.
void configureApplicationIdentity();
