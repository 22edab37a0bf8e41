/*
 * Signs messages with an Ed25519 key pair that libsodium makes anew for each object, so a code
 * verifies only against the public key of the object that signed it.
 */
#include "support/recovery_signer.h"

#include "core/recovery_code.h"

#include <sodium.h>

#include <stdexcept>

RecoverySigner::RecoverySigner() {
    // `sodium_init` returns 1 when the library is already set up, so only a negative result is a
    // failure.
    if (sodium_init() < 0 || crypto_sign_keypair(publicKey_, secretKey_) != 0)
        throw std::runtime_error("no key pair for the test");
}

RecoverySigner::~RecoverySigner() {
    sodium_memzero(secretKey_, sizeof secretKey_);
}

QByteArray RecoverySigner::publicKey() const {
    return QByteArray(reinterpret_cast<const char*>(publicKey_), sizeof publicKey_);
}

QByteArray RecoverySigner::publicKeyBase64() const {
    return publicKey().toBase64();
}

QByteArray RecoverySigner::sign(const QString& message) const {
    const QByteArray bytes = message.toUtf8();
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(bytes.constData()),
                         static_cast<unsigned long long>(bytes.size()), secretKey_);
    return signature;
}

QString RecoverySigner::code(const QString& installationId, const QDate& date) const {
    // The 64 signature bytes become 88 characters, the last two being the padding "==".
    return QString::fromLatin1(
        sign(RecoveryCode::message(installationId, date)).toBase64(QByteArray::Base64UrlEncoding));
}
