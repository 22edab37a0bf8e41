/*
 * Draws pairing codes with libsodium's random generator and checks a given code against the stored
 * one by comparing their hashes. Both entry points initialise the library first, which may be
 * repeated without effect.
 */
#include "net/pairing_code.h"

#include <sodium.h>

#include <array>

namespace {

constexpr char kSymbols[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int kSymbolCount = 32;
constexpr int kGroups = 3;
constexpr int kGroupLength = 3;

using Digest = std::array<unsigned char, crypto_generichash_BYTES>;

// Digests of equal length, so the comparison time says nothing about the code.
Digest digestOf(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    Digest digest{};
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()), nullptr, 0);
    return digest;
}

void ensureSodium() {
    if (sodium_init() < 0)
        qFatal("libsodium could not be initialised");
}

}  // namespace

QString PairingCode::generate() {
    // sizeof counts the closing null, hence the minus one. The random index runs from 0 to 31, so
    // a shorter table would be read past its end.
    static_assert(sizeof(kSymbols) - 1 == kSymbolCount);
    ensureSodium();
    QString code;
    for (int group = 0; group < kGroups; ++group) {
        if (group > 0)
            code.append(QLatin1Char('-'));
        for (int i = 0; i < kGroupLength; ++i)
            code.append(QLatin1Char(kSymbols[randombytes_uniform(kSymbolCount)]));
    }
    return code;
}

bool PairingCode::matches(const QString& stored, const QString& given) {
    // Without this an empty given code would match an empty stored one, since both hash alike.
    if (stored.isEmpty())
        return false;
    ensureSodium();
    const Digest expected = digestOf(stored);
    const Digest offered = digestOf(given);
    return sodium_memcmp(expected.data(), offered.data(), expected.size()) == 0;
}
