#pragma once

#include <QString>

// Debian's own python3, the one its packages (python3-openpyxl) install their
// modules for, even where another python3 comes first on PATH.
QString debianPython();
