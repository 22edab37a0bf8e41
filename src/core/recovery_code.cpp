/*
 * Checks a typed code by decoding it once and verifying it with libsodium against the message
 * rebuilt for each candidate date, stopping at the first match. The code itself carries no date,
 * so trying the dates is the only way to find it. The message must equal the signed text byte for
 * byte, so changing its format invalidates codes already issued.
 */
#include "core/recovery_code.h"

#include <sodium.h>

namespace {

constexpr int kDayOffsets[] = {0, -1, 1};
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

}  // namespace

std::optional<QByteArray> RecoveryCode::decode(const QString& typed) {
    QString compact;
    for (const QChar c : typed) {
        if (!c.isSpace())
            compact += c;
    }
    if (compact.isEmpty())
        return std::nullopt;
    compact.replace(QLatin1Char('+'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('_'));
    // The 86 characters of an unpadded 64-byte signature get two "=" here.
    while (compact.size() % 4 != 0)
        compact += QLatin1Char('=');
    const QByteArray::FromBase64Result result = QByteArray::fromBase64Encoding(
        compact.toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    // The abort flag makes one foreign character fail the whole code; by default Qt would skip it
    // and decode the rest.
    if (!result)
        return std::nullopt;
    return result.decoded;
}

QString RecoveryCode::text(const QByteArray& signature) {
    return QString::fromLatin1(signature.toBase64(QByteArray::Base64UrlEncoding));
}

QString RecoveryCode::message(const QString& installationId, const QDate& date) {
    return QStringLiteral("RESET:") + installationId + QLatin1Char(':') +
           date.toString(QStringLiteral("yyyy-MM-dd"));
}

bool RecoveryCode::check(const QByteArray& signature, const QString& message,
                         const QByteArray& publicKey) {
    // The verifier takes bare pointers and reads fixed lengths, so both sizes must be checked
    // before the call. sodium_init returns 1 when already initialized, hence only a negative
    // result is a failure.
    if (signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes ||
        sodium_init() < 0)
        return false;
    const QByteArray bytes = message.toUtf8();
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(bytes.constData()),
               static_cast<unsigned long long>(bytes.size()),
               reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

bool RecoveryCode::accepts(const QString& typed, const QString& installationId,
                           const QDateTime& now, const QByteArray& publicKey) {
    const std::optional<QByteArray> signature = decode(typed);
    if (!signature)
        return false;
    for (const int offset : kDayOffsets) {
        const QDate date = now.addSecs(offset * kSecondsPerDay).toLocalTime().date();
        if (check(*signature, message(installationId, date), publicKey))
            return true;
    }
    return false;
}
