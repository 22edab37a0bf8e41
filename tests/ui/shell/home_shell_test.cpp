/*
 * Exercises the home shell from outside: a test signs a user in, calls showShell, then clicks,
 * types or calls goTo, and reads back what happened. Sign-in comes before showShell because the
 * set of modules depends on the user's role and permissions, and optional modules are normally
 * settled before it too. Results show in three places that must agree: the shell's current label,
 * the widget on top of its stack, and the active module notifier. Probe pages count their first
 * read, later reloads and search changes, which tells a page just built from one visited again.
 * Announcements are delivered later through the event loop, so settle() stands between an action
 * and its checks.
 */
#include "shell_fixture.h"

#include "core/module_notifiers.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "net/lan_connection.h"
#include "support/ui_helpers.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shell/app_menu_bar.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/module_pages.h"
#include "ui/shell/shell_bottom_bar.h"
#include "ui/shell/shell_drawer.h"
#include "ui/shell/shell_module.h"
#include "ui/shell/shell_sidebar.h"
#include "ui/shell/sidebar_item.h"
#include "ui/shell/window_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// What a cashier with no permissions sees while the optional modules are on. The order here
// carries no meaning, because withModules sorts the labels again.
const QStringList kCashierBase{"POS",        "Caja",      "Mesas",        "Cotizaciones",
                               "Por cobrar", "Apartados", "Reparaciones", "Clientes",
                               "Turnos",     "Ayuda"};

// Builds the expected list by walking ShellModule::all() instead of appending, so the labels come
// out in the order of the module table, wherever the extras fall. The ten base labels plus
// "Ventas" and "Informes" give twelve. A label that the table lacks is dropped, and one named in
// both lists appears once.
QStringList withModules(QStringList labels, const QStringList& extra) {
    QStringList ordered;
    for (const ShellModule& module : ShellModule::all())
        if (labels.contains(module.label) || extra.contains(module.label))
            ordered << module.label;
    return ordered;
}

}  // namespace

TEST_F(ShellTest, AnAdministratorSeesEveryModuleAndStartsOnTheDashboard) {
    signInAdmin();
    showShell();
    // With every optional module on. Switching them all off hides 11 labels, which is where the 24
    // of the optional modules test comes from: 35 - 11.
    EXPECT_EQ(shell->modules().size(), 35);
    EXPECT_EQ(shell->currentLabel(), "Inicio");
    EXPECT_EQ(shell->stack()->currentWidget(), shell->pageOf("Inicio"));
    EXPECT_EQ(shell->sidebar()->sectionTitles(),
              QStringList({"Ventas", "Inventario", "Compras", "Finanzas", "Sistema"}));
    // The first module is not announced.
    EXPECT_EQ(kActiveModule().value(), "Inicio");
    // The start page reads its data while it is built, so a reload here would mean reading
    // everything twice at sign-in.
    EXPECT_EQ(page<ProbeDashboard>("Inicio")->dashboardReloads, 0);
}

// Grants one permission, or one group of them, at a time, so that a module showing up under the
// wrong permission points at its case.
TEST_F(ShellTest, ACashierSeesWhatEachPermissionAllows) {
    struct Case {
        // extra holds the labels added to the cashier's base list, and sections the sidebar titles
        // expected with them.
        QStringList permissions;
        QStringList extra;
        QStringList sections;
    };
    // Modules can appear without a title: adjust_stock adds three labels and no section. The last
    // group changes what a cashier may do inside a page, so the sidebar stays as it is with no
    // permissions.
    const QList<Case> cases{
        {{}, {}, {}},
        {{"view_reports"}, {"Ventas", "Informes"}, {"Ventas"}},
        {{"edit_products"},
         {"Productos", "Promociones", "Qué comprar", "Vencimientos", "Categorías", "Marcas",
          "Unidades", "Variantes"},
         {"Inventario"}},
        {{"adjust_stock"}, {"Auditoría", "Historial", "Traslados"}, {}},
        {{"cash_out"}, {"Gastos"}, {"Finanzas"}},
        {{"discount", "refund", "sell_credit", "close_register", "edit_price"}, {}, {}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.permissions.join(",").toStdString());
        // GoogleTest has already run SetUp before the body, so that state is taken down first.
        // Each case then gets a new company and its own SetUp, and the last one is left for the
        // framework's own TearDown.
        TearDown();
        TempCompany fresh;
        SetUp();
        signInCashier(entry.permissions);
        showShell();
        EXPECT_EQ(labelsOf(*shell), withModules(kCashierBase, entry.extra));
        EXPECT_EQ(shell->currentLabel(), "POS");
        EXPECT_EQ(shell->sidebar()->sectionTitles(), entry.sections);
        EXPECT_FALSE(labelsOf(*shell).contains("Inicio"));
    }
}

