/*
 * Inspects a candidate database file through SQLite's C API, without the program's own connection.
 * Both public checks open the file with openReadOnly, which gives null on failure, and read their
 * answers with firstColumnTexts. Handles are owned by smart pointers, and a statement is finalized
 * before the connection it belongs to closes.
 */
#include "backup/backup_validator.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <memory>

namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// "immutable": only the file's own bytes are read (a "-wal" beside it is not
// part of what a restore copies) and nothing is written next to it.
Connection openReadOnly(const QString& path) {
    // Encoding the path as a URL keeps a "?", "#" or "%" in a folder name from being read as URI
    // syntax.
    const QByteArray uri =
        QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3* handle = nullptr;
    const int rc =
        sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before the result is
    // looked at.
    Connection connection(handle, &sqlite3_close_v2);
    if (rc != SQLITE_OK)
        connection.reset();
    else
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    return connection;
}

// The first column of every row; false when the statement fails.
bool firstColumnTexts(sqlite3* db, const char* sql, QStringList& texts) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return false;
    Statement stmt(raw, &sqlite3_finalize);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        texts.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))));
    // Rows read before an error stay in `texts`, so callers must test the result before using
    // them.
    return rc == SQLITE_DONE;
}

}  // namespace

int BackupValidator::schemaVersionOf(const QString& path) {
    const Connection db = openReadOnly(path);
    QStringList version;
    if (!db || !firstColumnTexts(db.get(), "PRAGMA user_version", version) || version.isEmpty())
        return 0;
    return version.first().toInt();
}

bool BackupValidator::isValidBackup(const QString& path) {
    if (!QFileInfo(path).isFile())
        return false;
    const Connection db = openReadOnly(path);
    if (!db)
        return false;
    // A sound file yields exactly one row, "ok"; otherwise the rows describe problems, hence the
    // comparison with the whole list.
    QStringList integrity;
    if (!firstColumnTexts(db.get(), "PRAGMA integrity_check", integrity) ||
        integrity != QStringList{QStringLiteral("ok")})
        return false;
    // An empty file also passes as a sound SQLite database, so the table lookup is what turns it
    // down.
    QStringList tables;
    return firstColumnTexts(db.get(),
                            "SELECT name FROM sqlite_master WHERE type='table' AND name='products'",
                            tables) &&
           !tables.isEmpty();
}
