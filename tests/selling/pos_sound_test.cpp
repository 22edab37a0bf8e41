/*
 * Checks which sounds are played, and how their files reach the disk, by recording calls on a fake
 * player. Every playing test starts a SoundRun, which resets the sound settings, gives PosSound an
 * empty data folder and installs the fake. Shipped sounds live in the program's resources and are
 * copied to the sonidos folder before they are opened, so the tests look at both the recorded
 * events and the copied files. Settings a test changes must be set after its SoundRun is built.
 */
#include "support/selling_fixture.h"

#include "core/app_paths.h"
#include "data/settings/pos_settings.h"
#include "selling/pos_sound.h"
#include "support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A data folder and a fresh run of sounds over a fake player.
struct SoundRun {
    // The settings are static and outlast a test, so both are put back here before each run.
    SoundRun() {
        PosSettings::soundOn = true;
        PosSettings::soundTone = PosSettings::kDefaultTone;
        PosSound::usePlayer(&player);
    }
    // PosSound holds a pointer to a member of this object, so it is taken back before that member
    // is destroyed.
    ~SoundRun() { PosSound::usePlayer(nullptr); }

    QString copyOf(const QString& file) const { return data.filePath("sonidos/" + file); }

    TempDataDir data;
    FakeSoundPlayer player;
};

// The ":/" prefix reads the file built into the program as a Qt resource, the source of each copy.
qint64 assetSize(const QString& file) {
    return QFileInfo(QStringLiteral(":/assets/sounds/") + file).size();
}

}  // namespace

TEST(PosSound, OffIsSilentButAChosenToneStillPlays) {
    SoundRun run;
    PosSettings::soundOn = false;
    PosSound::added();
    PosSound::problem();
    EXPECT_TRUE(run.player.events.isEmpty());
    // The switch is looked at by added() and problem() but not by play(), so a tone picked by name
    // is heard even with sound off.
    PosSound::play(QStringLiteral("agregar-nube.mp3"));
    EXPECT_EQ(run.player.events,
              (QStringList{"open:tavrin_agregar_nube_mp3", "play:tavrin_agregar_nube_mp3"}));
}

TEST(PosSound, TheFirstPlayCopiesAndOpensTheSecondOnlyPlays) {
    SoundRun run;
    // Each file is opened once per run: the second added() goes straight to play, while problem()
    // uses another file and needs its own open.
    PosSound::added();
    PosSound::added();
    PosSound::problem();
    EXPECT_EQ(run.player.events, (QStringList{"open:tavrin_agregar_mp3", "play:tavrin_agregar_mp3",
                                              "play:tavrin_agregar_mp3", "open:tavrin_error_mp3",
                                              "play:tavrin_error_mp3"}));
    EXPECT_EQ(run.player.openedPaths.at(0), run.copyOf(QStringLiteral("agregar.mp3")));
    EXPECT_EQ(QFileInfo(run.copyOf(QStringLiteral("error.mp3"))).size(),
              assetSize(QStringLiteral("error.mp3")));
}

TEST(PosSound, ACopyIsRewrittenOnlyWhenItsLengthDiffers) {
    struct Case {
        const char* label;
        QByteArray stored;
        bool rewritten;
    };
    // As long as the shipped sound but with other bytes. It is kept, which shows that only the
    // length is compared and not the content.
    const QByteArray sameLength(assetSize(QStringLiteral("agregar.mp3")), 'x');
    const QList<Case> cases = {{"other length", "short", true}, {"same length", sameLength, false}};
    for (const Case& c : cases) {
        SoundRun run;
        // The folder has to exist before the test can plant a copy in it ahead of the first play.
        QDir(run.data.path()).mkpath(QStringLiteral("sonidos"));
        QFile stored(run.copyOf(QStringLiteral("agregar.mp3")));
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(c.stored);
        stored.close();
        PosSound::added();
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        // Content that differs from what was planted means the copy was written again.
        EXPECT_EQ(stored.readAll() != c.stored, c.rewritten) << c.label;
    }
}

TEST(PosSound, AFailedOpenAlertsOnceThenClicksForTheRun) {
    SoundRun run;
    run.player.openFails = true;
    PosSound::added();
    // Opening would work again from here, but after one failure the run no longer tries. Even
    // problem(), whose file was never opened, only clicks.
    run.player.openFails = false;
    PosSound::problem();
    PosSound::added();
    EXPECT_EQ(run.player.events,
              (QStringList{"open:tavrin_agregar_mp3", "alert", "click", "click"}));
}

TEST(PosSound, OnlyShippedTonesPlayAndNothingLeavesTheFolder) {
    // Some names would climb out of the folder and others just name no shipped tone. Both are
    // turned down before the folder is even created.
    const QStringList tones = {"../x", "a/b.mp3", "../../agregar.mp3", "otro.mp3", ""};
    for (const QString& tone : tones) {
        SoundRun run;
        PosSettings::soundTone = tone;
        PosSound::added();
        EXPECT_TRUE(run.player.events.isEmpty()) << tone.toStdString();
        EXPECT_FALSE(QFileInfo::exists(run.data.filePath(QStringLiteral("x"))));
        EXPECT_FALSE(QFileInfo::exists(run.data.filePath(QStringLiteral("sonidos"))))
            << "nothing copied for " << tone.toStdString();
        // An unknown tone is ignored when playing, not replaced in the settings by the default.
        EXPECT_EQ(PosSettings::soundTone, tone) << "the stored value stays";
    }
}

TEST(PosSound, TheSettingsOfferTheShortToneAndTheLongerOne) {
    const QList<PosTone>& tones = PosSound::tones();
    ASSERT_EQ(tones.size(), 2);
    EXPECT_EQ(tones.at(0).file, QStringLiteral("agregar.mp3"));
    EXPECT_EQ(tones.at(0).label, QStringLiteral("Bip corto"));
    EXPECT_EQ(tones.at(1).file, QStringLiteral("agregar-nube.mp3"));
    // Only the ending is fixed here, so the words before it may change without breaking the test.
    EXPECT_TRUE(tones.at(1).label.endsWith(QStringLiteral("  ·  más largo")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/assets/sounds/agregar-nube.mp3")));
}
