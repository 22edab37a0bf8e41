#pragma once

// A page that the shell itself reloads every time its module is selected,
// even when it is already on screen (the dashboard).
class ShellReloadable {
public:
    virtual ~ShellReloadable() = default;
    virtual void reload() = 0;
};
