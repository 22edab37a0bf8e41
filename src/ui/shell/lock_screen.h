#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class AppLabel;
class AppPrimaryButton;
class QLineEdit;
class QPushButton;
class QTimer;

// What covers the main window, its open dialogs included, while the session
// is locked: only the signed-in user's own PIN opens it. It is a window of its
// own, modal to the whole program, that follows the main window's place.
class LockScreen : public QWidget {
    Q_OBJECT
public:
    // `onUnlock` gets the typed PIN and answers whether it unlocked.
    LockScreen(QWidget* owner, const QString& userName,
               std::function<bool(const QString& pin)> onUnlock, std::function<void()> onLogout);

    // Whether a lock screen is on screen anywhere in the program.
    static bool isShownAnywhere();

    void cover();

    QLineEdit* pinField() const { return pin_; }
    AppPrimaryButton* unlockButton() const { return unlock_; }
    QPushButton* logoutButton() const { return logout_; }
    AppLabel* messageLabel() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void intentar();
    void mostrarEspera();
    void followHost();

    QPointer<QWidget> host_;
    std::function<bool(const QString&)> onUnlock_;
    QLineEdit* pin_;
    AppLabel* message_;
    AppPrimaryButton* unlock_;
    QPushButton* logout_;
    QTimer* esperaTimer_;
    bool busy_ = false;
    bool wrong_ = false;
};
