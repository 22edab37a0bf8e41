#pragma once

#include <QString>

// How urgent an alert is; lists show the most urgent first.
enum class AlertLevel { critical, warning, info };

// One thing that needs the owner's attention, and the module that deals with it.
struct AppAlert {
    AlertLevel level = AlertLevel::info;
    QString icon;  // a Material icon name
    QString title;
    QString detail;
    QString module;  // the label of the shell module that deals with it

    bool operator==(const AppAlert&) const = default;
};
