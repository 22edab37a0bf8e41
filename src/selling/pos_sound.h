#pragma once

#include <QList>
#include <QString>

class SoundPlayer;

// An added-item tone the settings offer.
struct PosTone {
    QString file;
    QString label;
};

// The sounds of the counter: a tone when a line lands in the cart, another
// when something goes wrong. The files are copied once into "sonidos" in the
// data folder and played from there; after a failure to open one, every
// sound of the run is the system's click. Never throws, never waits.
class PosSound {
public:
    static inline const QString kErrorFile = QStringLiteral("error.mp3");

    static const QList<PosTone>& tones();

    // The configured tone, when sounds are on.
    static void added();
    // The problem sound, when sounds are on.
    static void problem();
    // Plays a shipped file whatever the setting; any other name plays nothing.
    static void play(const QString& file);

    // The player of the run; null puts the program's own back. Either way the
    // run starts afresh: nothing copied, nothing opened, no fallback.
    static void usePlayer(SoundPlayer* player);

private:
    static bool isShipped(const QString& file);
    // The path of the copy in "sonidos", or empty.
    static QString extract(const QString& file);
    static QString aliasOf(const QString& file);
};
