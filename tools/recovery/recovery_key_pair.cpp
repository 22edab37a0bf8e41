/*
 * Wraps libsodium's Ed25519 calls around fixed-size key arrays. A pair starts either at random or
 * from a stored secret key, and both routes initialise the library first, so signing can rely on
 * it. A recovery code is the signature of the message RecoveryCode builds, turned into text by
 * RecoveryCode again.
 */
#include "recovery/recovery_key_pair.h"

#include "core/recovery_code.h"

#include <sodium.h>

#include <stdexcept>

// libsodium gets bare pointers and assumes these sizes, so a mismatch would run past the arrays.
static_assert(crypto_sign_PUBLICKEYBYTES == RecoveryCode::kPublicKeyBytes);
static_assert(crypto_sign_SECRETKEYBYTES == RecoveryKeyPair::kSecretKeyBytes);
static_assert(crypto_sign_BYTES == RecoveryCode::kSignatureBytes);

namespace {

void startSodium() {
    // sodium_init returns 1 when it has already run, so repeated calls are fine and only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

template <std::size_t N>
QByteArray bytesOf(const std::array<unsigned char, N>& key) {
    // The explicit length matters: key bytes may be zero, and without it the copy would end at the
    // first one.
    return QByteArray(reinterpret_cast<const char*>(key.data()), static_cast<qsizetype>(N));
}

}  // namespace

RecoveryKeyPair RecoveryKeyPair::generate() {
    startSodium();
    RecoveryKeyPair pair;
    crypto_sign_keypair(pair.publicKey_.data(), pair.secretKey_.data());
    return pair;
}

std::optional<RecoveryKeyPair> RecoveryKeyPair::fromSecretKey(const QByteArray& secretKey) {
    if (secretKey.size() != kSecretKeyBytes)
        return std::nullopt;
    startSodium();
    // The pair is made again from the seed: a secret key whose public half
    // was damaged would sign codes that no program accepts.
    std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
    crypto_sign_ed25519_sk_to_seed(seed.data(),
                                   reinterpret_cast<const unsigned char*>(secretKey.constData()));
    RecoveryKeyPair pair;
    crypto_sign_seed_keypair(pair.publicKey_.data(), pair.secretKey_.data(), seed.data());
    sodium_memzero(seed.data(), seed.size());
    // The whole key is compared: damage to either half shows, since a changed seed yields a public
    // half other than the stored one.
    if (sodium_memcmp(pair.secretKey_.data(), secretKey.constData(), kSecretKeyBytes) != 0)
        return std::nullopt;
    return pair;
}

RecoveryKeyPair::~RecoveryKeyPair() {
    // Unlike a plain memset, this wipe is not optimised away; each copy of a pair clears its own
    // array.
    sodium_memzero(secretKey_.data(), secretKey_.size());
}

QByteArray RecoveryKeyPair::publicKey() const {
    return bytesOf(publicKey_);
}

QByteArray RecoveryKeyPair::publicKeyBase64() const {
    return publicKey().toBase64();
}

QByteArray RecoveryKeyPair::secretKey() const {
    return bytesOf(secretKey_);
}

QByteArray RecoveryKeyPair::sign(const QString& message) const {
    const QByteArray bytes = message.toUtf8();
    QByteArray signature(crypto_sign_BYTES, '\0');
    // The length pointer may be null because a detached Ed25519 signature is always 64 bytes.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(bytes.constData()),
                         static_cast<unsigned long long>(bytes.size()), secretKey_.data());
    return signature;
}

QString RecoveryKeyPair::code(const QString& installationId, const QDate& date) const {
    return RecoveryCode::text(sign(RecoveryCode::message(installationId, date)));
}
