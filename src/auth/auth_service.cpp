/*
 * Signs users in by PIN, keeps who is signed in and slows down repeated wrong PINs. Both login
 * methods check the lock, match the PIN against the users in sign-in order and end in
 * concluirIntento(), which records the outcome; the async one only moves the matching to a pool
 * thread. The failure count and the lock are held in memory, and a successful login clears both.
 */
#include "auth/auth_service.h"

#include "core/clock.h"
#include "core/signed_in_user.h"
#include "data/company/activity_repository.h"
#include "data/people/user_repository.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

AuthService& AuthService::instance() {
    static AuthService service;
    return service;
}

void AuthService::setCurrentUser(std::optional<AppUser> user) {
    currentUser_ = std::move(user);
    // The member and the shared name are both set before the signal, so a listener sees them up to
    // date.
    kSignedInUserName().set(currentUser_ ? currentUser_->name : QString());
    Q_EMIT signedInChanged_.changed();
}

std::optional<AppUser> AuthService::loginConPin(const QString& typedPin) {
    // While locked, the PIN is not even compared and the failure count stays as it is.
    if (espera())
        return std::nullopt;
    const QList<AppUser> candidates = UserRepository().inSignInOrder();
    return concluirIntento(candidates, UserRepository::firstMatching(candidates, typedPin), typedPin);
}

QFuture<std::optional<AppUser>> AuthService::loginConPinAsync(const QString& typedPin,
                                                              QObject* context) {
    if (espera())
        return QtFuture::makeReadyFuture(std::optional<AppUser>());
    const QList<AppUser> candidates = UserRepository().inSignInOrder();
    // The worker gets copies of the list and the PIN and touches no member; then() brings the
    // result back to context's thread, where the state changes.
    return QtConcurrent::run([candidates, typedPin] {
               return UserRepository::firstMatching(candidates, typedPin);
           })
        .then(context, [this, candidates, typedPin](std::optional<qsizetype> match) {
            return concluirIntento(candidates, match, typedPin);
        });
}

std::optional<AppUser> AuthService::concluirIntento(const QList<AppUser>& candidates,
                                                    std::optional<qsizetype> match,
                                                    const QString& typedPin) {
    std::optional<AppUser> user = UserRepository().takeMatch(candidates, match, typedPin);
    if (user) {
        registrarAcierto();
        setCurrentUser(user);
        ActivityRepository::log(QStringLiteral("Entró al sistema"), ActivityKind::session, {},
                                user->name);
        return user;
    }
    registrarFallo();
    ActivityRepository::log(QStringLiteral("Intento de ingreso con un PIN que no es de nadie"),
                            ActivityKind::session, {}, QStringLiteral(""));
    return std::nullopt;
}

void AuthService::registrarFallo() {
    ++failedAttempts_;
    if (failedAttempts_ > kFreeAttempts) {
        // The wait grows by one step per failure past the free ones: the first gives
        // kLockStepSeconds, the third three times that, up to kMaxLockSeconds.
        const int seconds = std::clamp((failedAttempts_ - kFreeAttempts) * kLockStepSeconds,
                                       kLockStepSeconds, kMaxLockSeconds);
        lockedUntil_ = Clock::now().addSecs(seconds);
    }
}

void AuthService::registrarAcierto() {
    failedAttempts_ = 0;
    lockedUntil_.reset();
}

std::optional<std::chrono::milliseconds> AuthService::espera() {
    if (!lockedUntil_)
        return std::nullopt;
    const qint64 left = Clock::now().msecsTo(*lockedUntil_);
    // Less than a second counts as over, so textoDeEspera(), which drops the remainder, never
    // shows 0: 1999 ms reads as 1.
    if (left < 1000) {
        lockedUntil_.reset();
        return std::nullopt;
    }
    return std::chrono::milliseconds(left);
}

std::optional<QString> AuthService::textoDeEspera() {
    const std::optional<std::chrono::milliseconds> left = espera();
    if (!left)
        return std::nullopt;
    return QStringLiteral("Demasiados intentos. Esperá %1 segundo(s).").arg(left->count() / 1000);
}

void AuthService::logout() {
    if (!currentUser_)
        return;
    // Copied first, because setCurrentUser() clears the user it comes from.
    const QString name = currentUser_->name;
    setCurrentUser(std::nullopt);
    ActivityRepository::log(QStringLiteral("Cerró sesión"), ActivityKind::session, {}, name);
}

void AuthService::resetForTesting() {
    currentUser_.reset();
    kSignedInUserName().set(QString());
    failedAttempts_ = 0;
    lockedUntil_.reset();
}
