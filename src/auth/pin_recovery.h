#pragma once

#include "data/models/app_user.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Gives an administrator a new PIN without signing in, once a recovery code
// from the maker's support has been checked for this installation. Refused
// codes count toward the sign-in lockout, so codes cannot be tried at speed.
class PinRecovery {
public:
    // The company's administrators, by name.
    static QList<AppUser> admins();
    // Whether the typed or pasted text is a recovery code for this
    // installation around today. While sign-in is locked it gives false
    // without checking; a refusal counts as a failed attempt.
    static bool verify(const QString& typed);
    // Sets the user's PIN as a new digest record; raises UserRuleException when
    // another user holds that PIN.
    static void setPin(qint64 userId, const QString& pin);

    // Tests check codes signed with a key pair of their own (base64 public
    // half); none brings the built-in key back.
    static void setPublicKeyForTesting(std::optional<QByteArray> base64Key);

private:
    static QByteArray publicKey();
};
