#pragma once

#include "core/recovery_code.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <optional>

// The Ed25519 key pair with which the maker's support signs PIN recovery
// codes. The secret half stays in memory only as long as the pair lives.
class RecoveryKeyPair {
public:
    static constexpr int kSecretKeyBytes = 64;

    // A new pair drawn at random.
    static RecoveryKeyPair generate();
    // The pair of a secret key in libsodium's form (the seed, then the public
    // half); none when it has another length or its halves do not belong
    // together.
    static std::optional<RecoveryKeyPair> fromSecretKey(const QByteArray& secretKey);

    RecoveryKeyPair(const RecoveryKeyPair& other) = default;
    RecoveryKeyPair& operator=(const RecoveryKeyPair& other) = default;
    ~RecoveryKeyPair();

    QByteArray publicKey() const;
    // In standard base64: the form the build setting TAVRIN_RECOVERY_PUBLIC_KEY takes.
    QByteArray publicKeyBase64() const;
    QByteArray secretKey() const;
    // The raw signature of a text's UTF-8 bytes.
    QByteArray sign(const QString& message) const;
    // The recovery code of an installation for a local date, in the text form
    // support sends.
    QString code(const QString& installationId, const QDate& date) const;

private:
    RecoveryKeyPair() = default;

    std::array<unsigned char, RecoveryCode::kPublicKeyBytes> publicKey_{};
    std::array<unsigned char, kSecretKeyBytes> secretKey_{};
};
