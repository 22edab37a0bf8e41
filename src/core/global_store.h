#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Machine-wide settings (device, LAN role, theme, close-to-tray, update check),
// kept as strings by key in `global.json` in the data folder. Each save also
// writes `global.json.bak`, the last good copy.
class GlobalStore {
public:
    // Reads `global.json` once per process. A damaged file (see
    // `GlobalStoreFile`) is set aside as `global.json.danado-<date>` and the
    // last good copy takes its place; without one the store starts empty.
    // Either way `startupNotice` tells. Never throws.
    static void load();
    // What the sign-in screen tells when the file had to be repaired, or null.
    static QString startupNotice();
    // A null QString when the key was never set.
    static QString get(const QString& key);
    // Stores the value and rewrites the file before returning.
    static void set(const QString& key, const QString& value);
    // Stores every value with one rewrite of the file. Throws a `UserError`
    // when the file cannot be written; the store then keeps its old values.
    static void setMany(const QMap<QString, QString>& values);
    // The current value of each key, null for one never set.
    static QMap<QString, QString> snapshot(const QStringList& keys);
    // Puts a snapshot back (its null values remove their keys) like `setMany`.
    static void restore(const QMap<QString, QString>& snapshot);

    // Reads a company setting; returns null when absent and may throw.
    using MetaReader = std::function<QString(const QString& key)>;
    // One-time move of keys that older versions kept in the company database.
    static void migrateFromDb(const MetaReader& read);

    static QString filePath();
    // Forgets what was read, so the next `load` reads the file again.
    static void unload();

private:
    static void apply(const QMap<QString, QString>& values, bool nullRemoves);
    // Takes the last good copy in place of a damaged or lost file.
    static void recover(bool damaged);
    // Whether the file now holds the store; the reason in `error` when not.
    static bool flush(QString* error = nullptr);
};
