/*
 * Lets an administrator set a new PIN after a recovery code. The caller picks a user from
 * `admins`, has `verify` accept the code and only then calls `setPin`; nothing is remembered
 * between those calls, so the order is the caller's to keep. Results go to `AuthService`, which
 * shares its lockout with PIN attempts.
 */
#include "auth/pin_recovery.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "core/installation_id.h"
#include "core/recovery_code.h"
#include "data/people/user_repository.h"

#include <QDateTime>

namespace {

std::optional<QByteArray>& keyForTesting() {
    static std::optional<QByteArray> key;
    return key;
}

}  // namespace

QByteArray PinRecovery::publicKey() {
    const QByteArray base64 =
        keyForTesting().value_or(QByteArrayLiteral(TAVRIN_RECOVERY_PUBLIC_KEY));
    return QByteArray::fromBase64(base64);
}

void PinRecovery::setPublicKeyForTesting(std::optional<QByteArray> base64Key) {
    keyForTesting() = std::move(base64Key);
}

QList<AppUser> PinRecovery::admins() {
    // `all` already orders each role by name.
    QList<AppUser> admins;
    for (const AppUser& user : UserRepository().all()) {
        if (user.isAdmin())
            admins << user;
    }
    return admins;
}

bool PinRecovery::verify(const QString& typed) {
    AuthService& auth = AuthService::instance();
    // Tested first, so during the lockout even a correct code gives false, and the attempt is not
    // counted.
    if (auth.espera())
        return false;
    const bool accepted =
        RecoveryCode::accepts(typed, InstallationId::get(), Clock::now(), publicKey());
    if (accepted)
        auth.registrarAcierto();
    else
        auth.registrarFallo();
    return accepted;
}

void PinRecovery::setPin(qint64 userId, const QString& pin) {
    UserRepository().resetPin(userId, pin);
}
