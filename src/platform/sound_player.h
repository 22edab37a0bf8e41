#pragma once

#include <QString>

// Plays short sound files by alias, and the system's own sounds when the
// files cannot be played. Never throws.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Prepares the file under `alias`; false when the media layer cannot.
    virtual bool open(const QString& alias, const QString& path) = 0;
    // Plays an opened alias from its start, cutting a play still running.
    virtual void play(const QString& alias) = 0;
    virtual void systemAlert() = 0;
    virtual void systemClick() = 0;
};
