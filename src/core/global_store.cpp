#include "core/global_store.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/user_error.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <nlohmann/json.hpp>

#include <mutex>

namespace {

std::recursive_mutex gMutex;
QMap<QString, QString> gData;
bool gLoaded = false;

QString textOf(const nlohmann::json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

}  // namespace

QString GlobalStore::filePath() {
    return QDir(AppPaths::dataDir()).filePath(QStringLiteral("global.json"));
}

void GlobalStore::load() {
    std::lock_guard lock(gMutex);
    if (gLoaded)
        return;
    gData.clear();
    QFile file(filePath());
    if (file.open(QIODevice::ReadOnly)) {
        const nlohmann::json doc =
            nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
        if (doc.is_object()) {
            for (const auto& [key, value] : doc.items())
                gData.insert(QString::fromStdString(key), textOf(value));
        }
    }
    gLoaded = true;
}

void GlobalStore::unload() {
    std::lock_guard lock(gMutex);
    gData.clear();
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

void GlobalStore::apply(const QMap<QString, QString>& values, bool nullRemoves) {
    std::lock_guard lock(gMutex);
    const QMap<QString, QString> before = gData;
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
    for (const QString& key : keys)
        values.insert(key, gData.contains(key) ? gData.value(key) + QStringLiteral("") : QString());
    return values;
}

bool GlobalStore::flush(QString* error) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (auto it = gData.cbegin(); it != gData.cend(); ++it)
        doc[it.key().toStdString()] = it.value().toStdString();
    return AtomicFile::write(filePath(), QByteArray::fromStdString(doc.dump()), error);
}

void GlobalStore::migrateFromDb(const MetaReader& read) {
    std::lock_guard lock(gMutex);
    if (get(QStringLiteral("migrated_from_db")) == QLatin1String("1"))
        return;
    static const char* const kMovedKeys[] = {"dark_mode", "up_endpoint", "up_auto", "up_last_check",
                                             "up_last_seen"};
    for (const char* raw : kMovedKeys) {
        const QString key = QString::fromLatin1(raw);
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
    gData.insert(QStringLiteral("migrated_from_db"), QStringLiteral("1"));
    flush();
}
