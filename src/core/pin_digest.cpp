#include "core/pin_digest.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace {

// Costs chosen so that checking a PIN against every user of a business stays
// short on a modest cash-register PC (tens of milliseconds per check).
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19 * 1024 * 1024;

std::atomic<quint64> gDigestChecks{0};

void requireSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

bool PinDigest::isDigest(const QString& stored) {
    return stored.startsWith(QLatin1Char('$'));
}

QString PinDigest::make(const QString& pin) {
    requireSodium();
    const QByteArray utf8 = pin.toUtf8();
    char record[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(record, utf8.constData(),
                              static_cast<unsigned long long>(utf8.size()), kOpsLimit, kMemLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("the PIN digest could not be computed");
    return QString::fromLatin1(record);
}

bool PinDigest::matches(const QString& typedPin, const QString& stored) {
    if (typedPin.isEmpty() || stored.isEmpty())
        return false;
    const QByteArray typed = typedPin.toUtf8();
    const QByteArray kept = stored.toUtf8();
    if (!isDigest(stored)) {
        return typed.size() == kept.size() && sodium_memcmp(typed.constData(), kept.constData(),
                                                            static_cast<size_t>(typed.size())) == 0;
    }
    requireSodium();
    if (kept.size() >= crypto_pwhash_STRBYTES)
        return false;
    ++gDigestChecks;
    return crypto_pwhash_str_verify(kept.constData(), typed.constData(),
                                    static_cast<unsigned long long>(typed.size())) == 0;
}

quint64 PinDigest::digestChecks() { return gDigestChecks; }

std::optional<qsizetype> PinDigest::firstMatch(const QString& typedPin, const QStringList& stored) {
    // In rounds of values checked side by side, the calling thread taking
    // each round's first: the first round with a match holds the answer, so a
    // user near the top of the list signs in after one round.
    const qsizetype width = std::clamp<qsizetype>(QThread::idealThreadCount(), 1, kSideBySide);
    for (qsizetype start = 0; start < stored.size(); start += width) {
        const qsizetype end = std::min(stored.size(), start + width);
        QList<QFuture<bool>> others;
        for (qsizetype i = start + 1; i < end; ++i)
            others << QtConcurrent::run([&typedPin, &stored, i] { return matches(typedPin, stored.at(i)); });
        const bool first = matches(typedPin, stored.at(start));
        for (QFuture<bool>& other : others)
            other.waitForFinished();
        if (first)
            return start;
        for (qsizetype i = 0; i < others.size(); ++i) {
            if (others.at(i).result())
                return start + 1 + i;
        }
    }
    return std::nullopt;
}
