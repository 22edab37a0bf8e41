#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <functional>

class QWidget;

// Closing the main window can hide it to the notification area so the cash
// register keeps running (machine setting `cerrar_minimiza`). The tray icon
// exists only while the window is hidden; it brings the window back or ends
// the program. Ending always goes through one exit path.
class TrayService : public QObject {
    Q_OBJECT
public:
    static TrayService& instance();

    // Takes over the close of `mainWindow`; once per window.
    void init(QWidget* mainWindow);
    // Reads the close-to-tray setting.
    void load();
    bool minimizar() const { return minimizar_; }
    // Stores the setting; turned off, the tray icon goes.
    void setMinimizar(bool on);

    // The tray icon while the window is hidden, else none.
    QSystemTrayIcon* trayIcon() const { return icon_; }

    void mostrar();
    // The exit path: stops the LAN server, closes the company database,
    // lets the single-instance guard go and ends the program with code 0.
    void salir();

    // What finally ends the process; tests keep theirs alive.
    void setQuit(std::function<void(int code)> quit) { quit_ = std::move(quit); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TrayService() = default;
    void esconder();
    void ponerEnLaBandeja();
    void quitarDeLaBandeja();

    QPointer<QWidget> window_;
    QPointer<QSystemTrayIcon> icon_;
    bool saliendo_ = false;
    bool minimizar_ = false;
    std::function<void(int code)> quit_;
};
