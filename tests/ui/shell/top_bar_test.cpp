/*
 * Drives the shell's top bar by clicks, menu entries and module changes, and checks the bell's
 * badge, the alert panel, the user menu and the company chip. Data that the first alert build must
 * find is seeded before showShell, and waitForAlerts comes before its figures are read because a
 * build answers later. The figures are held by the shell's alert feed, which outlives a single bar
 * or panel. The bar is gone on the point of sale and may differ after a layout or theme change, so
 * tests ask shell->topBar() for it again at those points.
 */
#include "top_bar_fixture.h"

#include "core/module_notifiers.h"
#include "core/theme_controller.h"
#include "data/company/company_registry.h"
#include "data/settings/business_kind.h"
#include "net/lan_server.h"
#include "support/lan_company.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shell/alert_feed.h"
#include "ui/shell/alert_panel.h"
#include "ui/shell/app_top_bar.h"
#include "ui/shell/home_shell.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWidgetAction>

namespace {

// Looks an entry up by its data key and not by its text, which can change: the theme entry keeps
// the key "theme" while its wording follows the current theme. A key that is not found records a
// failure and gives null.
QAction* menuEntry(QMenu* menu, const QString& value) {
    for (QAction* action : menu->actions())
        if (action->data().toString() == value)
            return action;
    ADD_FAILURE() << "no menu entry " << value.toStdString();
    return nullptr;
}

// Gives an empty string when the badge is hidden, so "" in a test means no badge. isVisibleTo asks
// about the badge relative to the bell, so the answer does not depend on the window being on
// screen.
QString badgeOf(const AppTopBar* bar) {
    const auto* badge = bar->bell()->findChild<QLabel*>(QStringLiteral("bellBadge"));
    return badge->isVisibleTo(bar->bell()) ? badge->text() : QString();
}

// Matches a label's whole text, at any depth below the widget. Visibility is not looked at, so a
// hidden label with that text counts as well.
bool showsText(const QWidget* widget, const QString& text) {
    for (const QLabel* label : widget->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

}  // namespace

// Nine is the last number shown as it is: nine alerts give "9", while ten already give "9+".
TEST_F(TopBarTest, TheBellCountsUpToNineThenSaysNinePlus) {
    EXPECT_EQ(AppTopBar::badgeFor(0), "");
    EXPECT_EQ(AppTopBar::badgeFor(1), "1");
    EXPECT_EQ(AppTopBar::badgeFor(10), "9+");

    signInAdmin();
    seedAlerts(false);
    showShell();
    waitForAlerts();
    EXPECT_EQ(shell->topBar()->alerts().size(), 9);
    EXPECT_EQ(badgeOf(shell->topBar()), "9");
}

TEST_F(TopBarTest, TwelveAlertsShowNinePlusWhileThePanelAndMenuSayTwelve) {
    signInAdmin();
    seedAlerts(true);
    showShell();
    waitForAlerts();
    AppTopBar* bar = shell->topBar();
    EXPECT_EQ(badgeOf(bar), "9+");

    // This entry is a widget action, so its count sits in a pill inside the default widget and
    // cannot be read from the action's text.
    QWidget* alertsEntry =
        static_cast<QWidgetAction*>(menuEntry(bar->userMenu(), "alerts"))->defaultWidget();
    ASSERT_TRUE(alertsEntry->findChild<AppPill*>());
    EXPECT_EQ(alertsEntry->findChild<AppPill*>()->text(), "12");

    QTest::mouseClick(bar->bell(), Qt::LeftButton);
    AlertPanel* panel = openPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->countPill());
    EXPECT_EQ(panel->countPill()->text(), "12");
    // The cap applies to the badge alone: the panel has a row for each of the nine basic alerts
    // plus the overdue invoice and the two of the credit note range.
    EXPECT_EQ(panel->rows().size(), 12);
    EXPECT_FALSE(showsText(panel, "Todo en orden"));
}

TEST_F(TopBarTest, AnEmptyPanelSaysAllIsInOrderAndTheBellHasNoBadge) {
    signInAdmin();
    seedNothingToDo();
    showShell();
    waitForAlerts();
    EXPECT_EQ(badgeOf(shell->topBar()), "");
    QTest::mouseClick(shell->topBar()->bell(), Qt::LeftButton);
    AlertPanel* panel = openPanel();
    ASSERT_TRUE(panel);
    // With no alerts there is no pill at all, rather than one that says "0".
    EXPECT_FALSE(panel->countPill());
    EXPECT_TRUE(showsText(panel, "Notificaciones"));
    EXPECT_TRUE(showsText(panel, "Todo en orden"));
    EXPECT_TRUE(showsText(panel, "No hay nada que requiera tu atención."));
}

TEST_F(TopBarTest, TappingAnAlertClosesThePanelAndGoesToItsModule) {
    signInAdmin();
    addOpenAudit();
    showShell();
    waitForAlerts();
    shell->topBar()->showAlerts();
    // The panel may be deleted once it closes. The guarded pointer then turns null, and the check
    // after the click accepts either a deleted or a hidden panel.
    const QPointer<AlertPanel> panel = openPanel();
    ASSERT_TRUE(panel);
    QWidget* row = panel->findChild<QWidget*>("alert:Hay una auditoría sin finalizar");
    ASSERT_TRUE(row);
    // The panel lays its rows out once it is shown.
    ASSERT_TRUE(QTest::qWaitFor([row] { return row->isVisible() && row->width() > 0; }));
    QTest::mouseClick(row, Qt::LeftButton);
    settle();
    EXPECT_FALSE(panel && panel->isVisible());
    EXPECT_EQ(shell->currentLabel(), "Auditoría");
}

TEST_F(TopBarTest, ACompanyChipOnlyWhenThisComputerKnowsTwoCompanies) {
    signInAdmin();
    const Company first = CompanyRegistry::create("Abarrotería La Esquina");
    // Made current before the shell is shown, so the shell opens on a known company while it is
    // the only one created.
    CompanyRegistry::setCurrent(first);
    showShell();
    EXPECT_FALSE(shell->topBar()->companyChip());
    delete window;
    window = nullptr;

    // Creating the second company does not switch to it, so the tooltip and the chip must still
    // name the first.
    CompanyRegistry::create("Sucursal Norte");
    showShell();
    QWidget* chip = shell->topBar()->companyChip();
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->toolTip(), "Estás trabajando en Abarrotería La Esquina");
    EXPECT_TRUE(showsText(chip, "Abarrotería La Esquina"));
    QTest::mouseClick(chip, Qt::LeftButton);
    settle();
    // The chip takes the user out through the logout callback, the same result that the menu's
    // "company" entry has further down.
    EXPECT_EQ(logouts, 1);
}