TEST_F(ShellTest, ACashierStartsOnPosAndF5RefreshesIt) {
    // The notifier is global and outlives a shell, so a new session has to overwrite the old value
    // instead of starting from it.
    kActiveModule().set("Clientes");  // left by an earlier session
    signInCashier({});
    showShell();
    EXPECT_EQ(kActiveModule().value(), "POS");
    EXPECT_EQ(page("POS")->reloads, 0) << "the start module is not reloaded";
    // The key is sent to the search field, not to the shell, since that is where focus sits while
    // someone works.
    QTest::keyClick(page("POS")->search, Qt::Key_F5);
    EXPECT_EQ(page("POS")->reloads, 1);
}

TEST_F(ShellTest, OptionalModulesOffAreHiddenForAdministratorsToo) {
    // An empty list switches off each optional module. It is saved before showShell so the shell
    // is built without them.
    OptionalModules::save({});
    signInAdmin();
    showShell();
    for (const char* hidden :
         {"Mesas", "Cotizaciones", "Apartados", "Reparaciones", "Traslados", "Vencimientos",
          "Variantes", "Pedidos", "Planilla", "Comisiones", "Turnos"})
        EXPECT_FALSE(labelsOf(*shell).contains(hidden)) << hidden;
    EXPECT_EQ(shell->modules().size(), 24);
    // goTo must not be a way around the switch: the request is ignored and the administrator stays
    // on the start module.
    shell->goTo("Mesas");
    settle();
    EXPECT_EQ(shell->currentLabel(), "Inicio");
}

// Follows one page through first visit, leaving, return and a click on itself. Only the return
// clears the search and reloads.
TEST_F(ShellTest, AnnouncingAModuleClearsItsSearchAndReloadsItOnce) {
    signInAdmin();
    showShell();
    clickModule("Clientes");
    ProbePage* customers = page("Clientes");
    EXPECT_EQ(kActiveModule().value(), "Clientes");
    EXPECT_EQ(customers->firstReads, 1);
    EXPECT_EQ(customers->reloads, 0) << "a page built on its first visit reads once";

    QTest::keyClicks(customers->search, "ana");
    clickModule("Caja");
    EXPECT_EQ(customers->search->text(), "ana") << "pages keep their state while hidden";
    // Typing "ana" has already raised the counter, so the check is made against this baseline. A
    // rise of exactly one means that the text was cleared in one step.
    const int changesBefore = customers->searchChanges;
    clickModule("Clientes");
    EXPECT_EQ(customers->search->text(), "");
    EXPECT_EQ(customers->searchChanges, changesBefore + 1);
    EXPECT_EQ(customers->reloads, 1);
    // The reload has to come after the page is on screen, not while the previous one still is.
    EXPECT_TRUE(customers->shownAtReload);

    // The module already on screen is not announced again; an empty search is left alone.
    clickModule("Clientes");
    EXPECT_EQ(customers->reloads, 1);
    EXPECT_EQ(customers->searchChanges, changesBefore + 1);
    EXPECT_EQ(page("Caja")->firstReads, 1);
    EXPECT_EQ(page("Caja")->reloads, 0);
}

