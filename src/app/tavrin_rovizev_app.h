#pragma once

#include <QObject>

#include <memory>

class QMainWindow;
class ObservadorDePuntero;

// The root of the running program: the main window with its home, the theme
// applied to everything, the Spanish locale, the pointer observer and the
// wheel guard.
class TavrinRovizevApp : public QObject {
    Q_OBJECT
public:
    TavrinRovizevApp();
    ~TavrinRovizevApp() override;

    QMainWindow* mainWindow() const { return window_.get(); }
    // What the window shows; the window takes ownership.
    void setHome(QWidget* home);
    void show();
    // Restores, shows and raises the main window; true when it is visible.
    bool bringToFront();

private:
    void temaCambio();

    std::unique_ptr<QMainWindow> window_;
    ObservadorDePuntero* pointerObserver_ = nullptr;
};