// A register's own "Mi Negocio" and its principal's, of the same name: the
// chip tells them apart by where each lives, on a till and on a phone.
TEST_F(TopBarTest, TheCompanyChipSaysWhereTheOpenBusinessLives) {
    // Has to come before createRemote, which is given the port of the running server, and stays
    // alive until the last window of the test is gone.
    const LanCompany principal;  // the shell works against a principal on loopback
    signInAdmin();
    const Company own = CompanyRegistry::create("Mi Negocio");
    const Company remote = CompanyRegistry::createRemote(
        "127.0.0.1", "Mi Negocio", LanServer::instance().port(), LanCompany::kCode, true);
    // Both companies carry the same name, so only the second label can tell them apart: the remote
    // one shows its host, the local one says it is on this computer.
    const struct {
        const char* name;
        Company open;
        QString where;
    } cases[] = {{"register", remote, "En la PC 127.0.0.1"}, {"own", own, "En esta computadora"}};
    for (const auto& c : cases) {
        CompanyRegistry::setCurrent(c.open);
        for (const QSize size : {QSize(1366, 768), QSize(390, 844), QSize(360, 740)}) {
            // Names the failing pass in the test output, for example "register 390".
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.name).arg(size.width()).toStdString());
            // A new window is built for every company and width, after setCurrent, so nothing laid
            // out for the previous case is left in the bar.
            showShell(size.width(), size.height());
            QWidget* chip = shell->topBar()->companyChip();
            ASSERT_TRUE(chip);
            const auto* name = chip->findChild<AppLabel*>("companyChipName");
            const auto* where = chip->findChild<AppLabel*>("companyChipWhere");
            ASSERT_TRUE(name && where);
            EXPECT_EQ(name->text(), "Mi Negocio");
            // The narrow widths are where this text is most likely to be shortened, so the full
            // wording is compared there too.
            EXPECT_EQ(where->text(), c.where) << "shown whole";
            EXPECT_TRUE(fitsItsWindow(shell->topBar()));
            expectFitsAndSave(shell->topBar(), galleryPath(QStringLiteral("top-bar-%1-%2")
                                                               .arg(c.name)
                                                               .arg(size.width()),
                                                           false));
            delete window;
            window = nullptr;
        }
    }
}

