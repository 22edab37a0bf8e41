/*
 * Drops and restores the link to the principal computer while a sale is in progress, and checks
 * that the page loads again without losing the cart line or the half-typed search.
 */
#include "pos_fixture.h"

#include "core/module_notifiers.h"
#include "net/lan_connection.h"
#include "selling/selling_session.h"
#include "support/ui_helpers.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/inputs/app_search_field.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(PosScreenUi, TheLinkComingBackReadsAgainAndKeepsTheCartAndWhatWasTyped) {
    SellingFixture f;
    f.addProduct(QStringLiteral("ARROZ"), 25, 50, QStringLiteral("Arroz"));
    PosScreen* screen = shownScreen({1366, 768});
    kActiveModule().set(PosScreen::kModuleLabel);
    QTest::keyClicks(screen->searchBox(), QStringLiteral("ARROZ"));
    QTest::keyClick(screen->searchBox(), Qt::Key_Return);
    ASSERT_EQ(screen->lines().size(), 1);
    QTest::keyClicks(screen->searchBox(), QStringLiteral("FRI"));

    // Attached after the page is up, so loads that finished earlier don't count.
    QSignalSpy reads(&screen->session(), &SellingSession::loaded);
    LanConnection::failed(QStringLiteral("Se perdió el contacto con la computadora principal."));
    LanConnection::ok();
    // The count is looked at first because the signal may already have fired, and wait would then
    // sit for another one.
    EXPECT_TRUE(reads.count() > 0 || reads.wait(5000)) << "the page read again";
    EXPECT_EQ(screen->lines().size(), 1) << "the sale in progress is kept";
    EXPECT_EQ(screen->searchBox()->text(), QStringLiteral("FRI"));

    // The module and link state are not held by the fixture, so they are put back by hand.
    kActiveModule().set(QStringLiteral("Inicio"));
    LanConnection::forget();
    closeAllWindows();
}
