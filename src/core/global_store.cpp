/*
 * Keeps this computer's settings as a table of texts in memory, backed by a file and its backup
 * copy. `load` fills the table; reads then come from memory, and each change rewrites the whole
 * file through `flush`. `load` has to run first: no other method reads the file, and a write
 * before it would replace the saved settings with only the keys set since. One mutex guards the
 * table, the notice and the loaded flag.
 */
#include "core/global_store.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/global_store_file.h"
#include "core/user_error.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <mutex>

namespace {

// Recursive because `migrateFromDb` calls `get` while already holding it; a plain mutex would
// deadlock there.
std::recursive_mutex gMutex;
QHash<QString, QString> gData;
QString gNotice;
bool gLoaded = false;

const QString kRecovered = QStringLiteral(
    "La configuración de esta computadora (impresoras, red, pantalla del cliente) no se pudo "
    "leer y se recuperó de la última copia buena. Revisá que esté todo en orden.");
const QString kDefaults = QStringLiteral(
    "La configuración de esta computadora (impresoras, red, pantalla del cliente) estaba dañada "
    "y no había una copia buena: arrancó con los valores de fábrica. Revisá Configuración; si "
    "esta computadora es una caja en red, emparejala de nuevo con la principal.");

}  // namespace

QString GlobalStore::filePath() {
    return QDir(AppPaths::dataDir()).filePath(QStringLiteral("global.json"));
}

void GlobalStore::load() {
    std::lock_guard lock(gMutex);
    if (gLoaded)
        return;
    gData.clear();
    gNotice.clear();
    const QString path = filePath();
    GlobalStoreFile::Reading reading = GlobalStoreFile::read(path);
    if (reading.state == GlobalStoreFile::State::good) {
        gData = std::move(reading.values);
        // A file from before the copies were kept gets its first one now.
        if (!QFile::exists(AtomicFile::backupPath(path)))
            AtomicFile::write(AtomicFile::backupPath(path), GlobalStoreFile::textOf(gData));
    } else {
        recover(reading.state == GlobalStoreFile::State::damaged);
    }
    gLoaded = true;
}

// Runs inside `load`, under its lock. A file that is neither good nor damaged still tries the
// backup, but without a good one it starts empty and leaves no notice.
void GlobalStore::recover(bool damaged) {
    // Moved away before `flush` below writes to the same path, which would otherwise overwrite the
    // damaged content.
    if (damaged)
        AtomicFile::setAside(filePath(), QStringLiteral("danado"));
    GlobalStoreFile::Reading backup = GlobalStoreFile::read(AtomicFile::backupPath(filePath()));
    if (backup.state == GlobalStoreFile::State::good) {
        gData = std::move(backup.values);
        gNotice = kRecovered;
        flush();
    } else if (damaged) {
        gNotice = kDefaults;
    }
}

QString GlobalStore::startupNotice() {
    std::lock_guard lock(gMutex);
    return gNotice;
}

// Drops the memory without writing it; the next `load` reads the file again.
void GlobalStore::unload() {
    std::lock_guard lock(gMutex);
    gData.clear();
    gNotice.clear();
    gLoaded = false;
}

QString GlobalStore::get(const QString& key) {
    std::lock_guard lock(gMutex);
    const auto it = gData.constFind(key);
    return it == gData.constEnd() ? QString() : *it;
}

void GlobalStore::set(const QString& key, const QString& value) {
    std::lock_guard lock(gMutex);
    gData.insert(key, value.isNull() ? QStringLiteral("") : value);
    // A failed write is silent: the value stays in memory for this run.
    flush();
}

void GlobalStore::setMany(const QMap<QString, QString>& values) {
    apply(values, false);
}

void GlobalStore::restore(const QMap<QString, QString>& snapshot) {
    apply(snapshot, true);
}

// All or nothing: either the whole batch is written or the table goes back to what it was and the
// caller gets a `UserError`. With `nullRemoves` a null value deletes its key, otherwise it is
// stored as empty text.
void GlobalStore::apply(const QMap<QString, QString>& values, bool nullRemoves) {
    std::lock_guard lock(gMutex);
    // Cheap to take: the hash shares its data until the first change below.
    const QHash<QString, QString> before = gData;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.value().isNull() && nullRemoves)
            gData.remove(it.key());
        else
            gData.insert(it.key(), it.value().isNull() ? QStringLiteral("") : it.value());
    }
    QString error;
    if (!flush(&error)) {
        gData = before;
        throw UserError(
            QStringLiteral("No se pudo guardar la configuración de esta computadora: ") + error);
    }
}

QMap<QString, QString> GlobalStore::snapshot(const QStringList& keys) {
    std::lock_guard lock(gMutex);
    QMap<QString, QString> values;
    // An absent key is recorded as null, which `restore` takes as an order to remove it, so keys
    // added after the snapshot disappear again.
    for (const QString& key : keys)
        values.insert(key, gData.contains(key) ? gData.value(key) + QStringLiteral("") : QString());
    return values;
}

// Callers hold `gMutex`, so the table cannot change while it is turned into text.
bool GlobalStore::flush(QString* error) {
    return AtomicFile::writeWithBackup(filePath(), GlobalStoreFile::textOf(gData), error);
}

void GlobalStore::migrateFromDb(const MetaReader& read) {
    std::lock_guard lock(gMutex);
    if (get(QStringLiteral("migrated_from_db")) == QLatin1String("1"))
        return;
    static const char* const kMovedKeys[] = {"dark_mode", "up_endpoint", "up_auto", "up_last_check",
                                             "up_last_seen"};
    for (const char* raw : kMovedKeys) {
        const QString key = QString::fromLatin1(raw);
        // A value already set on this computer wins over the database's.
        if (gData.contains(key))
            continue;
        try {
            const QString value = read(key);
            if (!value.isEmpty())
                gData.insert(key, value);
        } catch (...) {
            // A key that cannot be read is simply not moved.
        }
    }
    // Set even when nothing was moved or a read failed, so the move is not repeated. If the write
    // fails, the mark lives only in memory and a later run tries again.
    gData.insert(QStringLiteral("migrated_from_db"), QStringLiteral("1"));
    flush();
}