// A single remote company is enough for the chip, whereas a single local one shows none.
TEST_F(TopBarTest, ARegisterShowsItsChipWithItsOnlyBusiness) {
    const LanCompany principal;
    signInAdmin();
    CompanyRegistry::setCurrent(CompanyRegistry::createRemote(
        "127.0.0.1", "Ferretería El Martillo", LanServer::instance().port(), LanCompany::kCode, true));
    showShell();
    QWidget* chip = shell->topBar()->companyChip();
    ASSERT_TRUE(chip);
    EXPECT_TRUE(showsText(chip, "En la PC 127.0.0.1"));
}

TEST_F(TopBarTest, TheSearchHintUsesTheBusinessKindsWordForItems) {
    signInAdmin();
    // Saved before the shell is built, so the hint's first text already uses the chosen kind's
    // word.
    BusinessKind::save(BusinessKind::byKey("restaurante"));
    showShell();
    EXPECT_EQ(shell->topBar()->searchHint()->text(), "Buscar platos, ventas, clientes...");
    EXPECT_TRUE(shell->topBar()->reportButton()->isVisibleTo(shell->topBar()));
    // The expected text comes from the fixture's fixed clock, so the check holds whatever the
    // computer's date is.
    EXPECT_EQ(shell->topBar()->dateLabel()->text(), AppTopBar::dateText(clock_.now().date()));
}

TEST_F(TopBarTest, ChangingModuleRebuildsTheAlerts) {
    signInAdmin();
    showShell();
    waitForAlerts();
    // A company without seeded data may already have alerts of its own, so the test compares
    // against this count and expects exactly one more.
    const qsizetype before = shell->topBar()->alerts().size();
    addOpenAudit();
    // The audit was written straight to the data, without telling the shell; changing module is
    // what makes the bar load its alerts again.
    clickModule("Marcas");
    waitForAlerts();
    EXPECT_EQ(shell->topBar()->alerts().size(), before + 1);
}

TEST_F(TopBarTest, NoBarOnThePointOfSaleAndANewOneWhenLeavingIt) {
    signInAdmin();
    showShell();
    AppTopBar* first = shell->topBar();
    ASSERT_TRUE(first);
    shell->goTo("POS");
    settle();
    // While the point of sale is open topBar() returns null and the area around it is hidden, so a
    // bar pointer taken earlier must not be used after this step.
    EXPECT_FALSE(shell->topBar());
    EXPECT_FALSE(shell->topArea()->isVisible());
    shell->goTo("Clientes");
    settle();
    ASSERT_TRUE(shell->topBar());
    EXPECT_TRUE(shell->topBar()->isVisible());
}

TEST_F(TopBarTest, TheUserMenuOffersItsEntriesAndACashierStaysOutOfAdminModules) {
    signInCashier({});
    showShell();
    clickModule("Clientes");
    AppTopBar* bar = shell->topBar();
    ASSERT_TRUE(bar);
    QMenu* menu = bar->userMenu();
    QStringList values;
    // Actions without a key are skipped, so the comparison covers the entries that do something,
    // in their menu order.
    for (QAction* action : menu->actions())
        if (!action->data().toString().isEmpty())
            values << action->data().toString();
    EXPECT_EQ(values, QStringList({"alerts", "users", "pos", "config", "company", "theme"}));
    EXPECT_TRUE(showsText(static_cast<QWidgetAction*>(menu->actions().first())->defaultWidget(),
                          "Vendedor"));

    // The entries are offered to a cashier as well, but triggering them must leave the shell on
    // the module it was on.
    for (const QString value : {"users", "config"}) {
        SCOPED_TRACE(value.toStdString());
        menuEntry(bar->userMenu(), value)->trigger();
        settle();
        EXPECT_EQ(shell->currentLabel(), "Clientes");
    }
    menuEntry(bar->userMenu(), "company")->trigger();
    settle();
    EXPECT_EQ(logouts, 1);
    // Contrast to the two refused entries: the same cashier does reach the point of sale.
    menuEntry(bar->userMenu(), "pos")->trigger();
    settle();
    EXPECT_EQ(shell->currentLabel(), "POS");
}