TEST_F(ShellTest, WhenTheLinkToThePrincipalComesBackThePageOnScreenReadsAgainKeepingItsSearch) {
    signInAdmin();
    showShell();
    // Caja is visited first so that it exists as a built page off screen. Otherwise its reload
    // count could not be checked further down.
    clickModule("Caja");
    clickModule("Clientes");
    ProbePage* customers = page("Clientes");
    QTest::keyClicks(customers->search, "ana");
    const int reloadsBefore = customers->reloads;
    const int searchChangesBefore = customers->searchChanges;

    // Two failures in a row are still one outage, so the single ok() that follows brings one
    // reload, not two.
    LanConnection::failed(QStringLiteral("Se perdió el contacto con la computadora principal."));
    LanConnection::failed(QStringLiteral("La PC principal devolvió un error."));
    EXPECT_EQ(customers->reloads, reloadsBefore) << "nothing to read while cut off";
    LanConnection::ok();
    EXPECT_EQ(customers->reloads, reloadsBefore + 1);
    EXPECT_EQ(customers->search->text(), "ana") << "what was typed stays";
    // Unlike a return to the module, this reload must not touch the search, because the user may
    // be in the middle of typing.
    EXPECT_EQ(customers->searchChanges, searchChangesBefore);
    EXPECT_EQ(page("Caja")->reloads, 0) << "a page off screen reads when it is shown";
    // The link was already up, and only the change from failed to ok makes the page read again.
    LanConnection::ok();
    EXPECT_EQ(customers->reloads, reloadsBefore + 1) << "no change, no read";
}

// The dashboard is the exception to the rule that a click on the current module does nothing. It
// is already on screen after sign-in with a count of 0, so two clicks give 2.
TEST_F(ShellTest, TheDashboardReloadsEveryTimeItIsSelected) {
    signInAdmin();
    showShell();
    clickModule("Inicio");
    clickModule("Inicio");
    EXPECT_EQ(page<ProbeDashboard>("Inicio")->dashboardReloads, 2);
}

