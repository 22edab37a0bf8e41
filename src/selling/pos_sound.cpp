/*
 * Plays the counter's sounds from embedded files, which are copied to disk because the player
 * opens them by path. A sound is extracted and opened on first use, then replayed by its alias.
 * The paths, the open aliases, the fallback flag and the current player live in one shared Run,
 * which usePlayer replaces as a whole.
 */
#include "selling/pos_sound.h"

#include "core/app_paths.h"
#include "data/settings/pos_settings.h"
#include "platform/qt_sound_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

namespace {

struct Run {
    QHash<QString, QString> archivos;
    // Aliases already opened on the current player; they mean nothing to another one.
    QSet<QString> abiertos;
    bool fallback = false;
    SoundPlayer* player = nullptr;
};

Run& run() {
    static Run state;
    return state;
}

SoundPlayer& player() {
    if (!run().player) {
        // Never destroyed: media objects must not outlive the application object.
        static auto* own = new QtSoundPlayer;
        // The static outlives a reset of the run, so returning to the default player reuses the
        // same object.
        run().player = own;
    }
    return *run().player;
}

}  // namespace

const QList<PosTone>& PosSound::tones() {
    static const QList<PosTone> tones{
        {PosSettings::kDefaultTone, QStringLiteral("Bip corto")},
        {QStringLiteral("agregar-nube.mp3"), QStringLiteral("Bip largo y suave  ·  más largo")},
    };
    return tones;
}

void PosSound::added() {
    if (PosSettings::soundOn)
        play(PosSettings::soundTone);
}

void PosSound::problem() {
    if (PosSettings::soundOn)
        play(kErrorFile);
}

void PosSound::usePlayer(SoundPlayer* replacement) {
    // The reset must come first because it also clears the player. The replacement is not owned
    // here and must outlive its use.
    run() = Run{};
    run().player = replacement;
}

bool PosSound::isShipped(const QString& file) {
    if (file == kErrorFile)
        return true;
    for (const PosTone& tone : tones())
        if (tone.file == file)
            return true;
    return false;
}

void PosSound::play(const QString& file) {
    if (run().fallback) {
        player().systemClick();
        return;
    }
    // The tone comes from a stored setting: only our own files are ever read
    // or written, so no name can reach outside "sonidos".
    if (!isShipped(file))
        return;
    // A failed copy is silent and sets no fallback, so the next call tries again.
    const QString path = extract(file);
    if (path.isEmpty())
        return;
    const QString alias = aliasOf(file);
    if (!run().abiertos.contains(alias)) {
        // The sound that fails to open gives the system alert; later ones in the run give the
        // click.
        if (!player().open(alias, path)) {
            run().fallback = true;
            player().systemAlert();
            return;
        }
        run().abiertos.insert(alias);
    }
    player().play(alias);
}

QString PosSound::extract(const QString& file) {
    const QString known = run().archivos.value(file);
    if (!known.isEmpty())
        return known;
    QFile asset(QStringLiteral(":/assets/sounds/") + file);
    if (!asset.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = asset.readAll();
    const QString folder = AppPaths::dataDir() + QStringLiteral("/sonidos");
    if (!QDir().mkpath(folder))
        return {};
    const QString path = folder + u'/' + file;
    const QFileInfo copied(path);
    // A different size marks a partial or outdated copy, which is written again.
    if (!copied.exists() || copied.size() != bytes.size()) {
        // QSaveFile replaces the target only on commit, so a failed write leaves the earlier file
        // as it was.
        QSaveFile copy(path);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
            return {};
    }
    run().archivos.insert(file, path);
    return path;
}

QString PosSound::aliasOf(const QString& file) {
    QString alias = QStringLiteral("tavrin_");
    // Everything but ASCII letters and digits becomes an underscore: "agregar-nube.mp3" adds
    // "agregar_nube_mp3" to the prefix.
    for (const QChar c : file)
        alias += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QChar(u'_');
    return alias;
}
