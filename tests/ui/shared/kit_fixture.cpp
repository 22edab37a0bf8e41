/*
 * Puts each KitTest under the light theme and closes its windows afterwards.
 */
#include "kit_fixture.h"

void KitTest::SetUp() {
    applyKitTheme(false);
}

void KitTest::TearDown() {
    closeAllWindows();
}
