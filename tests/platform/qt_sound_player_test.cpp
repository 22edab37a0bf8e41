#include "platform/qt_sound_player.h"

#include <gtest/gtest.h>

// Whether this machine can play at all depends on its audio devices; what
// must hold everywhere is that nothing throws or crashes and a missing file
// is never taken as opened.
TEST(QtSoundPlayer, AMissingFileDoesNotOpenAndNothingFails) {
    QtSoundPlayer player;
    EXPECT_FALSE(player.open(QStringLiteral("tavrin_nada"), QStringLiteral("/no/existe.mp3")));
    player.play(QStringLiteral("tavrin_nada"));
    player.systemAlert();
    player.systemClick();
}
