#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The PIN recovery code the maker's support issues: the Ed25519 signature of
// "RESET:<installation id>:<yyyy-mm-dd>" in base64url (the standard alphabet
// is read too, the trailing "=" may be missing, blanks and line breaks are
// ignored). A code is good for its local date, the day before and the day after.
class RecoveryCode {
public:
    static constexpr int kPublicKeyBytes = 32;
    static constexpr int kSignatureBytes = 64;

    // The bytes of a pasted code, or none when it is not base64url.
    static std::optional<QByteArray> decode(const QString& typed);
    // The code as support sends it: the signature in base64url with its "==".
    static QString text(const QByteArray& signature);
    // The text that is signed for an installation and a local date.
    static QString message(const QString& installationId, const QDate& date);
    // Ed25519 check of `signature` over the message's UTF-8 bytes. False for a
    // signature or key of the wrong length and for any failure of the verifier.
    static bool check(const QByteArray& signature, const QString& message,
                      const QByteArray& publicKey);
    // Whether the typed code opens this installation at `now`: tried for
    // today, yesterday and tomorrow, in that order.
    static bool accepts(const QString& typed, const QString& installationId, const QDateTime& now,
                        const QByteArray& publicKey);
};
