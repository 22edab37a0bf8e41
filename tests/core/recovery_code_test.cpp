/*
 * Checks that a recovery code opens one installation for one day either way, and that damaged or
 * foreign codes are refused. Each test generates its own key pair, signs the text built from
 * installation id and date, and hands the resulting base64 to the code under test with the public
 * key. Fixed id and clock values keep the date window independent of the day the tests run.
 */
#include "core/recovery_code.h"

#include "recovery/recovery_key_pair.h"

#include <gtest/gtest.h>

namespace {

const QString kId = QStringLiteral("K7QM-3XPA-9HRT");
const QDateTime kNow(QDate(2026, 12, 17), QTime(9, 30));

// A signature whose base64 holds both "+" and "/", so that reading the
// standard alphabet is really put to the test.
QByteArray signatureWithBothAlphabets(const RecoveryKeyPair& signer, QString* installationId) {
    // Each pass signs a different id, so the signature changes until both characters turn up. The
    // caller gets the id that fits through installationId, since the signature verifies against no
    // other.
    for (int i = 0;; ++i) {
        *installationId = kId + QString::number(i);
        const QByteArray signature =
            signer.sign(RecoveryCode::message(*installationId, kNow.date()));
        const QByteArray standard = signature.toBase64();
        if (standard.contains('+') && standard.contains('/'))
            return signature;
    }
}

}  // namespace

TEST(RecoveryCodeTest, CodesAcceptedAndRefused) {
    const RecoveryKeyPair signer = RecoveryKeyPair::generate();
    const QDate today = kNow.date();
    const auto codeFor = [&](const QDate& date) { return signer.code(kId, date); };
    const auto tampered = [&] {
        QByteArray signature = signer.sign(RecoveryCode::message(kId, today));
        // Flipping one bit keeps the length at 64 bytes, so only the signature check can refuse
        // this code.
        signature[10] = static_cast<char>(signature[10] ^ 0x01);
        return QString::fromLatin1(signature.toBase64(QByteArray::Base64UrlEncoding));
    };
    const auto withBlanks = [&]() -> QString {
        QString code = codeFor(today);
        // The later position goes first, so that 60 and 20 both count in the code as it was
        // signed.
        code.insert(60, QStringLiteral("\n  "));
        code.insert(20, QStringLiteral(" \t"));
        return QStringLiteral("  ") + code + QStringLiteral("\r\n");
    };
    const auto unpadded = [&] {
        QString code = codeFor(today);
        // 64 bytes are 21 groups of three and one byte over: 84 + 2 characters, then the two
        // equals signs removed here.
        code.chop(2);
        return code;
    };
    const struct {
        const char* label;
        QString code;
        bool accepted;
    } cases[] = {
        {"today", codeFor(today), true},
        {"yesterday", codeFor(today.addDays(-1)), true},
        {"tomorrow", codeFor(today.addDays(1)), true},
        {"two days ago", codeFor(today.addDays(-2)), false},
        {"two days ahead", codeFor(today.addDays(2)), false},
        {"86 characters without the equals signs", unpadded(), true},
        {"blanks and line breaks inside", withBlanks(), true},
        {"another installation", signer.code(QStringLiteral("OTRA-PC00-0000"), today), false},
        {"a tampered byte", tampered(), false},
        {"empty", QString(), false},
        {"only blanks", QStringLiteral(" \n\t "), false},
        {"not base64", QStringLiteral("¡esto no es un código!"), false},
        {"a signature cut short", codeFor(today).left(80), false},
    };
    // Proves that chop(2) took just the padding from an 88-character code; otherwise the unpadded
    // case would test something else.
    ASSERT_EQ(unpadded().size(), 86);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RecoveryCode::accepts(c.code, kId, kNow, signer.publicKey()), c.accepted);
    }
}

TEST(RecoveryCodeTest, StandardAlphabetReadsLikeBase64Url) {
    const RecoveryKeyPair signer = RecoveryKeyPair::generate();
    QString installationId;
    const QByteArray signature = signatureWithBothAlphabets(signer, &installationId);
    const QString standard = QString::fromLatin1(signature.toBase64());
    const QString url = QString::fromLatin1(signature.toBase64(QByteArray::Base64UrlEncoding));
    EXPECT_EQ(RecoveryCode::decode(standard), signature);
    EXPECT_EQ(RecoveryCode::decode(url), signature);
    // The id must be the one the helper settled on, not kId, because it is part of the signed
    // text.
    EXPECT_TRUE(RecoveryCode::accepts(standard, installationId, kNow, signer.publicKey()));
}

TEST(RecoveryCodeTest, TheSignedTextAndAWrongKey) {
    // Month and day are padded to two digits. Signer and checker must build the same bytes, so a
    // change of this format invalidates codes already issued.
    EXPECT_EQ(RecoveryCode::message(kId, QDate(2027, 1, 5)), "RESET:K7QM-3XPA-9HRT:2027-01-05");
    const RecoveryKeyPair signer = RecoveryKeyPair::generate();
    const RecoveryKeyPair stranger = RecoveryKeyPair::generate();
    const QString code = signer.code(kId, kNow.date());
    EXPECT_FALSE(RecoveryCode::accepts(code, kId, kNow, stranger.publicKey()));
    // A key of the wrong length has to end in false; an exception would fail the test.
    EXPECT_FALSE(RecoveryCode::accepts(code, kId, kNow, QByteArray(31, 'x'))) << "malformed key";
}
