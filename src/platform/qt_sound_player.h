#pragma once

#include "platform/sound_player.h"

#include <QHash>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

// Sound files through Qt Multimedia; the system sounds are short tones of our
// own, as this platform has none to ask for.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    bool open(const QString& alias, const QString& path) override;
    void play(const QString& alias) override;
    void systemAlert() override;
    void systemClick() override;

private:
    struct Opened;
    void tone(int hertz, int milliseconds);

    QHash<QString, std::shared_ptr<Opened>> opened_;
};
