#pragma once

#include <QMenuBar>

#include <functional>

class QAction;

// The desktop menu bar at the top of the shell: "Archivo", "Ver" and
// "Ayuda", with the program's version at its right end. The keys beside the
// entries are only shown; the shell's own key handler answers F5 and F11.
class AppMenuBar : public QMenuBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 32;

    AppMenuBar(std::function<void()> onLogout, QWidget* parent = nullptr);

    QAction* refreshAction() const { return refrescar_; }
    QAction* logoutAction() const { return logout_; }
    QAction* exitAction() const { return salir_; }
    QAction* fullScreenAction() const { return fullScreen_; }
    QAction* minimizeAction() const { return minimize_; }
    QAction* themeAction() const { return theme_; }
    QAction* aboutAction() const { return about_; }
    QAction* reportAction() const { return report_; }
    QAction* ideaAction() const { return idea_; }

    // The five lines of the about dialog.
    static QString aboutText();

private:
    void refrescar();
    void salir();
    void acercaDe();
    void applyLook();

    std::function<void()> onLogout_;
    QAction* refrescar_;
    QAction* logout_;
    QAction* salir_;
    QAction* fullScreen_;
    QAction* minimize_;
    QAction* theme_;
    QAction* about_;
    QAction* report_;
    QAction* idea_;
};
