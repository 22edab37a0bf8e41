/*
 * Gathers the names of tables SQLite reports as read into one mutex-guarded set shared by the
 * file, emptied when a `UiThreadReads` is built and again when it goes.
 */
#include "support/ui_thread_reads.h"

#include <QMutex>
#include <QMutexLocker>

#include <sqlite3.h>

namespace {

QMutex noted;
QSet<QString> readTables;

}  // namespace

UiThreadReads::UiThreadReads() : check_(&UiThreadReads::note) {
    const QMutexLocker lock(&noted);
    readTables.clear();
}

UiThreadReads::~UiThreadReads() {
    const QMutexLocker lock(&noted);
    readTables.clear();
}

QSet<QString> UiThreadReads::tables() const {
    const QMutexLocker lock(&noted);
    return readTables;
}

QString UiThreadReads::note(int action, const char* first, const char*, const char*) {
    // For SQLITE_READ the first argument names the table.
    if (action == SQLITE_READ && first) {
        const QMutexLocker lock(&noted);
        readTables.insert(QString::fromUtf8(first));
    }
    return {};
}