// The entry names the theme it leads to, not the current one: it says "Modo oscuro" while the
// light theme is on and "Modo claro" after the switch.
TEST_F(TopBarTest, TheThemeEntryNamesTheOtherTheme) {
    signInAdmin();
    showShell();
    QMenu* menu = shell->topBar()->userMenu();
    EXPECT_EQ(menuEntry(menu, "theme")->text(), "Modo oscuro");
    menuEntry(menu, "theme")->trigger();
    settle();
    EXPECT_TRUE(kDarkMode());
    // The bar and its menu are asked for again, since the pointer taken before the theme change
    // may belong to an older menu.
    EXPECT_EQ(menuEntry(shell->topBar()->userMenu(), "theme")->text(), "Modo claro");
}

TEST_F(TopBarTest, BelowSixHundredWideThePhoneLayout) {
    signInAdmin();
    showShell();
    EXPECT_FALSE(shell->topBar()->isPhoneLayout());
    setWindowWidth(390);
    // Fetched after the resize, because the narrower layout may come with another bar.
    AppTopBar* bar = shell->topBar();
    EXPECT_TRUE(bar->isPhoneLayout());
    // In the phone layout the search box and the date do not exist, so these getters return null;
    // a search button takes the box's place.
    EXPECT_FALSE(bar->searchBox());
    EXPECT_FALSE(bar->dateLabel());
    EXPECT_TRUE(bar->findChild<QAbstractButton*>("phoneSearch"));
    EXPECT_TRUE(showsText(bar->userButton(), "A"));
}

TEST_F(TopBarTest, TheBellKeepsItsLastFiguresWhileABuildRunsAndTakesTheNewest) {
    signInAdmin();
    seedNothingToDo();
    showShell();
    waitForAlerts();
    AppTopBar* bar = shell->topBar();
    ASSERT_EQ(badgeOf(bar), "");
    QList<QStringList> taken;
    // Connected after the first figures have arrived, so the list holds only what the two builds
    // below publish.
    QObject::connect(shell->alertFeed(), &AlertFeed::changed, shell, [&] {
        QStringList titles;
        for (const AppAlert& alert : shell->alertFeed()->alerts())
            titles << alert.title;
        taken << titles;
    });

    // The older build sees no backup, the newer one a fresh backup again.
    removeBackups();
    // Starts the build that would report the missing backup. It is deliberately not waited for, so
    // the second loadAlerts overtakes it.
    bar->loadAlerts();
    EXPECT_TRUE(shell->alertFeed()->building());
    EXPECT_EQ(badgeOf(bar), "") << "the last figures stay while the build runs";
    EXPECT_TRUE(bar->alerts().isEmpty());
    seedNothingToDo();
    addOpenAudit();
    bar->loadAlerts();
    waitForAlerts();
    // One inner list with one title means a single change signal was sent. Had the first build's
    // answer been published too, there would be a second list with the backup alert.
    EXPECT_EQ(taken, QList<QStringList>({{"Hay una auditoría sin finalizar"}}))
        << "the older build's answer is never shown";
    EXPECT_EQ(badgeOf(bar), "1");
}

TEST_F(TopBarTest, ThePanelOpensWithTheFiguresOnHandAndTakesTheNewOnes) {
    signInAdmin();
    seedNothingToDo();
    showShell();
    waitForAlerts();
    // Added after the last build, so the figures on hand do not know of it and the panel has to
    // open with the old, empty state.
    addOpenAudit();
    QTest::mouseClick(shell->topBar()->bell(), Qt::LeftButton);
    const QPointer<AlertPanel> panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(showsText(panel, "Todo en orden"));
    waitForAlerts();
    // Checks that the same panel is still there: the new figures must reach the open panel, not
    // one opened afresh.
    ASSERT_TRUE(panel);
    EXPECT_FALSE(showsText(panel, "Todo en orden"));
    ASSERT_EQ(panel->rows().size(), 1);
    EXPECT_EQ(panel->rows().first()->objectName(), "alert:Hay una auditoría sin finalizar");
    ASSERT_TRUE(panel->countPill());
    EXPECT_EQ(panel->countPill()->text(), "1");
    EXPECT_EQ(badgeOf(shell->topBar()), "1");
}

TEST_F(TopBarTest, ANewBarAfterThePointOfSaleStartsFromTheLastFigures) {
    signInAdmin();
    seedAlerts(false);
    showShell();
    waitForAlerts();
    shell->goTo("POS");
    settle();
    ASSERT_FALSE(shell->topBar());
    shell->goTo("Clientes");
    ASSERT_TRUE(shell->topBar());
    // Nothing is waited for since goTo, so the nine must come from the feed's stored figures and
    // not from a build started by the new bar.
    EXPECT_EQ(badgeOf(shell->topBar()), "9");
    EXPECT_EQ(shell->topBar()->alerts().size(), 9);
}
