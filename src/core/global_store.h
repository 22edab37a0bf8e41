#pragma once

#include <QString>

#include <functional>

// Machine-wide settings (device, LAN role, theme, close-to-tray, update check),
// kept as strings by key in `global.json` in the data folder.
class GlobalStore {
public:
    // Reads `global.json` once per process; a missing, unreadable or
    // non-object file leaves the store empty.
    static void load();
    // A null QString when the key was never set.
    static QString get(const QString& key);
    // Stores the value and rewrites the file before returning.
    static void set(const QString& key, const QString& value);

    // Reads a company setting; returns null when absent and may throw.
    using MetaReader = std::function<QString(const QString& key)>;
    // One-time move of keys that older versions kept in the company database.
    static void migrateFromDb(const MetaReader& read);

    static QString filePath();
    // Forgets what was read, so the next `load` reads the file again.
    static void unload();

private:
    static void flush();
};
