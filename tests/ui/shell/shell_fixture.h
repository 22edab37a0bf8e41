#pragma once

#include "support/temp_company.h"
#include "ui/shared/actions/shell_reloadable.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

class AuthGate;
class HomeShell;
class InactivityLock;
class QLineEdit;
class QMainWindow;

// A module page as later areas build one: a header, a search field cleared by
// ModuleRefresh, its own first read once built and a count of its reloads.
class ProbePage : public QWidget {
public:
    ProbePage(const QString& icon, const QString& title, const QString& label);

    QLineEdit* search = nullptr;
    int firstReads = 0;
    int reloads = 0;
    // Whether the page was on screen when it was asked to reload.
    bool shownAtReload = false;
    int searchChanges = 0;
};

// The dashboard, which the shell reloads itself.
class ProbeDashboard : public ProbePage, public ShellReloadable {
public:
    using ProbePage::ProbePage;
    void reload() override { ++dashboardReloads; }
    int dashboardReloads = 0;
};

// A temporary company with every optional module on, probe pages in every
// module's slot and the light theme.
class ShellTest : public ::testing::Test {
protected:
    static constexpr auto kAdminPin = "5820";
    static constexpr auto kCashierPin = "4711";

    void SetUp() override;
    void TearDown() override;

    void signInAdmin();
    void signInCashier(const QStringList& permissions);
    // The shell in a shown main window of that size, as the sign-in gate puts it.
    HomeShell* showShell(int width = 1366, int height = 768);
    void setWindowWidth(int width);

    template <typename Page = ProbePage>
    Page* page(const QString& label) const;
    void clickModule(const QString& label);
    // Lets posted events (the shell's announcement) run.
    static void settle();

    TempCompany company;
    QMainWindow* window = nullptr;
    HomeShell* shell = nullptr;
    int logouts = 0;
    // How many times the shell built each module's page.
    QHash<QString, int> builds;
};

// The sign-in gate in a main window, as the program puts it, over the
// companies of this PC; `shell` is the one the gate builds at sign-in.
class GateTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void showGate();

    AuthGate* gate = nullptr;
    InactivityLock* lock = nullptr;
};

QStringList labelsOf(const HomeShell& shell);
// Types `keys` into whichever window has the keyboard, as a person would;
// "\n" presses Return.
void typeIntoFocusedWindow(const QString& keys);
