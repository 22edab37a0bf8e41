#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the shell hands to the pages it builds.
struct ShellContext {
    // Shows a module given its label; a module the user cannot see is ignored.
    std::function<void(const QString& label)> goTo;
};

using ModulePageFactory = std::function<QWidget*(const ShellContext&)>;

// Builds the page of each module. A module whose factory is empty keeps a
// blank place in the shell's stack.
class ModulePages {
public:
    static ModulePageFactory factoryFor(const QString& label);

    // Tests plug their own pages in; none brings the program's pages back.
    static void overrideForTesting(std::optional<QHash<QString, ModulePageFactory>> factories);
};
