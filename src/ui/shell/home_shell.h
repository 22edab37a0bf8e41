#pragma once

#include "ui/shell/palette_target.h"
#include "ui/shell/shell_module.h"

#include <QHash>
#include <QWidget>

#include <functional>

class AlertFeed;
class AppMenuBar;
class AppTopBar;
class QKeyEvent;
class QStackedWidget;
class QVariantAnimation;
class ShellBottomBar;
class ShellDrawer;
class ShellSidebar;

// The frame a signed-in user works in: the modules this user may see, each
// page kept alive in one stack, and the ways between them (sidebar, phone
// drawer and bottom bar, menu bar, keys, goTo). A module's page is built the
// first time it is shown (a blank place holds its slot until then) and reads
// its data itself. Selecting a module whose page exists announces its label
// on kActiveModule once the page is drawn, so the page reloads.
class HomeShell : public QWidget {
    Q_OBJECT
public:
    HomeShell(std::function<void()> onLogout, QWidget* parent = nullptr);

    // Shows the module with that label when this user can see it; any other
    // label is ignored.
    void goTo(const QString& label);

    const QList<ShellModule>& modules() const { return modules_; }
    QString currentLabel() const;
    // The page built for a visible module, or none while it was never shown.
    QWidget* pageOf(const QString& label) const { return pages_.value(label); }
    QList<PaletteTarget> paletteTargets() const;

    ShellSidebar* sidebar() const { return sidebar_; }
    ShellDrawer* drawer() const { return drawer_; }
    ShellBottomBar* bottomBar() const { return bottomBar_; }
    AppMenuBar* menuBar() const { return menuBar_; }
    // Where the top bar stands above the pages; not shown on "POS".
    QWidget* topArea() const { return topArea_; }
    AppTopBar* topBar() const { return topBar_; }
    // The standing alerts the top bar shows, kept while top bars come and go.
    AlertFeed* alertFeed() const { return alertFeed_; }
    QStackedWidget* stack() const { return stack_; }

Q_SIGNALS:
    // Ctrl+K: the command palette opens from here.
    void paletteRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void select(int index);
    void rebuild();
    void syncPages();
    void buildCurrentPage();
    QWidget* buildPage(const ShellModule& module);
    static QWidget* unbuiltPage(const ShellModule& module);
    void syncNavigation();
    void applyLayout();
    void animateSidebarWidth(int width);
    void announce(const QString& label);
    bool atajoGlobal(const QKeyEvent* event);
    void abrirBuscador();
    void syncTopBar();

    std::function<void()> onLogout_;
    QList<ShellModule> modules_;
    int selected_ = 0;
    bool collapsed_ = false;
    bool rebuilding_ = false;
    // The update check and the queued reports go after the first frame.
    bool choresStarted_ = false;
    // What stands in the stack for each visible module: its page once built,
    // a blank place before.
    QHash<QString, QWidget*> slots_;
    QHash<QString, QWidget*> pages_;
    QStringList stackLabels_;
    QStringList navigationShown_;
    QString bottomBarKey_;

    AppMenuBar* menuBar_;
    ShellSidebar* sidebar_;
    QWidget* topArea_;
    AlertFeed* alertFeed_;
    AppTopBar* topBar_ = nullptr;
    QStackedWidget* stack_;
    ShellBottomBar* bottomBar_;
    ShellDrawer* drawer_;
    QVariantAnimation* sidebarWidth_;
};
