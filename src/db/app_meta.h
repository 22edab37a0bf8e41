#pragma once

#include <QString>

class AppExec;

// The company's key/value settings (`app_meta`) on a given executor, so a
// transaction can read and write them with its own rows.
class AppMeta {
public:
    // The value; a null QString when the key is absent or NULL.
    static QString get(AppExec& exec, const QString& key);
    // The value read as a whole number; `fallback` when absent or not a number.
    static int getInt(AppExec& exec, const QString& key, int fallback);
    // Inserts the row, replacing one with the same key.
    static void set(AppExec& exec, const QString& key, const QString& value);
};
