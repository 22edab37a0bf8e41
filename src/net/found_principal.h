#pragma once

#include <QString>

// One principal PC that answered a discovery search.
struct FoundPrincipal {
    QString address;
    int port = 7345;
    QString company;

    bool operator==(const FoundPrincipal& other) const = default;
};
