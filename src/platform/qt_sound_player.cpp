/*
 * Plays sound files through one media player per alias, kept between plays, and generates the
 * system sounds as tones. A successful open fills the table that play reads; playing an alias that
 * is not in it does nothing. A tone needs no file: its samples are computed and handed to a sink
 * that frees itself when done.
 */
#include "platform/qt_sound_player.h"

#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <cmath>
#include <numbers>

// Members are destroyed in reverse order, so the player goes before the output it points to.
struct QtSoundPlayer::Opened {
    QAudioOutput output;
    QMediaPlayer player;
};

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

bool QtSoundPlayer::open(const QString& alias, const QString& path) {
    if (QMediaDevices::audioOutputs().isEmpty() || !QFileInfo(path).isReadable())
        return false;
    auto opened = std::make_shared<Opened>();
    if (!opened->player.isAvailable())
        return false;
    opened->player.setAudioOutput(&opened->output);
    opened->player.setSource(QUrl::fromLocalFile(path));
    // Catches only the errors known by now, as loading may go on after setSource returns.
    if (opened->player.error() != QMediaPlayer::NoError)
        return false;
    // Opening an alias again replaces its earlier player.
    opened_.insert(alias, opened);
    return true;
}

void QtSoundPlayer::play(const QString& alias) {
    const std::shared_ptr<Opened> opened = opened_.value(alias);
    if (!opened)
        return;
    opened->player.setPosition(0);
    opened->player.play();
}

void QtSoundPlayer::systemAlert() {
    tone(660, 220);
}

void QtSoundPlayer::systemClick() {
    tone(1200, 25);
}

void QtSoundPlayer::tone(int hertz, int milliseconds) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    // For 25 ms this is 22050 * 25 / 1000 = 551 samples, or 1102 bytes at two bytes each.
    const int samples = format.sampleRate() * milliseconds / 1000;
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<qint16*>(pcm.data());
    for (int i = 0; i < samples; ++i) {
        // Falls in a straight line from 1 to almost 0, so the tone does not break off abruptly;
        // the peak of 9000 stays well within 16 bits.
        const double fade = 1.0 - static_cast<double>(i) / samples;
        out[i] = static_cast<qint16>(
            9000 * fade * std::sin(2 * std::numbers::pi * hertz * i / format.sampleRate()));
    }
    // Both live until the sink has played the buffer and stops.
    auto* sink = new QAudioSink(device, format);
    auto* buffer = new QBuffer(sink);
    buffer->setData(pcm);
    buffer->open(QIODevice::ReadOnly);
    // Connected before the start so that no state change is missed. The sink is freed through
    // deleteLater because it is the sender of this signal, and the buffer goes with it as its
    // child.
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            sink->deleteLater();
    });
    sink->start(buffer);
}
