#pragma once

#include <QDateTime>
#include <QString>

// Consistent copies of a company database, made on a connection of their own
// (so a worker thread can make them while the program goes on using its own).
class DatabaseCopier {
public:
    // Where copies are written while they are being made, inside the backups
    // folder; an interrupted copy leaves its half file there, never among the
    // backups.
    static constexpr const char* kWorkFolder = ".en-curso";
    // Half files older than this belong to a copy that died.
    static constexpr qint64 kStaleSeconds = 60 * 60;

    // Writes a complete, compacted copy of `database` to `target` (which must
    // not exist or be empty). Throws DbError.
    static void snapshot(const QString& database, const QString& target);

    // Copies `database` into `folder` as a validated "<kind>-<stamp>.db":
    // written under a work name, checked, then renamed into place. Returns its
    // path. Throws UserError when the copy came out damaged, DbError when the
    // copy itself failed.
    static QString copyInto(const QString& database, const QString& folder, const QString& kind,
                            const QDateTime& moment);

    // Copies the database file as it is on disk, with its write-ahead log
    // when there is one, into `folder` as "<kind>-<stamp>.db" (and "-wal").
    // For a database too damaged to copy consistently. Throws UserError.
    static QString copyAsItIs(const QString& database, const QString& folder, const QString& kind,
                              const QDateTime& moment);

    // Removes the half files of copies that died (power cut, killed program).
    static void removeStaleWork(const QString& folder, const QDateTime& now);

private:
    static QString publish(const QString& work, const QString& folder, const QString& kind,
                           const QDateTime& moment);
};
