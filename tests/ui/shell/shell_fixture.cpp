/*
 * Builds the surroundings that the shell tests run in: a configured company, a signed-in user and
 * a shell in a real window. SetUp installs the page factories before any shell exists; tests then
 * sign in, show the shell or the gate, and drive it by clicks and keys. The probe pages count
 * builds, first reads and reloads, so tests can see what the shell did to them. Work posted to the
 * event loop runs only when settle() or another wait turns it.
 */
#include "shell_fixture.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "data/company/company_registry.h"
#include "data/people/user_repository.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "support/ui_helpers.h"
#include "ui/auth/auth_gate.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/inactivity_lock.h"
#include "ui/shell/module_pages.h"
#include "ui/shell/shell_sidebar.h"
#include "ui/shell/sidebar_item.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

// The first read is posted, not run here, so `firstReads` is 0 until the event loop turns. Having
// the page as its context, it is cancelled if the page is deleted before that.
ProbePage::ProbePage(const QString& icon, const QString& title, const QString& label) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(new AppPageHeader(icon, title, QStringLiteral("Módulo ") + label));
    search = new AppSearchField(QStringLiteral("Buscar..."),
                                [this](const QString&) { ++searchChanges; });
    layout->addWidget(search);
    layout->addStretch();
    QTimer::singleShot(0, this, [this] { ++firstReads; });
    new ModuleRefresh(this, label,
                      [this] {
                          ++reloads;
                          shownAtReload = isVisible();
                      },
                      {search});
}

namespace {

// Each factory holds its own copy of the module but a reference to `builds`, so the factories must
// not be used after that hash is gone.
QHash<QString, ModulePageFactory> probePages(QHash<QString, int>& builds) {
    QHash<QString, ModulePageFactory> pages;
    for (const ShellModule& module : ShellModule::all()) {
        const QString label = module.label;
        pages.insert(label, [module, &builds](const ShellContext&) -> QWidget* {
            // A missing label starts at 0, so the first build gives 1.
            ++builds[module.label];
            if (module.label == QStringLiteral("Inicio"))
                return new ProbeDashboard(module.icon, module.displayLabel(), module.label);
            return new ProbePage(module.icon, module.displayLabel(), module.label);
        });
    }
    return pages;
}

}  // namespace

void ShellTest::SetUp() {
    applyKitTheme(false);
    OptionalModules::save(OptionalModules::todos());
    BusinessKind::save(BusinessKind::byKey(QStringLiteral("general")));
    ModulePages::overrideForTesting(probePages(builds));
    kActiveModule().set(QStringLiteral("Inicio"));
}

// Deleting the window also deletes the shell inside it, so `shell` is only cleared. A test may
// already have deleted the window, provided it set the pointer to null. The page override goes
// last because its factories refer to this fixture's `builds`.
void ShellTest::TearDown() {
    delete window;
    window = nullptr;
    shell = nullptr;
    closeAllWindows();
    ModulePages::overrideForTesting(std::nullopt);
    applyKitTheme(false);
}

void ShellTest::signInAdmin() {
    // A failed assertion leaves only this helper; the test itself goes on.
    ASSERT_TRUE(AuthService::instance().loginConPin(kAdminPin));
}

void ShellTest::signInCashier(const QStringList& permissions) {
    AppUser cashier;
    cashier.name = QStringLiteral("Carla Mejía");
    cashier.username = QStringLiteral("carla");
    cashier.pin = kCashierPin;
    cashier.role = AppUser::kCajero;
    cashier.permissions = permissions;
    // The user must be stored before the login below, which finds the cashier by PIN alone.
    UserRepository().create(cashier);
    ASSERT_TRUE(AuthService::instance().loginConPin(kCashierPin));
}

// Overwrites `window` without deleting the one before, so a test that shows a second shell deletes
// the first window itself.
HomeShell* ShellTest::showShell(int width, int height) {
    shell = new HomeShell([this] { ++logouts; });
    window = showInMainWindow(shell, width, height);
    settle();
    return shell;
}

void ShellTest::setWindowWidth(int width) {
    window->resize(width, window->height());
    settle();
}

template <typename Page>
Page* ShellTest::page(const QString& label) const {
    // Null when the page is of another type; a ProbeDashboard is also found as a ProbePage.
    return dynamic_cast<Page*>(shell->pageOf(label));
}
// The template's body is visible only in this source file, so a page type used by other tests
// needs its own line here to link.
template ProbePage* ShellTest::page<ProbePage>(const QString&) const;
template ProbeDashboard* ShellTest::page<ProbeDashboard>(const QString&) const;

void ShellTest::clickModule(const QString& label) {
    for (SidebarItem* item : shell->sidebar()->items()) {
        // Matched by object name, such as "module:Caja", so callers pass the module's label and
        // not the text it displays.
        if (item->objectName() == QStringLiteral("module:") + label) {
            QTest::mouseClick(item, Qt::LeftButton);
            settle();
            return;
        }
    }
    ADD_FAILURE() << "no sidebar entry " << label.toStdString();
}

void ShellTest::settle() {
    QTest::qWait(20);
}

QStringList labelsOf(const HomeShell& shell) {
    QStringList labels;
    for (const ShellModule& module : shell.modules())
        labels << module.label;
    return labels;
}

void GateTest::SetUp() {
    ShellTest::SetUp();
    // The registry is loaded once the base has prepared the company, and unloaded in TearDown only
    // after the windows are gone.
    CompanyRegistry::load();
}

void GateTest::TearDown() {
    ShellTest::TearDown();
    CompanyRegistry::unload();
}

void GateTest::showGate() {
    window = new QMainWindow;
    // The gate calls this when it needs a shell, so `shell` and `lock` stay null until then.
    // Signing out goes through the gate's own callback, so `logouts` does not count it here.
    gate = new AuthGate([this](std::function<void()> onLogout) {
        shell = new HomeShell(onLogout);
        lock = new InactivityLock(shell, onLogout);
        return lock;
    });
    window->setCentralWidget(gate);
    window->resize(1366, 768);
    window->show();
    window->activateWindow();
    settle();
}

void typeIntoFocusedWindow(const QString& keys) {
    for (const QChar key : keys) {
        // Looked up again for each key, because the key before it may have moved the focus to
        // another window.
        QWindow* focused = QGuiApplication::focusWindow();
        ASSERT_TRUE(focused) << "no window has the keyboard";
        if (key == u'\n')
            QTest::keyClick(focused, Qt::Key_Return);
        else
            QTest::keyClick(focused, key.toLatin1());
    }
}
