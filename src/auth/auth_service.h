#pragma once

#include "core/notifier.h"
#include "data/models/app_user.h"

#include <QDateTime>
#include <QFuture>

#include <chrono>
#include <optional>

// The signed-in user and the sign-in lockout, shared by every company the
// process opens and kept in memory only.
class AuthService {
public:
    static constexpr int kFreeAttempts = 4;
    static constexpr int kLockStepSeconds = 30;
    static constexpr int kMaxLockSeconds = 300;

    static AuthService& instance();

    const std::optional<AppUser>& currentUser() const { return currentUser_; }
    // What a record signs with: none and empty while nobody is signed in.
    std::optional<qint64> currentUserId() const {
        return currentUser_ ? currentUser_->id : std::nullopt;
    }
    QString currentUserName() const { return currentUser_ ? currentUser_->name : QString(); }
    // Fires on every sign-in and sign-out.
    NotifierBase& signedInChanged() { return signedInChanged_; }
    bool isAdmin() const { return currentUser_ && currentUser_->isAdmin(); }
    bool can(const QString& permission) const { return currentUser_ && currentUser_->can(permission); }

    // Sign-in by PIN alone, counting failures and honouring the lockout.
    std::optional<AppUser> loginConPin(const QString& typedPin);
    // The same attempt without holding up the caller's thread: the users are
    // read here, their digests are checked on the worker pool, and the attempt
    // is concluded (signed in, or the failure counted) back on the thread of
    // `context`, where the future then finishes. A database error is raised
    // here or carried by the future. Nothing is concluded once `context` is gone.
    QFuture<std::optional<AppUser>> loginConPinAsync(const QString& typedPin, QObject* context);
    // A wrong PIN typed anywhere a user proves who they are (sign-in, the
    // lock screen) counts toward the same lockout; a right one clears it.
    void registrarFallo();
    void registrarAcierto();
    // The remaining wait while sign-in is locked.
    std::optional<std::chrono::milliseconds> espera();
    // What the PIN screens say while the lockout lasts, or none.
    std::optional<QString> textoDeEspera();
    void logout();

    int failedAttempts() const { return failedAttempts_; }
    void resetForTesting();

private:
    AuthService() = default;
    void setCurrentUser(std::optional<AppUser> user);
    std::optional<AppUser> concluirIntento(const QList<AppUser>& candidates,
                                           std::optional<qsizetype> match, const QString& typedPin);

    std::optional<AppUser> currentUser_;
    int failedAttempts_ = 0;
    std::optional<QDateTime> lockedUntil_;
    Notifier<int> signedInChanged_{0};
};
