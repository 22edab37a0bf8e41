#pragma once

#include <QString>

// A module the command palette may offer: what it shows and the label it
// hands back to the shell's goTo.
struct PaletteTarget {
    QString icon;
    QString displayLabel;
    QString section;  // the sidebar heading the module stands under, or empty
    QString moduleLabel;
};
