#pragma once

#include "ui/shell/lock_screen.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Wraps the shell while a user is signed in: after the company's number of
// minutes (`session_lock_minutes`) without a press, a wheel turn or a key in
// the shell, a lock screen covers the window until the user's own PIN is
// typed. Nothing underneath is closed or reset.
class InactivityLock : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultMinutes = 30;

    InactivityLock(QWidget* child, std::function<void()> onLogout, QWidget* parent = nullptr);

    // The stored setting as minutes: 30 when missing or not a whole number;
    // 0 or less means never.
    static int minutesFromSetting(const QString& stored);

    bool isLocked() const { return locked_; }
    int minutes() const { return minutes_; }
    const QTimer& idleTimer() const { return timer_; }
    LockScreen* lockScreen() const { return lockScreen_; }

    // Runs what the idle timer runs when it expires, without the wait.
    void fireIdleTimerForTesting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSetting();
    void restart();
    void touch();
    void lock();
    bool unlock(const QString& pin);
    void signOutFromLock();
    void removeLockScreen();
    void keepLockOnTop(QWidget* shown);

    QWidget* child_;
    std::function<void()> onLogout_;
    QTimer timer_;
    QPointer<LockScreen> lockScreen_;
    bool locked_ = false;
    int minutes_ = kDefaultMinutes;
};
