/*
 * Holds the shell as its child and locks it after a spell without input. An application-wide event
 * filter restarts a single-shot timer on input inside the child; when the timer runs out, lock()
 * puts up a LockScreen, whose callbacks return to unlock() or signOutFromLock(). locked_ ties this
 * together: while it is true the timer is not started and newly shown windows are kept below the
 * lock.
 */
#include "ui/shell/inactivity_lock.h"

#include "auth/auth_service.h"
#include "data/company/local_db.h"
#include "data/people/user_repository.h"
#include "ui/shell/lock_screen.h"

#include <QApplication>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {
const QString kSettingKey = QStringLiteral("session_lock_minutes");
// A QTimer counts in int milliseconds: longer periods are cut to what it holds.
constexpr int kMaxMinutes = std::numeric_limits<int>::max() / 60000;
}  // namespace

InactivityLock::InactivityLock(QWidget* child, std::function<void()> onLogout, QWidget* parent)
    : QWidget(parent), child_(child), onLogout_(std::move(onLogout)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    timer_.setSingleShot(true);
    // Qt's default coarse timer may be off by 5%, which is a minute and a half on 30 minutes.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &InactivityLock::lock);
    qApp->installEventFilter(this);
    loadSetting();
}

// " 15 " gives 15, "12.5" gives the default 30, "-5" gives 0. The upper limit is 2147483647 /
// 60000 = 35791 minutes, so "40000" gives 35791.
int InactivityLock::minutesFromSetting(const QString& stored) {
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = stored.trimmed();
    if (!wholeNumber.match(text).hasMatch())
        return kDefaultMinutes;
    bool ok = false;
    const qlonglong minutes = text.toLongLong(&ok);
    // Too many digits for a number: still a whole number, so only its sign counts.
    if (!ok)
        return text.startsWith(QLatin1Char('-')) ? 0 : kMaxMinutes;
    return static_cast<int>(std::clamp<qlonglong>(minutes, 0, kMaxMinutes));
}

// Read once, from the constructor. If reading fails the default applies, so the lock still works.
void InactivityLock::loadSetting() {
    try {
        minutes_ = minutesFromSetting(LocalDb::instance().getMeta(kSettingKey));
    } catch (...) {
        minutes_ = kDefaultMinutes;
    }
    restart();
}

// Stops first, so with 0 minutes or while locked the timer stays off.
void InactivityLock::restart() {
    timer_.stop();
    if (minutes_ > 0 && !locked_)
        timer_.start(std::chrono::minutes(minutes_));
}

void InactivityLock::touch() {
    if (!locked_)
        restart();
}

// Pointer movement alone is not in the list and does not count as activity. Neither does input in
// a separate dialog, since isAncestorOf() is true just for widgets of the same window.
bool InactivityLock::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Only what lands in the shell counts; the event goes on untouched.
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && (widget == child_ || child_->isAncestorOf(widget)))
                touch();
            break;
        }
        case QEvent::Show:
            keepLockOnTop(qobject_cast<QWidget*>(watched));
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// Leaves out the lock screen, whose own Show would set this off again without end, and the host
// window, whose Show the lock screen watches itself.
void InactivityLock::keepLockOnTop(QWidget* shown) {
    if (!locked_ || !lockScreen_ || !shown || shown == lockScreen_ || shown == window())
        return;
    const Qt::WindowType type = shown->windowType();
    if (type != Qt::Dialog && type != Qt::Window)
        return;
    // A window that insists on the top (the lost-connection cover) keeps it.
    if (shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    // A dialog that opens while locked would otherwise stand above the lock.
    QTimer::singleShot(0, lockScreen_.data(), [lock = lockScreen_] {
        lock->hide();
        lock->cover();
    });
}

void InactivityLock::fireIdleTimerForTesting() {
    if (timer_.isActive()) {
        timer_.stop();
        lock();
    }
}

// Does nothing without a signed-in user. locked_ is set before the screen appears, so input from
// then on no longer restarts the timer.
void InactivityLock::lock() {
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    if (!user || locked_)
        return;
    locked_ = true;
    lockScreen_ = new LockScreen(
        this, user->name, [this](const QString& pin) { return unlock(pin); },
        [this] { signOutFromLock(); });
    lockScreen_->cover();
}

// False tells the lock screen that the PIN was refused. An exception from the check passes through
// to the caller with locked_ still true.
bool InactivityLock::unlock(const QString& pin) {
    AuthService& auth = AuthService::instance();
    const std::optional<AppUser>& user = auth.currentUser();
    if (!user || !user->id)
        return false;
    if (!UserRepository().authenticate(*user->id, pin)) {
        auth.registrarFallo();
        return false;
    }
    auth.registrarAcierto();
    // Must come before restart(), which does not start the timer while locked_ is true.
    locked_ = false;
    removeLockScreen();
    restart();
    return true;
}

// onLogout_ runs last, so no member is used after it returns.
void InactivityLock::signOutFromLock() {
    locked_ = false;
    removeLockScreen();
    onLogout_();
}

// Reached from inside the lock screen's own handlers, so the object must outlive this call: it is
// hidden now and deleted later by the event loop.
void InactivityLock::removeLockScreen() {
    if (!lockScreen_)
        return;
    lockScreen_->hide();
    lockScreen_->deleteLater();
    lockScreen_ = nullptr;
}