TEST_F(ShellTest, GoToRefusesModulesTheUserCannotSeeAndSaysWhoMay) {
    // Makes "Mesas" a module that is switched off, not one that is forbidden. A cashier would
    // otherwise see it.
    OptionalModules::save({});
    signInCashier({});
    showShell();
    // Three outcomes are covered: modules only for administrators, modules that a permission would
    // open, whose toast names that permission, and labels that are switched off or unknown, which
    // are ignored in silence.
    const struct {
        const char* label;
        const char* toast;  // empty: nothing to refuse, nothing said
    } cases[] = {
        {"Config", "Solo un administrador puede entrar a Config."},
        {"Inicio", "Solo un administrador puede entrar a Inicio."},
        {"Ventas",
         "Solo un administrador o un cajero con permiso para ver informes puede hacer esto."},
        {"Categorías",
         "Solo un administrador o un cajero con permiso para crear y editar "
         "productos puede hacer esto."},
        {"Mesas", ""},
        {"NoExiste", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Toasts from earlier cases may still be live, so silence is measured as an unchanged
        // count and not as zero.
        const qsizetype toasts = AppToast::live().size();
        shell->goTo(c.label);
        settle();
        EXPECT_EQ(shell->currentLabel(), "POS");
        // Tests the first character: an empty literal starts with its terminating zero and takes
        // the else branch.
        if (*c.toast) {
            EXPECT_EQ(newestToast(), QString::fromUtf8(c.toast));
        } else {
            EXPECT_EQ(AppToast::live().size(), toasts) << "a module switched off is no right";
        }
    }
    // After six refusals an allowed module must still open normally, built on this first visit and
    // therefore read once without a reload.
    shell->goTo("Clientes");
    settle();
    EXPECT_EQ(shell->currentLabel(), "Clientes");
    EXPECT_EQ(page("Clientes")->firstReads, 1);
    EXPECT_EQ(page("Clientes")->reloads, 0);
}

TEST_F(ShellTest, F5RefreshesTheModuleOnScreenFromAnyFocusedField) {
    signInAdmin();
    showShell();
    clickModule("Marcas");
    ProbePage* brands = page("Marcas");
    QTest::keyClicks(brands->search, "x");
    // F5 has to work while a text field holds the focus, which is where a field could keep the key
    // for itself.
    brands->search->setFocus();
    QTest::keyClick(brands->search, Qt::Key_F5);
    settle();
    EXPECT_EQ(brands->reloads, 1);
    // F5 refreshes the way a return to the module does: the search is cleared along with the
    // reload.
    EXPECT_EQ(brands->search->text(), "");
    EXPECT_EQ(kActiveModule().value(), "Marcas");
}

TEST_F(ShellTest, CtrlKGoesToThePaletteHookWithoutReachingTheField) {
    signInAdmin();
    showShell();
    clickModule("Marcas");
    QSignalSpy palette(shell, &HomeShell::paletteRequested);
    QLineEdit* field = page("Marcas")->search;
    QTest::keyClicks(field, "abc");
    // On platforms where QLineEdit binds Ctrl+K to deleting up to the end of the line, a key that
    // slipped through would empty the field from position 0. Text left as "abc" therefore shows
    // that the field never got it.
    field->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(palette.count(), 1);
    EXPECT_EQ(field->text(), "abc");
    // A plain K is ordinary typing: it lands at the cursor, giving "kabc", and must not open the
    // palette again.
    QTest::keyClick(field, Qt::Key_K);
    EXPECT_EQ(palette.count(), 1);
    EXPECT_EQ(field->text(), "kabc");
}

TEST_F(ShellTest, F11TogglesFullScreen) {
    signInAdmin();
    showShell();
    QTest::keyClick(page("Inicio")->search, Qt::Key_F11);
    // The notifier and the real window state are checked together, since either could change
    // without the other.
    EXPECT_TRUE(WindowControl::fullScreen().value());
    EXPECT_TRUE(window->isFullScreen());
    QTest::keyClick(page("Inicio")->search, Qt::Key_F11);
    EXPECT_FALSE(WindowControl::fullScreen().value());
    EXPECT_FALSE(window->isFullScreen());
}

TEST_F(ShellTest, PaletteTargetsCarryTheirSection) {
    signInCashier({"edit_products"});
    showShell();
    const QList<PaletteTarget> targets = shell->paletteTargets();
    ASSERT_EQ(targets.size(), shell->modules().size());
    EXPECT_EQ(targets.first().moduleLabel, "POS");
    // POS stands before the first section title, so its section is empty and not the name of a
    // later one.
    EXPECT_EQ(targets.first().section, "");
    for (const PaletteTarget& target : targets) {
        // This cashier's sidebar has "Inventario" as its only title. Ayuda, which needs no
        // permission, is expected under it as well.
        if (target.moduleLabel == "Marcas" || target.moduleLabel == "Ayuda") {
            EXPECT_EQ(target.section, "Inventario") << target.moduleLabel.toStdString();
        }
    }
}

TEST_F(ShellTest, AModuleSwitchedOnWhileTheShellIsOpenIsOfferedByThePalette) {
    OptionalModules::save({});
    signInAdmin();
    showShell();
    // Asks for the targets again on each call. Keeping one list would hide whether the palette
    // notices a setting saved after the shell was built.
    const auto offers = [this](const QString& label) {
        for (const PaletteTarget& target : shell->paletteTargets()) {
            if (target.moduleLabel == label)
                return true;
        }
        return false;
    };
    // Takes the optional modules one by one: absent, offered once its own key is saved, absent
    // again. Nothing settles between saving and asking, so the palette has to read the setting at
    // that moment. Ending on an empty list gives the next module the same start.
    for (const ShellModule& module : ShellModule::all()) {
        if (module.optionalModule.isEmpty())
            continue;
        SCOPED_TRACE(module.label.toStdString());
        EXPECT_FALSE(offers(module.label));
        OptionalModules::save({module.optionalModule});
        EXPECT_TRUE(offers(module.label));
        OptionalModules::save({});
        EXPECT_FALSE(offers(module.label));
    }
}

TEST_F(ShellTest, TheBusinessKindNamesProductsWhileTheLabelStays) {
    // Saved before the shell is built, so the sidebar is created with the names of this kind of
    // business.
    BusinessKind::save(BusinessKind::byKey("restaurante"));
    signInAdmin();
    showShell();
    bool found = false;
    for (SidebarItem* item : shell->sidebar()->items()) {
        // The object name is made from the fixed label, so the item is still found under
        // "Productos" while its text reads "Menú". Navigation and the notifier use the label, and
        // only what is displayed changes.
        if (item->objectName() == "module:Productos")
            found = item->text() == "Menú";
    }
    EXPECT_TRUE(found);
    clickModule("Productos");
    EXPECT_EQ(kActiveModule().value(), "Productos");
    // at(10) is the eleventh entry of the administrator's full list, so a module added before
    // Productos shifts this index.
    EXPECT_EQ(shell->paletteTargets().at(10).displayLabel, "Menú");
}

// Walks through the three layouts: 1366 wide has a full sidebar with its toggle, 800 a collapsed
// one without a toggle, and 420 a bottom bar in place of both sidebar and menu bar.
TEST_F(ShellTest, TheSidebarFollowsTheWindowWidth) {
    signInAdmin();
    showShell(1366, 768);
    EXPECT_FALSE(shell->sidebar()->isCollapsed());
    EXPECT_TRUE(shell->sidebar()->collapseToggle()->isVisible());
    EXPECT_TRUE(shell->menuBar()->isVisible());
    QTest::mouseClick(shell->sidebar()->collapseToggle(), Qt::LeftButton);
    EXPECT_TRUE(shell->sidebar()->isCollapsed());

    setWindowWidth(800);
    EXPECT_TRUE(shell->sidebar()->isCollapsed());
    EXPECT_FALSE(shell->sidebar()->collapseToggle()->isVisible());

    // Typed before the last change of layout, so the text would be lost if the page were built
    // again for the phone layout.
    QTest::keyClicks(page("Inicio")->search, "kept");
    setWindowWidth(420);
    EXPECT_FALSE(shell->sidebar()->isVisible());
    EXPECT_FALSE(shell->menuBar()->isVisible());
    EXPECT_TRUE(shell->bottomBar()->isVisible());
    EXPECT_EQ(page("Inicio")->search->text(), "kept") << "pages survive a change of layout";
}

TEST_F(ShellTest, ThePhoneBottomBarOffersItsModulesAndMore) {
    signInAdmin();
    showShell(400, 800);
    EXPECT_EQ(shell->bottomBar()->destinations(),
              QStringList({"Inicio", "POS", "Ventas", "Productos", "Más"}));
    QTest::mouseClick(shell->bottomBar()->destination("Ventas"), Qt::LeftButton);
    settle();
    EXPECT_EQ(shell->currentLabel(), "Ventas");
    EXPECT_EQ(shell->bottomBar()->highlighted(), "Ventas");

    QTest::mouseClick(shell->bottomBar()->destination("Más"), Qt::LeftButton);
    ASSERT_TRUE(shell->drawer()->isOpen());
    // The drawer holds a sidebar of its own whose items carry the same object names, so the search
    // starts from the drawer.
    for (SidebarItem* item : shell->drawer()->sidebar()->items()) {
        if (item->objectName() == "module:Gastos")
            QTest::mouseClick(item, Qt::LeftButton);
    }
    settle();
    EXPECT_FALSE(shell->drawer()->isOpen());
    EXPECT_EQ(shell->currentLabel(), "Gastos");
    // Gastos has no button of its own in the bar, so "Más" stands for it.
    EXPECT_EQ(shell->bottomBar()->highlighted(), "Más");
    EXPECT_EQ(page("Gastos")->firstReads, 1);
}

TEST_F(ShellTest, TheBottomBarHighlightsOnlyTheModuleOnScreen) {
    signInAdmin();
    showShell(400, 800);
    QTest::mouseClick(shell->bottomBar()->destination("Inicio"), Qt::LeftButton);
    settle();
    EXPECT_EQ(shell->bottomBar()->highlighted(), "Inicio") << "tapping the current one keeps it";

    QTest::mouseClick(shell->bottomBar()->destination("Más"), Qt::LeftButton);
    ASSERT_TRUE(shell->drawer()->isOpen());
    // A tap on the dimmed backdrop, right of the drawer.
    QTest::mouseClick(shell->drawer(), Qt::LeftButton, {}, {ShellDrawer::kWidth + 60, 300});
    settle();
    EXPECT_FALSE(shell->drawer()->isOpen());
    EXPECT_EQ(shell->currentLabel(), "Inicio");
    EXPECT_EQ(shell->bottomBar()->highlighted(), "Inicio") << "closing the drawer leaves \"Más\" off";
}

TEST_F(ShellTest, ACashierWithoutReportsOrProductsGetsOnlyPosAndMore) {
    signInCashier({});
    showShell(400, 800);
    // Inicio is for administrators, and Ventas and Productos each need a permission. What is left
    // is the one destination that a cashier without permissions has, plus "Más".
    EXPECT_EQ(shell->bottomBar()->destinations(), QStringList({"POS", "Más"}));
}

TEST_F(ShellTest, AModuleSwitchedOffLosesItsPageAndComesBackFresh) {
    signInAdmin();
    showShell();
    clickModule("Mesas");
    // A mark on the old page: if the text is still there at the end, the page was kept instead of
    // built anew.
    QTest::keyClicks(page("Mesas")->search, "terraza");
    clickModule("Caja");
    OptionalModules::save({});
    // The page is looked up only after this change of width, which makes the shell lay itself out
    // again after the setting was saved.
    setWindowWidth(1300);
    EXPECT_EQ(shell->pageOf("Mesas"), nullptr);
    EXPECT_EQ(shell->currentLabel(), "Caja") << "the index is a position: Caja was third";
    OptionalModules::save(OptionalModules::todos());
    shell->goTo("Mesas");
    settle();
    EXPECT_EQ(page("Mesas")->search->text(), "");
}

TEST_F(ShellTest, TheUserRowSignsOut) {
    signInAdmin();
    showShell();
    QTest::mouseClick(shell->sidebar()->userRow(), Qt::LeftButton);
    EXPECT_EQ(logouts, 1);
}

TEST_F(ShellTest, TheCollapsedSidebarKeepsItsTilesCentredWhenItScrolls) {
    signInAdmin();
    // Small in both directions: narrow enough for the collapsed column and too short to show all
    // the modules without scrolling.
    showShell(900, 480);
    clickModule("Ayuda");
    settleLayouts();
    const ShellSidebar* sidebar = shell->sidebar();
    for (SidebarItem* item : sidebar->items()) {
        if (!item->isVisible())
            continue;
        const QRect tile(item->mapTo(sidebar, QPoint(0, 0)), item->size());
        // One pixel of slack covers integer rounding. A 40 px tile at x = 12 in a 64 px column has
        // its centre at (12 + 51) / 2 = 31, while half the column is 32.
        EXPECT_NEAR(tile.center().x(), sidebar->width() / 2, 1) << item->objectName().toStdString();
    }
}

TEST_F(ShellTest, TheSidebarScrollsToAModuleChosenFromElsewhere) {
    signInAdmin();
    // The first size shows the full sidebar and the second the collapsed one, which must both
    // follow the selection.
    for (const QSize size : {QSize(1366, 768), QSize(900, 480)}) {
        showShell(size.width(), size.height());
        const ShellSidebar* sidebar = shell->sidebar();
        // Going to Usuarios and then back to Inicio makes the column scroll in both directions.
        for (const char* label : {"Usuarios", "Inicio"}) {
            shell->goTo(QString::fromLatin1(label));
            settleLayouts();
            const auto* item = sidebar->findChild<SidebarItem*>(QStringLiteral("module:") + label);
            ASSERT_TRUE(item);
            // Only up and down: the column may still be sliding open.
            const QWidget* room = sidebar->findChild<QScrollArea*>()->viewport();
            // Measured against the viewport, so the scroll offset is included: a negative top
            // means that the item is hidden above the visible part.
            const QRect shown(item->mapTo(room, QPoint(0, 0)), item->size());
            EXPECT_GE(shown.top(), 0) << label << " at " << size.width();
            EXPECT_LE(shown.bottom(), room->height()) << label << " at " << size.width();
        }
        delete window;
        // Cleared so that no dangling pointer is left behind. The next pass creates its own window
        // in showShell.
        window = nullptr;
    }
}

TEST_F(ShellTest, AfterSignInOnlyTheStartPageIsBuilt) {
    struct Case {
        const char* who;
        std::function<void()> signIn;
        QString start;
    };
    const QList<Case> cases{
        {"administrator", [this] { signInAdmin(); }, "Inicio"},
        {"cashier", [this] { signInCashier({"view_reports", "edit_products"}); }, "POS"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.who);
        TearDown();
        TempCompany fresh;
        // Without this the pages built in the previous case would be counted in this one.
        builds.clear();
        SetUp();
        entry.signIn();
        showShell();
        // Comparing the whole hash also proves that no other module was built, not just that the
        // start page was built once.
        EXPECT_EQ(builds, (QHash<QString, int>{{entry.start, 1}}));
        ASSERT_EQ(shell->stack()->count(), shell->modules().size()) << "one slot per module";
        for (int i = 0; i < shell->modules().size(); ++i) {
            const QString label = shell->modules().at(i).label;
            const bool start = label == entry.start;
            EXPECT_EQ(shell->pageOf(label) != nullptr, start) << label.toStdString();
            // An unvisited module still takes up a slot, filled by a widget that is no ProbePage.
            // This keeps positions in the stack equal to positions in the module list.
            EXPECT_EQ(dynamic_cast<ProbePage*>(shell->stack()->widget(i)) != nullptr, start)
                << label.toStdString();
        }
        EXPECT_EQ(shell->stack()->currentWidget(), shell->pageOf(entry.start));
    }
}

TEST_F(ShellTest, EachModuleIsBuiltOnceInItsOwnSlotOnItsFirstVisit) {
    signInAdmin();
    showShell();
    clickModule("Marcas");
    shell->goTo("Caja");
    settle();
    clickModule("Marcas");
    shell->goTo("Caja");
    settle();
    // Both modules were visited twice but built once. The second visit shows as a reload instead.
    EXPECT_EQ(builds, (QHash<QString, int>{{"Inicio", 1}, {"Marcas", 1}, {"Caja", 1}}));
    for (const char* label : {"Marcas", "Caja"}) {
        // The position in the module list doubles as the stack index, so a page put in another
        // slot is caught here.
        const int index = int(labelsOf(*shell).indexOf(label));
        EXPECT_EQ(shell->stack()->widget(index), shell->pageOf(label)) << label;
    }
    EXPECT_EQ(shell->stack()->currentWidget(), shell->pageOf("Caja"));
    EXPECT_EQ(page("Marcas")->firstReads, 1);
    EXPECT_EQ(page("Marcas")->reloads, 1) << "its second visit";
    EXPECT_EQ(page("Caja")->reloads, 1);
}

TEST_F(ShellTest, GoToShowsAModuleNeverBuiltAndAnnouncesItOnce) {
    signInAdmin();
    showShell();
    int announced = 0;
    // Connected after showShell, so only changes from here on are counted. With shell as the
    // context object, the connection ends when the shell is destroyed.
    QObject::connect(&kActiveModule(), &NotifierBase::changed, shell, [&] { ++announced; });
    shell->goTo("Proveedores");
    settle();
    EXPECT_EQ(shell->currentLabel(), "Proveedores");
    EXPECT_EQ(kActiveModule().value(), "Proveedores");
    EXPECT_EQ(announced, 1);
    ASSERT_TRUE(page("Proveedores"));
    EXPECT_TRUE(page("Proveedores")->isVisible());
    EXPECT_EQ(page("Proveedores")->firstReads, 1);
    EXPECT_EQ(page("Proveedores")->reloads, 0);
}

TEST_F(ShellTest, AModuleLeftBeforeItWasDrawnIsNotAnnouncedAfterTheNext) {
    signInAdmin();
    showShell();
    // Builds Caja beforehand, so that a late announcement would show up as a reload and not be
    // mistaken for its first read.
    clickModule("Caja");
    clickModule("Inicio");
    // No event runs between the two: Caja's announcement is still waiting.
    shell->goTo("Caja");
    shell->goTo("Marcas");
    settle();
    EXPECT_EQ(shell->currentLabel(), "Marcas");
    EXPECT_EQ(kActiveModule().value(), "Marcas");
    EXPECT_EQ(page("Caja")->reloads, 0);
}

TEST_F(ShellTest, AModuleWithoutAPageSaysItIsNotInThisVersion) {
    // With an empty table no module has a page to build. It is set before showShell because the
    // start page is already created there.
    ModulePages::overrideForTesting(QHash<QString, ModulePageFactory>{});
    signInAdmin();
    showShell();
    shell->goTo("Proveedores");
    settle();
    QWidget* shown = shell->stack()->currentWidget();
    EXPECT_EQ(shown->objectName(), "UnbuiltPage");
    QStringList texts;
    for (const QLabel* label : shown->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("«Proveedores» todavía no está en esta versión")) << texts.join(" | ").toStdString();
}
