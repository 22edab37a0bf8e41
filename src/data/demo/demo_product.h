#pragma once

#include <QString>

// One catalogue row of a sample business, as the demo loader creates it.
struct DemoProduct {
    QString name;
    QString category;
    QString unit;
    double cost = 0;
    double price = 0;  // tax included
    bool exempt = false;
    QString brand;  // "" for none
    bool fraction = false;
    QString code;  // "" when the loader makes one up
};
