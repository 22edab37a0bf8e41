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
    return crypto_pwhash_str_verify(kept.constData(), typed.constData(),
                                    static_cast<unsigned long long>(typed.size())) == 0;
}

std::optional<qsizetype> PinDigest::firstMatch(const QString& typedPin, const QStringList& stored) {
    // Each worker takes the next value to check. Once one matches, the
    // values after it are left alone: with the lower ones all checked, the
    // lowest match is the answer, and a user near the top of the list signs
    // in after about one check instead of one per user.
    const qsizetype count = stored.size();
    std::atomic<qsizetype> next{0};
    std::atomic<qsizetype> lowest{count};
    const auto work = [&] {
        for (qsizetype index = next++; index < count && index < lowest; index = next++) {
            if (!matches(typedPin, stored.at(index)))
                continue;
            qsizetype seen = lowest.load();
            while (index < seen && !lowest.compare_exchange_weak(seen, index)) {
            }
        }
    };
    const int helpers =
        static_cast<int>(std::min<qsizetype>(count, QThread::idealThreadCount()) - 1);
    QList<QFuture<void>> running;
    for (int i = 0; i < helpers; ++i)
        running << QtConcurrent::run(work);
    work();
    for (QFuture<void>& helper : running)
        helper.waitForFinished();
    if (lowest == count)
        return std::nullopt;
    return lowest.load();
}
